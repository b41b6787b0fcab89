/*
 * Checks a single option: a name, a stored type, a default and a current value. The stored type
 * comes from the first value and decides what the setters accept, but the current value can be of
 * another type when it is set through a VEXOValue or by assignment. Typed, TextOf and Refusal
 * build the options and the expected texts for the table-driven tests. An EventRecorder is created
 * after the option under test, so that it sees only the events of the calls that follow.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <support/EventRecorder.h>
#include <vexobase/options/VEXOOption.h>

#include "OptionsTestSupport.h"

namespace {

using ::testing::HasSubstr;
using Type = VEXOValue::VEXOValueType;

// Shared by most of the options below. Refusal spells the same name out in its message, so the two
// have to change together.
const VEXOOptionName kName(VEXOString("XOptionTest.Switch"));

// Makes a fresh option for a table row. The starting values 7, 7.5, false and "seven" are what the
// tables expect to find after a refused call, so changing one means changing the rows too.
VEXOOption Typed(Type type) {
  switch (type) {
  case VEXOValue::VEXO_TYPE_INT:
    return VEXOOption(kName, 7, false);
  case VEXOValue::VEXO_TYPE_DOUBLE:
    return VEXOOption(kName, 7.5, false);
  case VEXOValue::VEXO_TYPE_BOOL:
    return VEXOOption(kName, false, false);
  default:
    return VEXOOption(kName, "seven", false);
  }
}

// Reads through a VEXOValue, so the prefix is the type of the current value and not the stored
// type. An int option set with VEXOValue(3.5) gives "double:3.5".
std::string TextOf(const VEXOOption& option) {
  VEXOValue value;
  EXPECT_EQ(option.GetValue(value), VEXO_RESULT_SUCCESS);
  Type type = VEXOValue::VEXO_TYPE_UNKNOWN;
  value.GetValueType(type);
  VEXOString text;
  value.GetValue(text);
  return std::string(VEXOValueTypeNames[type]) + ":" + toUtf8(text);
}

// The full wording of a refusal without its channel, which callers put in front or leave out of
// the comparison.
std::string Refusal(const char* given, const char* stored) {
  return std::string("VEXOOption::SetValue: Specified type (") + given + ") doesn't match stored type (" + stored +
         ") for option 'XOptionTest.Switch'.";
}

// Sets a variable for the span of a scope.
class Variable {
public:
  // The 1 lets setenv replace a value that is already set. The destructor removes the variable and
  // does not bring an earlier value back.
  Variable(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
  ~Variable() { unsetenv(name_); }

private:
  // Only the pointer is kept, so the text must outlive the object, as a string literal does.
  const char* name_;
};

TEST(VEXOOptionTest, UntypedOptionsHaveNoValue) {
  VEXOOption option;
  // The name is accepted before there is a type, but GetName withholds it and leaves its output
  // alone until a value has been set.
  EXPECT_EQ(option.ChangeName(VEXOString("Renamed")), VEXO_RESULT_SUCCESS);
  VEXOString name("kept");
  EXPECT_EQ(option.GetName(name), VEXO_RESULT_NO_VALUE);
  EXPECT_EQ(toUtf8(name), "kept");
  Type type = VEXOValue::VEXO_TYPE_INT;
  // Unlike the other getters, this one writes its output even without a value: the type goes from
  // int to unknown.
  EXPECT_EQ(option.GetValueType(type), VEXO_RESULT_NO_VALUE);
  EXPECT_EQ(type, VEXOValue::VEXO_TYPE_UNKNOWN);
  // Known starting values show that a getter with nothing to give leaves its output untouched.
  int i = 3;
  double d = 3;
  bool b = true;
  VEXOValue v(3);
  EXPECT_EQ(option.GetValue(i), VEXO_RESULT_NO_VALUE);
  EXPECT_EQ(option.GetValue(d, true), VEXO_RESULT_NO_VALUE);
  EXPECT_EQ(option.GetValue(b), VEXO_RESULT_NO_VALUE);
  EXPECT_EQ(option.GetValue(v), VEXO_RESULT_NO_VALUE);
  EXPECT_EQ(option.GetDefaultValue(i), VEXO_RESULT_NO_VALUE);
  EXPECT_EQ(option.IsPrivate(b), VEXO_RESULT_NO_VALUE);
  EXPECT_EQ(option.GetNameAndValueAsString(name, name), VEXO_RESULT_NO_VALUE);
  EXPECT_EQ(i, 3);
  EXPECT_TRUE(b);

  // The first value fixes the type and becomes the default.
  EXPECT_EQ(option.SetValue(2.5), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(option.GetValueType(type), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(type, VEXOValue::VEXO_TYPE_DOUBLE);
  EXPECT_EQ(option.GetDefaultValue(d), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(d, 2.5);
  // The name given while the option was untyped was kept and shows now.
  EXPECT_EQ(option.GetName(name), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(toUtf8(name), "Renamed");
}

TEST(VEXOOptionTest, TypeGuarding) {
  const Type kInt = VEXOValue::VEXO_TYPE_INT, kDouble = VEXOValue::VEXO_TYPE_DOUBLE,
             kBool = VEXOValue::VEXO_TYPE_BOOL, kString = VEXOValue::VEXO_TYPE_STRING;
  // Each setter on each option type: what the option then holds, or the
  // channel of the refusal ("" when it takes).
  struct Case {
    Type type;
    const char* setter;
    const char* holds;
    const char* refusedOn;
  };
  // A plain setter must match the stored type, with one exception: a bool option takes an int. An
  // int offered to a double or string option is refused as a warning, other mismatches as errors.
  // A number wrapped in a VEXOValue is taken by int and string options alike and held as a double.
  const Case cases[] = {
      {kInt, "int 3", "int:3", ""},
      {kInt, "double 2.0", "int:7", "Error"},
      {kInt, "bool true", "int:7", "Error"},
      {kInt, "string x", "int:7", "Error"},
      {kInt, "value 3.5", "double:3.5", ""},
      {kDouble, "int 3", "double:7.5", "Warning"},
      {kDouble, "double 2.0", "double:2.0", ""},
      {kDouble, "bool true", "double:7.5", "Error"},
      {kDouble, "string x", "double:7.5", "Error"},
      {kBool, "int 3", "bool:true", ""},
      {kBool, "double 2.0", "bool:false", "Error"},
      {kBool, "bool true", "bool:true", ""},
      {kBool, "string x", "bool:false", "Error"},
      {kString, "int 3", "string:seven", "Warning"},
      {kString, "double 2.0", "string:seven", "Error"},
      {kString, "bool true", "string:seven", "Error"},
      {kString, "string x", "string:x", ""},
      {kString, "value 3.5", "double:3.5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(VEXOValueTypeNames[c.type]) + " option, " + c.setter);
    // A new option for each row keeps one setter's effect out of the next row.
    VEXOOption option = Typed(c.type);
    EventRecorder recorder;
    // As a std::string, the comparisons below test the text and not the address of the literal.
    const std::string setter = c.setter;
    VEXOResult result;
    // The last branch serves "value 3.5", so a setter name missing from this chain would silently
    // run that call.
    if (setter == "int 3")
      result = option.SetValue(3);
    else if (setter == "double 2.0")
      result = option.SetValue(2.0);
    else if (setter == "bool true")
      result = option.SetValue(true);
    else if (setter == "string x")
      result = option.SetValue(VEXOString("x"));
    else
      result = option.SetValue(VEXOValue(3.5));
    const std::string refusedOn = c.refusedOn;
    EXPECT_EQ(result, refusedOn.empty() ? VEXO_RESULT_SUCCESS : VEXO_RESULT_ERROR_ENCOUNTERED);
    EXPECT_EQ(TextOf(option), c.holds);
    Type type = VEXOValue::VEXO_TYPE_UNKNOWN;
    option.GetValueType(type);
    // The stored type stays even where the value does not: after "value 3.5" the int option holds
    // a double and still reports int.
    EXPECT_EQ(type, c.type);
    if (refusedOn.empty()) {
      EXPECT_TRUE(recorder.events.empty());
    } else {
      ASSERT_EQ(recorder.events.size(), 1u);
      // No row expects the VEXOValue setter to be refused, so the last arm can stand for "string
      // x" alone.
      const char* given = setter == "int 3"        ? "int"
                          : setter == "double 2.0" ? "double"
                          : setter == "bool true"  ? "bool"
                                                   : "string";
      // rfind with position 0 finds the text only at the very start, so this is a prefix test;
      // whatever follows the refusal in the line is ignored.
      EXPECT_EQ(recorder.events[0].line.rfind(refusedOn + " : " + Refusal(given, VEXOValueTypeNames[c.type]), 0),
                0u)
          << recorder.events[0].line;
    }
  }
}

TEST(VEXOOptionTest, TextIsParsedIntoTypedOptions) {
  // Int options read C prefixes, so "010" is 8 and "0x1F" is 16 + 15 = 31, and switch words, so
  // "Off" is 0. Text must convert as a whole and fit: "2147483647" is taken, one more is refused
  // and not wrapped. Double options take no switch words. Bool options count a nonzero number as
  // true, even 99999999999, which is too large for an int.
  const struct {
    Type type;
    const char* text;
    const char* holds; // null: refused
  } cases[] = {
      {VEXOValue::VEXO_TYPE_INT, "42", "int:42"},
      {VEXOValue::VEXO_TYPE_INT, "-3", "int:-3"},
      {VEXOValue::VEXO_TYPE_INT, "010", "int:8"},
      {VEXOValue::VEXO_TYPE_INT, "0x1F", "int:31"},
      {VEXOValue::VEXO_TYPE_INT, "Off", "int:0"},
      {VEXOValue::VEXO_TYPE_INT, "yes", "int:1"},
      {VEXOValue::VEXO_TYPE_INT, "12abc", nullptr},
      {VEXOValue::VEXO_TYPE_INT, "2.5", nullptr},
      {VEXOValue::VEXO_TYPE_INT, "", nullptr},
      {VEXOValue::VEXO_TYPE_INT, "2147483647", "int:2147483647"},
      {VEXOValue::VEXO_TYPE_INT, "2147483648", nullptr},
      {VEXOValue::VEXO_TYPE_INT, "-99999999999", nullptr},
      {VEXOValue::VEXO_TYPE_DOUBLE, "2.5", "double:2.5"},
      {VEXOValue::VEXO_TYPE_DOUBLE, "-1e-3", "double:-0.001"},
      {VEXOValue::VEXO_TYPE_DOUBLE, "7", "double:7.0"},
      {VEXOValue::VEXO_TYPE_DOUBLE, "on", nullptr},
      {VEXOValue::VEXO_TYPE_DOUBLE, "1.5mm", nullptr},
      {VEXOValue::VEXO_TYPE_BOOL, "TRUE", "bool:true"},
      {VEXOValue::VEXO_TYPE_BOOL, "no", "bool:false"},
      {VEXOValue::VEXO_TYPE_BOOL, "0", "bool:false"},
      {VEXOValue::VEXO_TYPE_BOOL, "-4", "bool:true"},
      {VEXOValue::VEXO_TYPE_BOOL, "99999999999", "bool:true"},
      {VEXOValue::VEXO_TYPE_BOOL, "maybe", nullptr},
      {VEXOValue::VEXO_TYPE_STRING, "anything", "string:anything"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(VEXOValueTypeNames[c.type]) + " option, text '" + c.text + "'");
    VEXOOption option = Typed(c.type);
    // Read before the call, since a refused text must leave the value as it was.
    const std::string before = TextOf(option);
    EventRecorder recorder;
    // The VEXOValue wrapper is what leads to parsing. The same text passed as a VEXOString would
    // be refused by a non-string option, whatever it says.
    const VEXOResult result = option.SetValue(VEXOValue(c.text));
    if (c.holds != nullptr) {
      EXPECT_EQ(result, VEXO_RESULT_SUCCESS);
      EXPECT_EQ(TextOf(option), c.holds);
      EXPECT_TRUE(recorder.events.empty());
    } else {
      EXPECT_EQ(result, VEXO_RESULT_ERROR_ENCOUNTERED);
      EXPECT_EQ(TextOf(option), before);
      ASSERT_EQ(recorder.events.size(), 1u);
      EXPECT_THAT(recorder.events[0].line, HasSubstr(Refusal("string", VEXOValueTypeNames[c.type])));
    }
  }
}

TEST(VEXOOptionTest, GettersConvertTheCurrentValue) {
  VEXOOption option(kName, 1, true);
  // Changes the current value to a double and leaves the default alone. Read as int, the current
  // value loses its fraction, 3.5 to 3, while the default is still 1.
  ASSERT_EQ(option.SetValue(VEXOValue(3.5)), VEXO_RESULT_SUCCESS);
  int i = 0;
  EXPECT_EQ(option.GetValue(i), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(option.GetDefaultValue(i), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(i, 1);
  // IsPrivate reports the last constructor argument, true for this option.
  bool isPrivate = false;
  EXPECT_EQ(option.IsPrivate(isPrivate), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(isPrivate);

  VEXOOption text(kName, "maybe", false);
  // Starts as true so that a failed conversion that wrote false would be noticed. The result is a
  // failure and not "no value", because the option does hold text.
  bool b = true;
  EventRecorder recorder;
  EXPECT_EQ(text.GetValue(b), VEXO_RESULT_FAILURE);
  EXPECT_TRUE(b);
  // The debug channel's Printf shows nothing.
  EXPECT_TRUE(recorder.events.empty());
}

TEST(VEXOOptionTest, CopiesKeepTheTargetsType) {
  const VEXOOption source(kName, 2.5, true);
  VEXOOption copy(source);
  Type type = VEXOValue::VEXO_TYPE_UNKNOWN;
  copy.GetValueType(type);
  EXPECT_EQ(type, VEXOValue::VEXO_TYPE_DOUBLE);

  VEXOOption target(VEXOOptionName::FileTolerance, 1, false);
  // Assignment brings over the name and the current value, while the target keeps its stored type
  // and default. The copy constructor above takes the source's type instead.
  target = source;
  target.GetValueType(type);
  EXPECT_EQ(type, VEXOValue::VEXO_TYPE_INT);
  EXPECT_EQ(TextOf(target), "double:2.5");
  VEXOString name;
  target.GetName(name);
  EXPECT_EQ(toUtf8(name), "XOptionTest.Switch");
  int i = 0;
  target.GetDefaultValue(i);
  EXPECT_EQ(i, 1);
}

TEST(VEXOOptionTest, NameAndValueAsString) {
  // Empty text is written as two quote characters so that it stays visible; other text is not
  // quoted, even with a blank in it.
  const struct {
    VEXOOption option;
    const char* value;
  } cases[] = {
      {VEXOOption(kName, VEXOString(), false), "\"\""},
      {VEXOOption(kName, "x y", false), "x y"},
      {VEXOOption(kName, 12, false), "12"},
      {VEXOOption(kName, true, false), "true"},
      {VEXOOption(kName, 0.5, false), "0.5"},
  };
  for (const auto& c : cases) {
    VEXOString name;
    VEXOString value;
    EXPECT_EQ(c.option.GetNameAndValueAsString(name, value), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(toUtf8(name), "XOptionTest.Switch");
    EXPECT_EQ(toUtf8(value), c.value);
  }
}

// The variable is "VEXO" followed by the option's name. It is looked at only when the second
// argument of GetValue is true, and it changes what the call returns, not what the option stores.
TEST(VEXOOptionTest, EnvironmentOverrides) {
  const VEXOOption tolerance(VEXOOptionName::FileTolerance, 0.5, false);
  const VEXOOption count(VEXOOptionName::NumberOfProcessorsToUse, 2, false);
  const VEXOOption threads(VEXOOptionName::EnableMultiThreading, false, false);
  const VEXOOption format(VEXOOptionName::DateFormat, "%Y", false);
  EventRecorder recorder;
  double d = 0;
  int i = 0;
  bool b = true;
  VEXOString s;
  {
    // These four last until the closing brace, so reads after the block see the stored values
    // again.
    Variable a("VEXOFileTolerance", "0.01");
    Variable c("VEXONumberOfProcessorsToUse", "8");
    Variable e("VEXOEnableMultiThreading", "On");
    Variable f("VEXODateFormat", "%d.%m");
    EXPECT_EQ(tolerance.GetValue(d, true), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(d, 0.01);
    EXPECT_EQ(count.GetValue(i, true), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(i, 8);
    EXPECT_EQ(threads.GetValue(b, true), VEXO_RESULT_SUCCESS);
    EXPECT_TRUE(b);
    EXPECT_EQ(format.GetValue(s, true), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(toUtf8(s), "%d.%m");
    // Without the flag the stored values.
    EXPECT_EQ(tolerance.GetValue(d, false), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(d, 0.5);
  }
  // One event for each overridden read; the read without the flag adds none. Stopping here on a
  // wrong count also protects the indexing below.
  ASSERT_EQ(recorder.events.size(), 4u);
  // The double and int messages name the variable with its prefix, the bool and string ones only
  // the option. The bool message repeats the text "On" as given, not the converted value, and the
  // blanks before 0.01 are part of the message.
  const char* expected[] = {
      "Warning : VEXOFileTolerance value overridden to    0.01 by environment variable",
      "Warning : VEXONumberOfProcessorsToUse value overridden to 8 by environment variable",
      "Warning : EnableMultiThreading value overridden to On by environment variable",
      "Warning : DateFormat value overridden to %d.%m by environment variable",
  };
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(recorder.events[k].line.rfind(expected[k], 0), 0u) << recorder.events[k].line;
    EXPECT_EQ(recorder.events[k].level, 70);
  }

  // Text that does not convert leaves the stored value, silently.
  recorder.events.clear();
  {
    // Neither text converts to its option's type. The calls still succeed and hand out the stored
    // 0.5 and 2.
    Variable a("VEXOFileTolerance", "abc");
    Variable c("VEXONumberOfProcessorsToUse", "many");
    EXPECT_EQ(tolerance.GetValue(d, true), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(d, 0.5);
    EXPECT_EQ(count.GetValue(i, true), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(i, 2);
  }
  EXPECT_TRUE(recorder.events.empty());
  // With the variable gone, even a read that asks for the override gives the stored false; b still
  // held true from the first block.
  EXPECT_EQ(threads.GetValue(b, true), VEXO_RESULT_SUCCESS);
  EXPECT_FALSE(b);
}

} // namespace
