/*
 * Checks a set of named values whose names match without regard to case. Values go in by name or
 * as "name=value" text, and come out by name, by index or as formatted lines. The helpers turn
 * each result into UTF-8 text so that values of different types can be compared as strings. Index
 * order is checked against a plain VEXOHashMap filled with the same names, and copies are checked
 * for what they share with their source and what they keep apart.
 */
#include <vexobase/containers/VEXOProperties.h>

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

#include <support/StringText.h>

namespace {

std::string textOf(const VEXOValue& value) {
  VEXOString text;
  value.GetValue(text);
  return toUtf8(text);
}

std::string textOf(const VEXOProperties& properties, const char* name) {
  VEXOValue value;
  // The marker keeps a missing name apart from a property that holds empty text, as "empty=" does.
  if (properties.Get(VEXOString(name), value).IsFailure())
    return "<absent>";
  return textOf(value);
}

std::string dump(const VEXOProperties& properties) {
  VEXOStringOutputStream stream;
  {
    // The inner block ends the formatter's life before the text is read, so nothing it still has
    // to pass on can be missed.
    VEXOStreamFormatter formatter(&stream);
    formatter << properties;
  }
  return stream.contents();
}

TEST(VEXOProperties, NamesMatchIgnoringCaseAndKeepTheirFirstSpelling) {
  VEXOProperties properties;
  EXPECT_EQ(properties.Set(VEXOString("Units"), VEXOValue("mm")), VEXO_RESULT_SUCCESS);
  // Replaces the value and its type, text by integer, but not the stored name: the count stays 1
  // and the name still reads "Units".
  EXPECT_EQ(properties.Set(VEXOString("UNITS"), VEXOValue(25)), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(properties.GetCount(), 1);
  EXPECT_EQ(textOf(properties, "units"), "25");

  VEXOString name;
  VEXOValue value;
  ASSERT_EQ(properties.Get(0, name, value), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(toUtf8(name), "Units");
  EXPECT_TRUE(value.IsInteger());
}

TEST(VEXOProperties, AssignmentTextSplitsAtTheFirstEquals) {
  struct Case {
    const char* text;
    long result;
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"a=b", VEXO_RESULT_SUCCESS, "a", "b"},
      {"a=b=c", VEXO_RESULT_SUCCESS, "a", "b=c"},
      {"empty=", VEXO_RESULT_SUCCESS, "empty", ""},
      {"=value", VEXO_RESULT_FAILURE, nullptr, nullptr},
      {"no assignment", VEXO_RESULT_FAILURE, nullptr, nullptr},
      {"", VEXO_RESULT_FAILURE, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    VEXOProperties properties;
    EXPECT_EQ(properties.Set(VEXOString(c.text)), c.result);
    // A null name marks text that must be refused, and a refused text must not leave a property
    // behind.
    if (c.name == nullptr) {
      EXPECT_EQ(properties.GetCount(), 0);
      continue;
    }
    ASSERT_EQ(properties.GetCount(), 1);
    EXPECT_EQ(textOf(properties, c.name), c.value);
    VEXOValue value;
    properties.Get(VEXOString(c.name), value);
    // Starts as unknown, so the check passes only if GetValueType writes the type. Text after the
    // equals sign stays a string, even when it is empty.
    VEXOValue::VEXOValueType type = VEXOValue::VEXO_TYPE_UNKNOWN;
    value.GetValueType(type);
    EXPECT_EQ(type, VEXOValue::VEXO_TYPE_STRING);
  }
}

TEST(VEXOProperties, MissingNamesAndIndexesFailAndLeaveTheOutputs) {
  VEXOProperties properties;
  properties.Set(VEXOString("a=1"));
  VEXOString name("kept");
  VEXOValue value(7);
  EXPECT_EQ(properties.Get(VEXOString("b"), value), VEXO_RESULT_FAILURE);
  // With one property only index 0 is valid: -1 lies below the range and 1 is the first index past
  // it.
  for (int index : {-1, 1, 2}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(properties.Get(index, name, value), VEXO_RESULT_FAILURE);
  }
  EXPECT_EQ(toUtf8(name), "kept");
  EXPECT_EQ(textOf(value), "7");
}

TEST(VEXOProperties, IndexesWalkTheSlotsOfTheMapAndSurviveGrowth) {
  // Enough names to make the map grow past its first 17 slots.
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i)
    names.push_back("name" + std::to_string(i));

  VEXOProperties properties;
  // Gets the same names in the same order as properties. The comparison holds only while this map
  // picks its slots and grows as the one behind VEXOProperties does.
  VEXOHashMap<VEXOString, VEXOValue> reference(12);
  for (const std::string& n : names) {
    properties.Set(VEXOString(n.c_str()), VEXOValue(n.c_str()));
    reference.Insert(VEXOString(n.c_str()), VEXOValue(n.c_str()));
  }
  ASSERT_EQ(properties.GetCount(), 40);

  std::vector<std::string> expected;
  // Used slots in rising order give the order in which the indexes must run.
  for (int slot = 0; slot < reference.GetSlotCount(); ++slot)
    if (reference.IsUsed(slot))
      expected.push_back(toUtf8(reference.GetKey(slot)));
  std::vector<std::string> walked;
  for (int index = 0; index < properties.GetCount(); ++index) {
    VEXOString name;
    VEXOValue value;
    ASSERT_EQ(properties.Get(index, name, value), VEXO_RESULT_SUCCESS);
    // Each value was set to its own name, so a name paired with another entry's value shows up
    // here.
    EXPECT_EQ(textOf(value), toUtf8(name));
    walked.push_back(toUtf8(name));
  }
  EXPECT_EQ(walked, expected);
  EXPECT_NE(walked, names) << "slot order happens to be insertion order: the test shows nothing";

  // Looks up every name in upper case after the growth: NAME39 must still find the value "name39".
  for (const std::string& n : names) {
    std::string upper = n;
    for (char& ch : upper)
      ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(textOf(properties, upper.c_str()), n);
  }
}

TEST(VEXOProperties, CopiesShareTheSlotsAndCountOnTheirOwn) {
  VEXOProperties source;
  source.Set(VEXOString("a=1"));
  source.Set(VEXOString("b=2"));
  VEXOProperties copy(source);
  EXPECT_EQ(copy.GetCount(), 2);
  // The copy starts its own reference count at 0.
  EXPECT_EQ(copy.GetReferenceCount(), 0);
  EXPECT_EQ(textOf(copy, "B"), "2");

  // A changed value lands in the shared slots.
  copy.Set(VEXOString("a=changed"));
  EXPECT_EQ(textOf(source, "a"), "changed");

  // A new name, unlike a changed value, raises only the count of the copy: 3 against 2 in the
  // source.
  copy.Set(VEXOString("c=3"));
  EXPECT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(source.GetCount(), 2);
}

TEST(VEXOProperties, WritesOneSortedLinePerNamedProperty) {
  VEXOProperties properties;
  // Set before "a" so that the sorted output differs from the order of the calls.
  properties.Set(VEXOString("b"), VEXOValue(2));
  properties.Set(VEXOString("a"), VEXOValue(1));
  properties.Set(VEXOString("Z"), VEXOValue(1.5));
  properties.Set(VEXOString("flag"), VEXOValue(true));
  properties.Set(VEXOString("path=C:\\x=y"));
  // A name can only be empty when set directly; it is not written.
  properties.Set(VEXOString(), VEXOValue("hidden"));
  // The count includes the property without a name, so six properties give five lines.
  ASSERT_EQ(properties.GetCount(), 6);
  // Code point order puts upper case first.
  EXPECT_EQ(dump(properties), "Z=1.5\na=1\nb=2\nflag=1\npath=C:\\x=y\n");
  EXPECT_EQ(dump(VEXOProperties()), "");
}

} // namespace
