/*
 * Checks a value that holds a double, an int, a bool, a string or nothing: its conversions, type
 * queries, comparison, copying, hash and dump. Most tests walk a table of values and expected
 * results. The tests of copies and text caches compare pointers as well as text, because the
 * character pointers a value hands out belong to it and last only until it changes. A value
 * without a type is the special case throughout: it fails to convert, equals nothing, has a null
 * text and dumps as nothing.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/stream/VEXOStringOutputStream.h>
#include <vexobase/values/VEXOValue.h>

#include <support/StringText.h>

namespace {

// One stored value and what each GetValue gives; nullopt means the read
// fails with `failure` and leaves the output alone.
struct Conversion {
  const char* what;
  VEXOValue value;
  std::optional<int> asInt;
  std::optional<double> asDouble;
  std::optional<bool> asBool;
  // Left empty in the NaN row although that read succeeds; the loop tells this from a failure by
  // IsValid.
  std::optional<std::string> asString;
  // The row of the unknown value replaces this with its own code.
  long failure = VEXO_RESULT_FAILURE;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(VEXOValueTest, ConversionTable) {
  // Doubles lose their fraction towards zero: -2147483648.9 still becomes the lowest int, while
  // 2147483648.0 is one above the highest and fails. A string is taken as a switch word such as
  // ON, off or Yes, or else by the number it begins with, so "12abc" gives 12 and "maybe" gives
  // neither number nor bool. The UTF-8 literals are split because a hex escape would swallow the
  // following "000" or the "e" of "es" as further digits.
  const Conversion table[] = {
      {"unknown", VEXOValue(), {}, {}, {}, {}, VEXO_RESULT_INVALID_ARGUMENT},
      {"double 2.75", VEXOValue(2.75), 2, 2.75, true, "2.75"},
      {"double -2.75", VEXOValue(-2.75), -2, -2.75, true, "-2.75"},
      {"double 0.0", VEXOValue(0.0), 0, 0.0, false, "0.0"},
      {"double at the bottom of int", VEXOValue(-2147483648.9), -2147483647 - 1, -2147483648.9, true,
       "-2147483648.9"},
      {"double above int", VEXOValue(2147483648.0), {}, 2147483648.0, true, "2147483648.0"},
      // The text of a NaN is the formatter's business; only its success counts.
      {"double NaN", VEXOValue(kNaN), {}, kNaN, true, {}},
      {"int 7", VEXOValue(7), 7, 7.0, true, "7"},
      {"int 0", VEXOValue(0), 0, 0.0, false, "0"},
      {"int -3", VEXOValue(-3), -3, -3.0, true, "-3"},
      {"bool true", VEXOValue(true), 1, 1.0, true, "true"},
      {"bool false", VEXOValue(false), 0, 0.0, false, "false"},
      {"string ON", VEXOValue("ON"), 1, 1.0, true, "ON"},
      {"string off", VEXOValue("off"), 0, 0.0, false, "off"},
      {"string Yes", VEXOValue(VEXOString("Yes")), 1, 1.0, true, "Yes"},
      {"string 12", VEXOValue("12"), 12, 12.0, true, "12"},
      {"string 0", VEXOValue("0"), 0, 0.0, false, "0"},
      {"string 12abc", VEXOValue("12abc"), 12, 12.0, true, "12abc"},
      {"string 2.5", VEXOValue("2.5"), 2, 2.5, true, "2.5"},
      {"string 0.0e+00", VEXOValue("0.0e+00"), 0, 0.0, false, "0.0e+00"},
      {"string maybe", VEXOValue("maybe"), {}, {}, {}, "maybe"},
      {"string empty", VEXOValue(""), {}, {}, {}, ""},
      // A number or a word ends at an invisible character as at any other.
      {"string 1, soft hyphen, 000",
       VEXOValue(VEXOString("1\xC2\xAD"
                            "000",
                            "UTF-8")),
       1, 1.0, true,
       "1\xC2\xAD"
       "000"},
      {"string y, zero-width space, es",
       VEXOValue(VEXOString("y\xE2\x80\x8B"
                            "es",
                            "UTF-8")),
       {},
       {},
       {},
       "y\xE2\x80\x8B"
       "es"},
  };
  for (const Conversion& c : table) {
    SCOPED_TRACE(c.what);
    // A preset that no row expects, so a failed read that still writes its output is noticed.
    int i = 12345;
    VEXOResult r = c.value.GetValue(i);
    EXPECT_EQ(r, c.asInt ? VEXO_RESULT_SUCCESS : c.failure);
    EXPECT_EQ(i, c.asInt.value_or(12345));

    double d = 99.5;
    r = c.value.GetValue(d);
    if (c.asDouble) {
      EXPECT_EQ(r, VEXO_RESULT_SUCCESS);
      // NaN is unequal even to itself, so it needs a test of its own.
      if (std::isnan(*c.asDouble))
        EXPECT_TRUE(std::isnan(d));
      else
        EXPECT_DOUBLE_EQ(d, *c.asDouble);
    } else {
      EXPECT_EQ(r, c.failure);
      EXPECT_EQ(d, 99.5);
    }

    // A bool has no spare value to serve as a mark: with a single preset, a failed read that wrote
    // the same value would go unnoticed.
    for (bool preset : {false, true}) {
      bool b = preset;
      r = c.value.GetValue(b);
      EXPECT_EQ(r, c.asBool ? VEXO_RESULT_SUCCESS : c.failure);
      EXPECT_EQ(b, c.asBool.value_or(preset));
    }

    VEXOString s("sentinel");
    r = c.value.GetValue(s);
    if (c.asString) {
      EXPECT_EQ(r, VEXO_RESULT_SUCCESS);
      EXPECT_EQ(toUtf8(s), *c.asString);
    } else if (c.value.IsValid()) {
      // Reached by the NaN row: the read must succeed, whatever the text is.
      EXPECT_EQ(r, VEXO_RESULT_SUCCESS);
    } else {
      EXPECT_EQ(r, c.failure);
      EXPECT_EQ(toUtf8(s), "sentinel");
    }
  }
}

TEST(VEXOValueTest, TypeQueriesAndTypeNames) {
  struct Case {
    VEXOValue value;
    VEXOValue::VEXOValueType type;
    const char* name;
  };
  const Case cases[] = {
      {VEXOValue(), VEXOValue::VEXO_TYPE_UNKNOWN, "unknown"},
      {VEXOValue(1.5), VEXOValue::VEXO_TYPE_DOUBLE, "double"},
      {VEXOValue(1), VEXOValue::VEXO_TYPE_INT, "int"},
      {VEXOValue(true), VEXOValue::VEXO_TYPE_BOOL, "bool"},
      {VEXOValue("x"), VEXOValue::VEXO_TYPE_STRING, "string"},
  };
  for (const Case& c : cases) {
    // Preset to the type of the last row, so a query that returned success without writing would
    // fail in the other rows.
    VEXOValue::VEXOValueType type = VEXOValue::VEXO_TYPE_STRING;
    EXPECT_EQ(c.value.GetValueType(type), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(type, c.type);
    // The table of names exists both at namespace scope and in the class; each is indexed by the
    // enumerator, so its order must follow the enum.
    EXPECT_STREQ(VEXOValueTypeNames[type], c.name);
    EXPECT_STREQ(VEXOValue::VEXOValueTypeNames[type], c.name);
    EXPECT_EQ(c.value.IsValid(), type != VEXOValue::VEXO_TYPE_UNKNOWN);
    EXPECT_EQ(c.value.IsInteger(), type == VEXOValue::VEXO_TYPE_INT);
  }
}

TEST(VEXOValueTest, SetValueChangesTheTypeWhateverItWas) {
  VEXOValue value(2.5);
  VEXOValue::VEXOValueType type;
  EXPECT_EQ(value.SetValue(VEXOString("abc")), VEXO_RESULT_SUCCESS);
  value.GetValueType(type);
  EXPECT_EQ(type, VEXOValue::VEXO_TYPE_STRING);
  EXPECT_EQ(value.SetValue(4), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(value.IsInteger());
  EXPECT_EQ(value.SetValue(false), VEXO_RESULT_SUCCESS);
  value.GetValueType(type);
  EXPECT_EQ(type, VEXOValue::VEXO_TYPE_BOOL);
  EXPECT_EQ(value.SetValue(0.5), VEXO_RESULT_SUCCESS);
  value.GetValueType(type);
  EXPECT_EQ(type, VEXOValue::VEXO_TYPE_DOUBLE);
  // A literal is stored as text, not converted to bool.
  EXPECT_EQ(value.SetValue("literal"), VEXO_RESULT_SUCCESS);
  value.GetValueType(type);
  EXPECT_EQ(type, VEXOValue::VEXO_TYPE_STRING);
  EXPECT_STREQ(static_cast<const char*>(value), "literal");
}

// The type counts before the value: 2 and 2.0 differ, and so do true and 1, although they convert
// into each other. Two unknown values are unequal, as two NaNs are, and strings compare with their
// case.
TEST(VEXOValueTest, EqualityNeedsTheSameTypeAndValue) {
  struct Case {
    VEXOValue a, b;
    bool equal;
  };
  const Case cases[] = {
      {VEXOValue(2), VEXOValue(2), true},          {VEXOValue(2), VEXOValue(2.0), false},
      {VEXOValue(), VEXOValue(), false},           {VEXOValue(1.5), VEXOValue(1.5), true},
      {VEXOValue(kNaN), VEXOValue(kNaN), false},   {VEXOValue(true), VEXOValue(true), true},
      {VEXOValue(true), VEXOValue(1), false},      {VEXOValue("abc"), VEXOValue(VEXOString("abc")), true},
      {VEXOValue("abc"), VEXOValue("ABC"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal);
    // The operator != has to be the exact opposite in these cases too, so it is true for two
    // unknown values.
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
}

TEST(VEXOValueTest, CopiesTakeTypeAndValueAndNotTheCaches) {
  VEXOValue original(VEXOString("shared"));
  const char* originalText = original;
  VEXOValue copy(original);
  EXPECT_TRUE(copy == original);
  const char* copyText = copy;
  EXPECT_STREQ(copyText, "shared");
  // Equal text at different addresses: the copy makes a buffer of its own, so it doesn't depend on
  // how long the original lives.
  EXPECT_NE(copyText, originalText);

  VEXOValue target(3);
  // Fills the cache with "3" before the assignment; the "1.25" below shows that the old text isn't
  // handed out again.
  const char* before = target;
  EXPECT_STREQ(before, "3");
  target = VEXOValue(1.25);
  EXPECT_STREQ(static_cast<const char*>(target), "1.25");

  VEXOValue& self = target;
  const char* cached = target;
  target = self;
  // Assigning a value to itself changes nothing, so the pointer handed out earlier must stay the
  // same.
  EXPECT_EQ(static_cast<const char*>(target), cached);
}

TEST(VEXOValueTest, TextCachesLastUntilTheValueChanges) {
  VEXOValue value(12);
  const char* text = value;
  EXPECT_STREQ(text, "12");
  // A second request returns the same pointer, without a new conversion.
  EXPECT_EQ(static_cast<const char*>(value), text);

  const unsigned short* wide = value;
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide[0], u'1');
  EXPECT_EQ(wide[1], u'2');
  EXPECT_EQ(wide[2], 0);
  EXPECT_EQ(static_cast<const unsigned short*>(value), wide);

  // From here on the pointers in text and wide must no longer be used, since the value they belong
  // to has changed.
  value.SetValue(5);
  EXPECT_STREQ(static_cast<const char*>(value), "5");
  value.SetValue(true);
  EXPECT_STREQ(static_cast<const char*>(value), "true");

  VEXOValue literal("from 8-bit");
  EXPECT_STREQ(static_cast<const char*>(literal), "from 8-bit");

  VEXOValue unknown;
  // Callers have to expect null here: an unknown value has no text, not an empty one.
  EXPECT_EQ(static_cast<const char*>(unknown), nullptr);
  EXPECT_EQ(static_cast<const unsigned short*>(unknown), nullptr);
}

TEST(VEXOValueTest, HashMixesScalarsAndUsesTheStringHash) {
  // Exact numbers pin the mixing itself; a changed hash fails here even if it is consistent.
  EXPECT_EQ(VEXOValue::GetHashCode(0), 0u);
  EXPECT_EQ(VEXOValue::GetHashCode(1), 0x23744b91u);
  EXPECT_EQ(VEXOValue::GetHashCode(2), 0x46e9572bu);
  EXPECT_EQ(VEXOValue::GetHashCode(-1), 0x2374039au);
  EXPECT_EQ(VEXOValue::GetHashCode(12345), 0x525b58ecu);
  EXPECT_EQ(VEXOValue::GetHashCode(-2147483647 - 1), 0x5ce4dce4u);
  EXPECT_EQ(VEXOValue::GetHashCode(2147483647), 0x7fa720b6u);

  EXPECT_EQ(VEXOValue().GetHashCode(), 0u);
  // Values that compare unequal may share a hash: false and 0 do, as do true and 1.
  EXPECT_EQ(VEXOValue(false).GetHashCode(), VEXOValue::GetHashCode(0));
  EXPECT_EQ(VEXOValue(0).GetHashCode(), VEXOValue::GetHashCode(0));
  EXPECT_EQ(VEXOValue(true).GetHashCode(), VEXOValue::GetHashCode(1));
  EXPECT_EQ(VEXOValue(12345).GetHashCode(), VEXOValue::GetHashCode(12345));
  // A double is cut to an int first, so 2.9 hashes as 2 and -2.9 as -2.
  EXPECT_EQ(VEXOValue(2.9).GetHashCode(), VEXOValue::GetHashCode(2));
  EXPECT_EQ(VEXOValue(-2.9).GetHashCode(), VEXOValue::GetHashCode(-2));
  // Doubles that no int holds hash as the processor's "indefinite" integer.
  EXPECT_EQ(VEXOValue(kNaN).GetHashCode(), VEXOValue::GetHashCode(-2147483647 - 1));
  EXPECT_EQ(VEXOValue(1e300).GetHashCode(), VEXOValue::GetHashCode(-2147483647 - 1));
  const VEXOString text("Units");
  EXPECT_EQ(VEXOValue(text).GetHashCode(), static_cast<unsigned int>(text.hashCode()));
}

// A bool is dumped as 1 or 0, unlike its text from GetValue, which is "true" or "false".
TEST(VEXOValueTest, DumpWritesEachTypeOnTheFormatter) {
  struct Case {
    VEXOValue value;
    const char* text;
  };
  const Case cases[] = {
      {VEXOValue(2.0), "2.0"}, {VEXOValue(0.125), "0.125"}, {VEXOValue(42), "42"}, {VEXOValue(true), "1"},
      {VEXOValue(false), "0"}, {VEXOValue("abc"), "abc"},   {VEXOValue(), ""},
  };
  for (const Case& c : cases) {
    VEXOStringOutputStream stream;
    {
      // The inner scope ends the formatter before the contents are read, so the check doesn't
      // depend on when it passes its text on.
      VEXOStreamFormatter formatter(&stream);
      c.value.Dump(formatter);
    }
    EXPECT_STREQ(stream.contents(), c.text);
  }
}

} // namespace
