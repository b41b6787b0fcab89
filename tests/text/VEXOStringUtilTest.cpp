/*
 * Checks conversions between strings and numbers, booleans and character buffers, plus trimming,
 * case change, replacement of characters and removal of quotes. Most parsing tests fill the output
 * with a marker value first, so a failed parse that writes to it is noticed. Inputs are mostly
 * UTF-8 literals turned into strings by a helper, and results come back through helpers as plain
 * text or UTF-16 units for comparison.
 */
#include <vexobase/text/VEXOStringUtil.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include <support/StringText.h>

namespace {} // namespace

TEST(VEXOStringUtilParse, Integer) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // Leading blanks and trailing text are tolerated around a nonzero number: " 42" gives 42 and
  // "12abc" gives 12. A zero result is treated more strictly, so "0" passes while " 0" and "-0"
  // fail. Values out of range are clamped to the limits of int. Some literals are split because a
  // hex escape would otherwise swallow a following hex digit such as the "1" after \xA9.
  const Case cases[] = {
      {"0", true, 0},
      {"-0", false, 0},
      {" 0", false, 0},
      {"abc", false, 0},
      {"12abc", true, 12},
      {" 42", true, 42},
      {"-17", true, -17},
      {"", false, 0},
      {"007", true, 7},
      {"99999999999", true, INT_MAX},
      {"-99999999999", true, INT_MIN},
      // A character outside ASCII becomes the substitution byte and ends the number.
      {"\xC3\xA9"
       "1",
       false, 0},
      {"4\xC3\xA9", true, 4},
      // Invisible characters too: soft hyphen, zero-width space, BOM.
      {"1\xC2\xAD"
       "000",
       true, 1},
      {"1\xE2\x80\x8B"
       "2",
       true, 1},
      {"\xEF\xBB\xBF"
       "7",
       false, 0},
  };
  for (const Case& c : cases) {
    // No row expects 1234, so finding it afterwards proves that a failed parse left the output
    // alone.
    int value = 1234;
    VEXOResult result = VEXOStringToInteger(utf8(c.text), value);
    EXPECT_EQ(result.IsSuccess(), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : 1234) << c.text;
    if (!c.ok) {
      EXPECT_EQ(result, VEXO_RESULT_FAILURE);
    }
  }
}

