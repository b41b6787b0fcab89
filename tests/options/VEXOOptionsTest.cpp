/*
 * Checks the option set: storing options under dotted names, finding them with fallback to
 * wildcards, walking, merging, reading from a file and dumping them. In a name the last piece is
 * the switch and those before it are qualifiers, at most six. Found and Enumerated are the two
 * views the tests compare, by lookup and by walking. The walk's position is kept in the set
 * itself, so InitEnumeration has to come before a full walk, and dumping moves the position too.
 * Short tests of the plain-value getters and of the shared options array follow at the end.
 */
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <support/EventRecorder.h>
#include <vexobase/core/Gk_Exception.h>
#include <vexobase/options/VEXOOptionName.h>
#include <vexobase/options/VEXOOptionUtils.h>
#include <vexobase/options/VEXOOptions.h>
#include <vexobase/options/VEXOOptionsArray.h>
#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

#include "OptionsTestSupport.h"

namespace {

// The stored option the name finds: "<stored name>=<value>", "" for none.
std::string Found(const VEXOOptions& options, const char* name) {
  // A non-null start that is never dereferenced on purpose, only compared: a lookup that finds
  // nothing has to overwrite it with null.
  VEXOOption* option = reinterpret_cast<VEXOOption*>(1);
  const VEXOResult result = options.GetOption(VEXOString(name), option);
  if (option == nullptr) {
    EXPECT_NE(result, VEXO_RESULT_SUCCESS);
    return "";
  }
  EXPECT_EQ(result, VEXO_RESULT_SUCCESS);
  VEXOString stored;
  VEXOString value;
  option->GetNameAndValueAsString(stored, value);
  // The name comes from the stored option and not from the lookup, so the result shows which entry
  // was picked and in which spelling.
  return toUtf8(stored) + "=" + toUtf8(value);
}

// A typed option of that name, built without registering the name.
VEXOOption Named(const char* name) {
  // ChangeName works on an untyped option, but the name can be read back only once a value is set,
  // hence the SetValue. The names so made do not enter the registry of VEXOOptionName.
  VEXOOption option;
  option.ChangeName(VEXOString(name));
  option.SetValue(0);
  return option;
}

// Walks the whole set from its start and returns the names as stored. It resets the set's own
// position, so it must not be called in the middle of another walk over the same set.
std::set<std::string> Enumerated(VEXOOptions& options) {
  std::set<std::string> names;
  options.InitEnumeration();
  VEXOOption* option = nullptr;
  int steps = 0;
  while (options.GetNext(option) == VEXO_RESULT_SUCCESS) {
    VEXOString name;
    option->GetName(name);
    EXPECT_TRUE(names.insert(toUtf8(name)).second) << "visited twice";
    ++steps;
  }
  // The step past the last option nulls the pointer, and a further step fails again and does not
  // start over.
  EXPECT_EQ(option, nullptr);
  EXPECT_EQ(options.GetNext(option), VEXO_RESULT_FAILURE);
  return names;
}

TEST(VEXOOptionsTest, QualifiersFallBackToWildcards) {
  // Each option has its own name as its value, so a hit reads "name=name" and a mix-up between
  // entries would show.
  VEXOOptions options;
  for (const char* name : {"*.Read.Tol", "XStep.Read.Tol", "Tol2", "XIges.*.Mode", "*.Write.Mode",
                           "A.B.C.D.E.F.Deep", "*.*.*.*.*.F.Deep"})
    ASSERT_EQ(options.AddOption(VEXOString(name), VEXOString(name)), VEXO_RESULT_SUCCESS) << name;

  // Qualifiers are compared from the left and the last piece is matched as the switch.
  // "XStep.Read.Extra.Tol" finds "XStep.Read.Tol" because the third qualifier is not given there.
  // The reverse does not hold: in "XStep.Tol" the missing second qualifier counts as "*", which a
  // stored "Read" does not accept.
  const struct {
    const char* lookup;
    const char* found;
  } cases[] = {
      {"XStep.Read.Tol", "XStep.Read.Tol"},
      {"xstep.READ.tol", "XStep.Read.Tol"},
      {"XIges.Read.Tol", "*.Read.Tol"},
      {"*.Read.Tol", "*.Read.Tol"},
      {"Tol", ""},
      {"XStep.Tol", ""},
      // A stored name stands for "*" at the positions it does not give.
      {"XStep.Read.Extra.Tol", "XStep.Read.Tol"},
      {"Tol2", "Tol2"},
      {"A.B.Tol2", "Tol2"},
      {"A.B.C.D.E.F.Tol2", "Tol2"},
      // The earlier position weighs more: "XIges" exact beats "Write" exact.
      {"XIges.Write.Mode", "XIges.*.Mode"},
      {"XStep.Write.Mode", "*.Write.Mode"},
      {"XIges.Read.Mode", "XIges.*.Mode"},
      {"XStep.Read.Mode", ""},
      // A "*" in the lookup takes only the stored "*".
      {"*.Write.Mode", "*.Write.Mode"},
      {"A.B.C.D.E.F.Deep", "A.B.C.D.E.F.Deep"},
      {"Z.B.C.D.E.F.Deep", "*.*.*.*.*.F.Deep"},
      {"A.B.C.D.E.G.Deep", ""},
      {"Nothing", ""},
  };
  for (const auto& c : cases) {
    // An empty text in the table means that no option may be found.
    const std::string expected = *c.found ? std::string(c.found) + "=" + c.found : "";
    EXPECT_EQ(Found(options, c.lookup), expected) << c.lookup;
  }
}

TEST(VEXOOptionsTest, OnlyTheUnqualifiedOptionServesEveryQualifier) {
  VEXOOptions options;
  options.AddOption(VEXOString("Tol"), 1);
  // An option without qualifiers accepts whatever the lookup puts there, here A and B.
  EXPECT_EQ(Found(options, "A.B.Tol"), "Tol=1");
  EXPECT_EQ(Found(options, "Tol"), "Tol=1");
}

TEST(VEXOOptionsTest, AddingTwiceReplacesAndCounts) {
  VEXOOptions options;
  ASSERT_EQ(options.AddOption(VEXOString("FileTolerance"), 0.1), VEXO_RESULT_SUCCESS);
  ASSERT_EQ(options.AddOption(VEXOString("filetolerance"), 0.2), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(Found(options, "FILETOLERANCE"), "filetolerance=0.2");
  // Size counts the successful adds and not the distinct names, so it is 2 while the walk below
  // meets one option. The later spelling replaces the earlier one.
  EXPECT_EQ(options.Size(), 2);
  EXPECT_EQ(Enumerated(options), (std::set<std::string>{"filetolerance"}));

  // The stored type stays: a replacement's value is taken as it is.
  ASSERT_EQ(options.AddOption(VEXOString("FileTolerance"), VEXOString("fine")), VEXO_RESULT_SUCCESS);
  VEXOOption* option = nullptr;
  options.GetOption(VEXOString("FileTolerance"), option);
  VEXOValue::VEXOValueType type = VEXOValue::VEXO_TYPE_UNKNOWN;
  option->GetValueType(type);
  // The type still comes from the first add of 0.1, although the value is now the text "fine".
  EXPECT_EQ(type, VEXOValue::VEXO_TYPE_DOUBLE);
  EXPECT_EQ(Found(options, "FileTolerance"), "FileTolerance=fine");
  EXPECT_EQ(options.Size(), 3);

  // Clears the add count along with the options.
  EXPECT_EQ(options.RemoveAll(), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(options.Size(), 0);
  EXPECT_EQ(Found(options, "FileTolerance"), "");
  EXPECT_TRUE(Enumerated(options).empty());
}

TEST(VEXOOptionsTest, RefusedNames) {
  VEXOOptions options;
  // The cast selects the overload that takes a pointer.
  EXPECT_EQ(options.AddOption(static_cast<const VEXOOption*>(nullptr)), VEXO_RESULT_INVALID_ARGUMENT);
  // An untyped option gives no name to store it under, hence "no value" and not "invalid
  // argument".
  EXPECT_EQ(options.AddOption(VEXOOption()), VEXO_RESULT_NO_VALUE);
  EXPECT_EQ(options.AddOption(VEXOString(""), 1), VEXO_RESULT_INVALID_ARGUMENT);
  // Eight pieces are one too many: the limit is six qualifiers and the switch. The seven pieces of
  // the next line fit.
  EXPECT_EQ(options.AddOption(VEXOString("a.b.c.d.e.f.g.h"), 1), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(options.AddOption(VEXOString("a.b.c.d.e.f.g"), 1), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(options.Size(), 1);
  VEXOOption* option = reinterpret_cast<VEXOOption*>(1);
  EXPECT_EQ(options.GetOption(VEXOString(""), option), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(option, nullptr);
  // Eight pieces would otherwise ignore the seventh qualifier.
  EXPECT_EQ(options.GetOption(VEXOString("a.b.c.d.e.f.x.g"), option), VEXO_RESULT_INVALID_ARGUMENT);
  // Such a name cannot be added to a set, but an option can carry it, so HasOption has to cope
  // with it and answer false.
  VEXOOption deep = Named("a.b.c.d.e.f.g.h");
  EXPECT_FALSE(options.HasOption(deep));
}

TEST(VEXOOptionsTest, EmptyPiecesAreNamesToo) {
  VEXOOptions options;
  // A dot separates pieces even with nothing beside it: "." is an empty qualifier with an empty
  // switch, "..b" has two empty qualifiers.
  for (const char* name : {"a..b", ".b", "a.", ".", "..b"})
    ASSERT_EQ(options.AddOption(VEXOString(name), VEXOString(name)), VEXO_RESULT_SUCCESS) << name;
  EXPECT_EQ(Found(options, "a..b"), "a..b=a..b");
  EXPECT_EQ(Found(options, ".b"), ".b=.b");
  EXPECT_EQ(Found(options, "a."), "a.=a.");
  EXPECT_EQ(Found(options, "."), ".=.");
  EXPECT_EQ(Found(options, "..b"), "..b=..b");
  // A missing qualifier counts as "*", and an empty one is not "*", so neither ".b" nor "..b"
  // answers to plain "b".
  EXPECT_EQ(Found(options, "b"), "");
  EXPECT_EQ(Enumerated(options).size(), 5u);
}

TEST(VEXOOptionsTest, HasOptionWalksTheExactPath) {
  VEXOOptions options;
  options.AddOption(VEXOString("*.Read.Tol"), 1);
  VEXOOption exact = Named("*.read.TOL");
  VEXOOption qualified = Named("XStep.Read.Tol");
  EXPECT_TRUE(options.HasOption(exact));
  // Found would fall back to "*.Read.Tol" for this name; HasOption compares piece by piece,
  // ignoring case but without fallback.
  EXPECT_FALSE(options.HasOption(qualified));
  VEXOOption untyped;
  EXPECT_FALSE(options.HasOption(untyped));
}

TEST(VEXOOptionsTest, EnumerationVisitsEveryOptionOnce) {
  VEXOOptions options;
  std::set<std::string> names;
  // Mixes plain, qualified and wildcard names: 1 gives "Switch1", 5 gives "*.Switch5" and 15 gives
  // "Q1.*.Switch15". Names recur, as 41 gives "Switch1" again, so there are fewer options than
  // adds.
  for (int i = 0; i < 300; ++i) {
    const std::string name = (i % 3 == 0 ? "Q" + std::to_string(i % 7) + "." : std::string()) +
                             (i % 5 == 0 ? "*." : "") + "Switch" + std::to_string(i % 40);
    options.AddOption(VEXOString(name.c_str()), i);
    names.insert(name);
  }
  EXPECT_EQ(Enumerated(options), names);
  // All 300 adds are counted, the repeated names included.
  EXPECT_EQ(options.Size(), 300);

  // The order is fixed for a set.
  std::vector<VEXOOption*> first;
  // Comparing pointers shows that both walks give the same objects in the same order, as long as
  // the set is not changed in between.
  std::vector<VEXOOption*> second;
  VEXOOption* option = nullptr;
  for (options.InitEnumeration(); options.GetNext(option) == VEXO_RESULT_SUCCESS;)
    first.push_back(option);
  for (options.InitEnumeration(); options.GetNext(option) == VEXO_RESULT_SUCCESS;)
    second.push_back(option);
  EXPECT_EQ(first, second);
}

TEST(VEXOOptionsTest, AddOptionsWithAndWithoutReplacing) {
  VEXOOptions source;
  source.AddOption(VEXOString("A"), 1);
  source.AddOption(VEXOString("X.B"), 2);
  VEXOOptions target;
  target.AddOption(VEXOString("a"), 10);
  // Without replacing, "A" is skipped because "a" is there, and only "X.B" is added.
  EXPECT_EQ(target.AddOptions(source, false), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(Found(target, "A"), "a=10");
  EXPECT_EQ(Found(target, "X.B"), "X.B=2");
  EXPECT_EQ(target.AddOptions(source, true), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(Found(target, "A"), "A=1");
  // One add at first, one from the merge without replacing and two from the merge with it: 1 + 1 +
  // 2 = 4.
  EXPECT_EQ(target.Size(), 4);
  // Source and target are the same set, so the walk and the adds touch the same entries. It has to
  // end and leave the two names.
  EXPECT_EQ(target.AddOptions(target, true), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(Enumerated(target).size(), 2u);
}

TEST(VEXOOptionsTest, ReadsTheUnnamedSectionOfAFile) {
  VEXOOptions options;
  // Quotes around a value are dropped, a list stays one text with its comma, and a key written as
  // two quotes keeps them as its name. Keys after the [S] heading are not read.
  StreamOf stream("Mode = \"fast\"\nlist = 1, 2\n\"\" = x\nLevel=3\n[S]\nOther = 1\n");
  ASSERT_EQ(options.ReadFromFile(stream), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(Found(options, "Mode"), "Mode=fast");
  EXPECT_EQ(Found(options, "list"), "list=1, 2");
  EXPECT_EQ(Found(options, "\"\""), "\"\"=x");
  EXPECT_EQ(Found(options, "Other"), "");
  VEXOOption* level = nullptr;
  options.GetOption(VEXOString("Level"), level);
  VEXOValue::VEXOValueType type = VEXOValue::VEXO_TYPE_UNKNOWN;
  level->GetValueType(type);
  // Values from a file stay text, even "3"; conversion is left to whoever reads the option.
  EXPECT_EQ(type, VEXOValue::VEXO_TYPE_STRING);

  VEXOOptions broken;
  StreamOf bad("Good = 1\nbad line\n");
  // One bad line fails the whole read, and the good line before it leaves nothing in the set.
  EXPECT_EQ(broken.ReadFromFile(bad), VEXO_RESULT_FAILURE);
  EXPECT_EQ(broken.Size(), 0);
  EXPECT_EQ(broken.ReadFromFile(static_cast<std::FILE*>(nullptr)), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(broken.ReadFromFile(VEXOString("")), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(broken.ReadFromFile(VEXOString("/nonexistent/vexo.ini")), VEXO_RESULT_FILE_OPEN_ERROR);
  // A directory is reported like a file that cannot be opened.
  EXPECT_EQ(broken.ReadFromFile(VEXOString("/tmp")), VEXO_RESULT_FILE_OPEN_ERROR);

  // Keys whose names cannot be stored are left out.
  VEXOOptions deep;
  StreamOf long_names("a.b.c.d.e.f.g.h = 1\nok = 2\n");
  // A key with eight pieces is skipped without failing the read, unlike a malformed line.
  EXPECT_EQ(deep.ReadFromFile(long_names), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(deep.Size(), 1);
}

TEST(VEXOOptionsTest, ReadsAShippedTranslatorOptionFile) {
  VEXOOptions options;
  const std::string path = std::string(VEXO_TEST_SOURCE_DIR) + "/data/xstep_import.ini";
  ASSERT_EQ(options.ReadFromFile(VEXOString(path.c_str())), VEXO_RESULT_SUCCESS);

  // Every key of the translator section is a registered switch, or a
  // qualified name whose switch is.
  std::set<std::string> names = Enumerated(options);
  // Tied to the data file: adding or removing a key that is read from it changes this number.
  EXPECT_EQ(names.size(), 18u);
  for (const std::string& name : names) {
    // The part after the last dot, or the whole name without one. "XStep.Import.Tolerance" gives
    // "Tolerance", which is then tried as "Import/Tolerance".
    const std::string base = name.substr(name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1);
    const bool valid = VEXOOptionName::IsValid(VEXOString(name.c_str())) == VEXO_RESULT_SUCCESS ||
                       VEXOOptionName::IsValid(VEXOString(("Import/" + base).c_str())) == VEXO_RESULT_SUCCESS;
    EXPECT_TRUE(valid) << name;
  }

  // Gives null for a key that is not found. The int and double getters turn that into -1, so a
  // missing key fails the comparisons with positive numbers.
  const auto get = [&](const char* name) {
    VEXOOption* option = nullptr;
    options.GetOption(VEXOString(name), option);
    return option;
  };
  // Values arrive as text; the translator reads them in its own types.
  VEXOOption threads(VEXOOptionName::EnableMultiThreading, false, false);
  // The pointer is used right below, so the test has to stop here when the key is missing.
  ASSERT_NE(get("EnableMultiThreading"), nullptr);
  VEXOValue text;
  get("EnableMultiThreading")->GetValue(text);
  // The text is parsed into the bool option, whose type stays bool. The checks that follow convert
  // straight from the stored text instead.
  EXPECT_EQ(threads.SetValue(text), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(VEXOOptionUtils::GetBoolValue(&threads));

  EXPECT_EQ(VEXOOptionUtils::GetIntValue(get("NumberOfProcessorsToUse")), 6);
  EXPECT_EQ(VEXOOptionUtils::GetDoubleValue(get("FileTolerance")), 0.001);
  EXPECT_EQ(toUtf8(VEXOOptionUtils::GetStringValue(get("DateFormat"))), "%Y-%m-%d");
  EXPECT_TRUE(VEXOOptionUtils::GetBoolValue(get("/XStep/Import/Mode/Solid/Trim.true/Stitch")));
  EXPECT_FALSE(VEXOOptionUtils::GetBoolValue(get("/XStep/Import/PMI/Semantic")));
  EXPECT_EQ(VEXOOptionUtils::GetDoubleValue(get("/XStep/Import/Heal.true/CloseGaps.true/MaximumGap")), 0.05);
  EXPECT_EQ(toUtf8(VEXOOptionUtils::GetStringValue(get("/XStep/Import/Layers/Filter"))), "1,2,10-20");
  EXPECT_EQ(toUtf8(VEXOOptionUtils::GetStringValue(get("/XStep/Write/Header/Author"))), "J. Smith");
  EXPECT_EQ(toUtf8(VEXOOptionUtils::GetStringValue(get("/XStep/Write/Header/Organization"))), "");
  EXPECT_EQ(VEXOOptionUtils::GetDoubleValue(get("XStep.Import.Tolerance")), 0.002);
  EXPECT_EQ(VEXOOptionUtils::GetDoubleValue(get("XIges.Import.Tolerance")), 0.005);
  // The first piece is compared with the stored "XStep" and "XIges" and fits neither, so a partly
  // qualified name finds nothing.
  EXPECT_EQ(get("Import.Tolerance"), nullptr);
  EXPECT_EQ(get("LastDirectory"), nullptr);
}

TEST(VEXOOptionsTest, Dumps) {
  VEXOOptions options;
  options.AddOption(VEXOString("Empty"), VEXOString(""));
  options.AddOption(VEXOString("Count"), 3);
  VEXOStringOutputStream stream;
  VEXOStreamFormatter formatter(&stream);
  EXPECT_EQ(options.DumpOptions(formatter), VEXO_RESULT_SUCCESS);
  const std::string dumped = stream.contents();
  EXPECT_THAT(dumped, ::testing::HasSubstr("Empty = \"\""));
  EXPECT_THAT(dumped, ::testing::HasSubstr("Count = 3"));

  EventRecorder recorder;
  VEXOOption* option = nullptr;
  // Wherever this leaves the walk, the dump below must still list both options.
  options.GetNext(option);
  // The heading goes out as it is, so its "%" needs no doubling. The second text is a format that
  // takes the name and then the value.
  options.Dump("Options (100%):", "  %s is %s", nullptr);
  ASSERT_EQ(recorder.events.size(), 3u);
  EXPECT_THAT(recorder.events[0].line, ::testing::HasSubstr("Options (100%):"));
  std::set<std::string> lines{recorder.events[1].line, recorder.events[2].line};
  // The two lines are joined before the search, so the test does not depend on which option comes
  // first.
  EXPECT_THAT(recorder.events[1].line + recorder.events[2].line, ::testing::HasSubstr("  Empty is \"\""));
  EXPECT_THAT(recorder.events[1].line + recorder.events[2].line, ::testing::HasSubstr("  Count is 3"));
  // The dump restarted the enumeration and ran it to its end.
  EXPECT_EQ(options.GetNext(option), VEXO_RESULT_FAILURE);
}

TEST(VEXOOptionUtilsTest, PlainValuesOrExceptions) {
  // Without an option the getters do not throw but return false, -1, -1.0 and empty text.
  EXPECT_FALSE(VEXOOptionUtils::GetBoolValue(nullptr));
  EXPECT_EQ(VEXOOptionUtils::GetIntValue(nullptr), -1);
  EXPECT_EQ(VEXOOptionUtils::GetDoubleValue(nullptr), -1.0);
  EXPECT_EQ(toUtf8(VEXOOptionUtils::GetStringValue(nullptr)), "");

  // "abc" converts to text only, and the untyped option converts to nothing, so between them they
  // make all four getters throw.
  const VEXOOption text(VEXOOptionName::DateFormat, "abc", false);
  const VEXOOption untyped;
  // The lambdas capture nothing and so convert to plain function pointers. They drop the differing
  // return types, which lets one table hold all four getters.
  const struct {
    const char* type;
    void (*get)(const VEXOOption*);
  } getters[] = {
      {"bool", [](const VEXOOption* o) { VEXOOptionUtils::GetBoolValue(o); }},
      {"int", [](const VEXOOption* o) { VEXOOptionUtils::GetIntValue(o); }},
      {"double", [](const VEXOOption* o) { VEXOOptionUtils::GetDoubleValue(o); }},
      {"string", [](const VEXOOption* o) { VEXOOptionUtils::GetStringValue(o); }},
  };
  for (const auto& getter : getters) {
    const std::string message = std::string("VEXOOption value type can not be converted to ") + getter.type;
    for (const VEXOOption* option : {&text, &untyped}) {
      // The one pair that converts; its value is checked after the loops.
      if (option == &text && std::string(getter.type) == "string")
        continue;
      try {
        getter.get(option);
        // Reached only when the getter returned normally.
        ADD_FAILURE() << "no exception for " << getter.type;
      } catch (const Gk_Exception& e) {
        EXPECT_EQ(e.token(), message);
      }
    }
  }
  EXPECT_EQ(toUtf8(VEXOOptionUtils::GetStringValue(&text)), "abc");
}

TEST(VEXOOptionsArrayTest, CopiesShareAndTheLastDestroys) {
  VEXOOptionsArray array;
  array.add(VEXOOption(VEXOOptionName::FileTolerance, 0.5, false));
  // The copy shares its contents with the original, so an option added through either one shows in
  // both.
  VEXOOptionsArray copy(array);
  copy.add(VEXOOption(VEXOOptionName::DateFormat, "%Y", false));
  EXPECT_EQ(array.size(), 2);
  // Empties the shared contents, which the other array sees as well.
  array.Callback();
  EXPECT_EQ(copy.size(), 0);
}

} // namespace