TEST(VEXOStringUtilParse, LongLongAndUnsigned) {
  std::int64_t value = 5;
  EXPECT_EQ(VEXOStringToLongLong(utf8("9007199254740993"), value), VEXO_RESULT_SUCCESS);
  // This is 2^53 + 1, which a double cannot hold; a detour through floating point would lose the
  // last digit.
  EXPECT_EQ(value, INT64_C(9007199254740993));
  EXPECT_EQ(VEXOStringToLongLong(utf8("-9223372036854775808"), value), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(value, std::numeric_limits<std::int64_t>::min());
  // Reset because the successful calls above overwrote it; both failures below must leave the 5 in
  // place.
  value = 5;
  EXPECT_EQ(VEXOStringToLongLong(utf8("-0"), value), VEXO_RESULT_FAILURE);
  EXPECT_EQ(VEXOStringToLongLong(utf8("x1"), value), VEXO_RESULT_FAILURE);
  EXPECT_EQ(value, 5);

  std::uint64_t u = 5;
  EXPECT_EQ(VEXOStringToULongLong(utf8("18446744073709551615"), u), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(u, UINT64_MAX);
  // No check of the digits.
  EXPECT_EQ(VEXOStringToULongLong(utf8("abc"), u), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(u, 0u);

  // long long is a type of its own beside std::int64_t (long) here.
  long long ll = 5;
  EXPECT_EQ(VEXOStringToLongLong(utf8("-0"), ll), VEXO_RESULT_FAILURE);
  EXPECT_EQ(ll, 5);
  EXPECT_EQ(VEXOStringToLongLong(utf8("-42"), ll), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(ll, -42);
  unsigned long long ull = 5;
  EXPECT_EQ(VEXOStringToULongLong(utf8("42"), ull), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(ull, 42u);
}

TEST(VEXOStringUtilParse, Double) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // A text whose value comes out as zero passes only if it is spelled as a zero: "-0.000" and "."
  // succeed, while "x", "0x" and " 0" fail. Nonzero numbers may have a leading blank or trailing
  // text, as " 1.5" and "-2.5xyz" show.
  const Case cases[] = {
      {"0.0e+00", true, 0.0}, {"x", false, 0.0},  {"1e3", true, 1000.0}, {"-2.5xyz", true, -2.5},
      {"-0.000", true, -0.0}, {".", true, 0.0},   {"0x", false, 0.0},    {"", false, 0.0},
      {" 1.5", true, 1.5},    {" 0", false, 0.0},
  };
  for (const Case& c : cases) {
    double value = 99.0;
    EXPECT_EQ(VEXOStringToDouble(utf8(c.text), value).IsSuccess(), c.ok) << c.text;
    // Negative and positive zero compare equal, so the sign of the "-0.000" result is not checked
    // here.
    EXPECT_EQ(value, c.ok ? c.value : 99.0) << c.text;
  }
  double nan = 0.0;
  EXPECT_EQ(VEXOStringToDouble(utf8("nan"), nan), VEXO_RESULT_SUCCESS);
  // NaN is unequal even to itself, so it cannot be a row in the table above.
  EXPECT_TRUE(std::isnan(nan));
}

TEST(VEXOStringUtilParse, Bool) {
  struct Case {
    const char* text;
    bool ok;
    bool value;
  };
  // Case is ignored but the whole text must match a word: "yess", "of" and " yes" fail, and so
  // does the digit "1".
  const Case cases[] = {{"oN", true, true},
                        {"YES", true, true},
                        {"true", true, true},
                        {"No", true, false},
                        {"FALSE", true, false},
                        {"off", true, false},
                        {"1", false, false},
                        {"", false, false},
                        {" yes", false, false},
                        {"yess", false, false},
                        {"of", false, false},
                        // An invisible character is still a character of the text.
                        {"y\xE2\x80\x8B"
                         "es",
                         false, false},
                        {"O\xEF\xBB\xBF"
                         "n",
                         false, false},
                        {"of\xC2\xAD"
                         "f",
                         false, false}};
  for (const Case& c : cases) {
    // Starting from the opposite of the expected value makes a success that writes nothing fail
    // the comparison below.
    bool value = !c.value;
    VEXOResult result = VEXOStringToBool(utf8(c.text), value);
    EXPECT_EQ(result.IsSuccess(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  bool untouched = true;
  EXPECT_EQ(VEXOStringToBool(utf8("maybe"), untouched), VEXO_RESULT_FAILURE);
  EXPECT_TRUE(untouched);
}

TEST(VEXOStringUtilParse, CheckIsZero) {
  // No digit is needed when there is a point, so "." passes. The part after an exponent mark may
  // have its own point or a further exponent, as in "0.0e+0.0" and "0E0E0".
  for (const char* zero : {"0", "-0.000", "0.0E+00", "+0", ".", "0e0", "0E-0", "00", "-.0", "0.0e+0.0", "0E0E0"})
    EXPECT_TRUE(VEXOStringCheckIsZero(zero)) << zero;
  // An exponent mark needs a zero after it, directly or behind a sign, so "0E", "0e+" and "0e.0"
  // fail. A second point in the same part fails too. "0E1" is rejected for its spelling, although
  // its numeric value is zero.
  for (const char* other : {"", "-", "+", "0E", "0e+", "1", "0.0.0", "--0", "0-", "0E1", "0x0", " 0", "0 ", "0e.0",
                            "0E+0-", "0E0.0.0"})
    EXPECT_FALSE(VEXOStringCheckIsZero(other)) << other;
  EXPECT_FALSE(VEXOStringCheckIsZero(nullptr));
}

TEST(VEXOStringUtilFormat, Numbers) {
  EXPECT_EQ(ascii(VEXOStringFromInteger(-42)), "-42");
  // The magnitude of INT_MIN does not fit in an int, so formatting by negating the value first
  // would overflow.
  EXPECT_EQ(ascii(VEXOStringFromInteger(INT_MIN)), "-2147483648");
  EXPECT_EQ(ascii(VEXOStringFromULong(4294967295UL)), "4294967295");
  EXPECT_EQ(ascii(VEXOStringFromULongLong(UINT64_MAX)), "18446744073709551615");
  EXPECT_EQ(ascii(VEXOStringFromBool(true)), "true");
  EXPECT_EQ(ascii(VEXOStringFromBool(false)), "false");
}

TEST(VEXOStringUtilFormat, DoubleKeepsOneDigitAfterThePoint) {
  struct Case {
    double value;
    const char* text;
  };
  // Output carries at most fifteen significant digits, hence fifteen threes for one third. Whole
  // numbers gain a ".0", also in exponent form, where 1e20 becomes "1.0E+20".
  const Case cases[] = {
      {1.0, "1.0"},
      {0.5, "0.5"},
      {0.125, "0.125"},
      {2.0, "2.0"},
      {0.0, "0.0"},
      {-2.5, "-2.5"},
      {100.0, "100.0"},
      {0.1, "0.1"},
      {123456.789, "123456.789"},
      {1e20, "1.0E+20"},
      {1e-5, "1.0E-05"},
      {-1.25e-300, "-1.25E-300"},
      // Fifteen digits before the point leave none after it.
      {123456789012345.0, "123456789012345."},
      {1.0 / 3.0, "0.333333333333333"},
      {std::numeric_limits<double>::infinity(), "INF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ascii(VEXOStringFromDouble(c.value)), c.text);
  EXPECT_EQ(ascii(VEXOStringFromDouble(std::nan(""))), "NAN");
}

TEST(VEXOStringUtilBuffers, CharsAndWideChars) {
  VEXOString text = utf8("\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80");
  char* chars = nullptr;
  ASSERT_EQ(VEXOStringToChars(text, chars), VEXO_RESULT_SUCCESS);
  ASSERT_NE(chars, nullptr);
  // The default code page of this platform is UTF-8.
  EXPECT_STREQ(chars, "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80");
  EXPECT_EQ(VEXOReleaseChars(chars), VEXO_RESULT_SUCCESS);
  // Releasing also clears the caller's pointer, so the repeated call below receives null and must
  // still succeed.
  EXPECT_EQ(chars, nullptr);
  EXPECT_EQ(VEXOReleaseChars(chars), VEXO_RESULT_SUCCESS);

  unsigned short* wide = nullptr;
  ASSERT_EQ(VEXOStringToWideChars(text, wide), VEXO_RESULT_SUCCESS);
  ASSERT_NE(wide, nullptr);
  EXPECT_TRUE(VEXOStringFromUnicodeWChars(wide).equals(text));
  // The emoji lies above U+FFFF and takes two UTF-16 units. After the four units at indices 0 to
  // 3, the pair fills 4 and 5, which puts the terminator at 6.
  EXPECT_EQ(wide[4], 0xD83D);
  EXPECT_EQ(wide[6], 0);
  EXPECT_EQ(VEXOReleaseWideChars(wide), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(wide, nullptr);

  EXPECT_TRUE(VEXOStringFromUnicodeWChars(nullptr).equals(VEXOString()));
}

TEST(VEXOStringUtilText, TrimAndWhiteSpace) {
  // Only the ends are trimmed; the blank between the letters stays.
  EXPECT_EQ(ascii(VEXOStringGetTrimmedString(utf8("  a b \t\n"))), "a b");
  EXPECT_EQ(ascii(VEXOStringGetTrimmedString(utf8("ab"))), "ab");
  EXPECT_EQ(VEXOStringGetTrimmedString(utf8(" \t ")).length(), 0);
  EXPECT_EQ(VEXOStringGetTrimmedString(utf8("")).length(), 0);
  EXPECT_TRUE(VEXOStringCheckIfWhiteSpace(utf8(" \r\n\t")));
  // An empty text counts as white space because it holds no other character.
  EXPECT_TRUE(VEXOStringCheckIfWhiteSpace(utf8("")));
  EXPECT_FALSE(VEXOStringCheckIfWhiteSpace(utf8(" x ")));
}

TEST(VEXOStringUtilText, CaseAndNonAscii) {
  EXPECT_EQ(ascii(VEXOStringConvertToLowerCase(utf8("AbC-9"))), "abc-9");
  EXPECT_EQ(ascii(VEXOStringConvertToUpperCase(utf8("AbC-9"))), "ABC-9");
  EXPECT_EQ(VEXOStringConvertToUpperCase(utf8("")).length(), 0);
  // Texts longer than any local scratch space.
  std::string longText(1000, 'q');
  EXPECT_EQ(ascii(VEXOStringConvertToUpperCase(utf8(longText.c_str()))), std::string(1000, 'Q'));

  // 0x7F is still ASCII and is kept, while each of the two characters above it becomes one
  // question mark.
  EXPECT_EQ(units(VEXOStringReplaceNonASCIICharsWith(utf8("a\xC3\xA9\xE4\xB8\xAD"
                                                          "b\x7F"),
                                                     '?')),
            u"a??b\x7F");
  // Replacement works on UTF-16 units, so one emoji yields two question marks.
  EXPECT_EQ(units(VEXOStringReplaceNonASCIICharsWith(utf8("x\xF0\x9F\x98\x80"), '?')), u"x??");
  // A replacement of 0 ends the string where it is written, so the "cd" behind it is lost.
  EXPECT_EQ(units(VEXOStringReplaceNonASCIICharsWith(utf8("ab\xC3\xA9"
                                                          "cd"),
                                                     0)),
            u"ab");
}

TEST(VEXOStringUtilText, RemoveDoubleQuotes) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Whole runs of quotes are stripped from both ends, not just one pair, and quotes inside the
  // text stay. A text made only of quotes becomes empty.
  const Case cases[] = {{"\"\"a\"\"", "a"},   {"\"", ""},         {"a\"b", "a\"b"},
                        {"\"a\"b\"", "a\"b"}, {"plain", "plain"}, {"\"\"\"\"", ""}};
  for (const Case& c : cases) {
    // The old content must be replaced in every row, including those with an empty result or
    // nothing to strip.
    VEXOString out = utf8("previous");
    EXPECT_EQ(RemoveDoubleQuotesAtStartAndEndOf(utf8(c.in), out), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(ascii(out), c.out) << c.in;
  }
}
