/*
 * Pins down how Gk_StringParser checks, converts and copies text. The isInteger, isUnsignedInteger
 * and isReal checks judge the whole rest from a position, while intValue, uIntValue and realValue
 * take what they can from the front and remember where they stopped. That stop position feeds the
 * spill check, which throws when text is left over and an abort request is pending. The request is
 * shared state in Gk_ErrMgr, so each test that sets it ends with a throw that takes it.
 */
#include <vexobase/text/Gk_StringParser.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/core/VEXOException.h>

namespace {

// Exposes the protected hooks.
class Parser : public Gk_StringParser {
public:
  using Gk_StringParser::firstChar;
  using Gk_StringParser::Gk_StringParser;
  using Gk_StringParser::testSpill;
};

// The whole text has to fit, so a blank on either side fails. A sign rules out the unsigned form
// even when it is "+", and the hex prefix takes only a small "x", while the digits behind it may
// be of either case.
TEST(Gk_StringParser, RecognisesIntegers) {
  struct Case {
    const char* text;
    bool integer;
    bool unsignedInteger;
  };
  const Case cases[] = {
      {"-12", true, false},   {"+7", true, false},   {"0x1F", true, true},  {"-0x1f", true, false},
      {"007", true, true},    {"12", true, true},    {"1.0", false, false}, {"12 ", false, false},
      {"", false, false},     {"-", false, false},   {"0x", false, false},  {"0xG", false, false},
      {"0X1F", false, false}, {"1e5", false, false}, {"--1", false, false}, {" 1", false, false},
  };
  for (const Case& c : cases) {
    Gk_StringParser parser(c.text);
    EXPECT_EQ(parser.isInteger(0), c.integer) << c.text;
    EXPECT_EQ(parser.isUnsignedInteger(0), c.unsignedInteger) << c.text;
  }
}

// One digit on either side of the point is enough, but a lone "." is not. An exponent needs digits
// of its own and takes no point.
TEST(Gk_StringParser, RecognisesReals) {
  struct Case {
    const char* text;
    bool real;
  };
  const Case cases[] = {
      {"1.", true},     {".5", true},     {"-2.5E+3", true}, {"1e5", true},   {"12", true}, {"+0.0e-0", true},
      {".", false},     {"1.5.2", false}, {"e5", false},     {"1,5", false},  {"", false},  {"1e", false},
      {"1e5.0", false}, {"-", false},     {"-.e1", false},   {"1.5 ", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Gk_StringParser(c.text).isReal(0), c.real) << c.text;
}

TEST(Gk_StringParser, ChecksStartFromAPosition) {
  // Index 3 is the "-", index 4 the "1", and index 6 the end of the six characters.
  Gk_StringParser parser("id=-12");
  EXPECT_FALSE(parser.isInteger(0));
  EXPECT_TRUE(parser.isInteger(3));
  EXPECT_TRUE(parser.isUnsignedInteger(4));
  EXPECT_TRUE(parser.isReal(3));
  // The end of the text is an empty rest; beyond it there is nothing.
  EXPECT_FALSE(parser.isInteger(6));
  EXPECT_FALSE(parser.isInteger(7));
  EXPECT_FALSE(parser.isReal(-1));
  EXPECT_EQ(parser.countDigits(100), 0);
}

TEST(Gk_StringParser, CountsDigitRuns) {
  Gk_StringParser parser("12ab9f-");
  EXPECT_EQ(parser.countDigits(0), 2);
  // Hex digits run on through "12ab9f" and stop at the "-", which gives 6 from index 0 and 4 from
  // index 2.
  EXPECT_EQ(parser.countHexDigits(0), 6);
  EXPECT_EQ(parser.countHexDigits(2), 4);
  EXPECT_EQ(parser.countDigits(2), 0);
  EXPECT_EQ(parser.countDigits(7), 0);
}

TEST(Gk_StringParser, ConvertsValues) {
  // The prefix picks the base: a leading 0 means octal, so "010" is 8.
  EXPECT_EQ(Gk_StringParser("010").intValue(), 8);
  EXPECT_EQ(Gk_StringParser("0x10").intValue(), 16);
  EXPECT_EQ(Gk_StringParser("-42").intValue(), -42);
  EXPECT_EQ(Gk_StringParser("99999999999").intValue(), INT_MAX);
  EXPECT_EQ(Gk_StringParser("-99999999999").intValue(), INT_MIN);
  EXPECT_EQ(Gk_StringParser("0xFFFFFFFF").uIntValue(), 0xFFFFFFFFu);
  EXPECT_EQ(Gk_StringParser("4294967296").uIntValue(), 0xFFFFFFFFu);
  EXPECT_EQ(Gk_StringParser("-1").uIntValue(), 0xFFFFFFFFu);
  EXPECT_EQ(Gk_StringParser("-2").uIntValue(), 0xFFFFFFFEu);
  // The magnitude 4294967296 no longer fits 32 bits, so it saturates and the sign is not applied;
  // "-2" fits and becomes 2^32 - 2.
  EXPECT_EQ(Gk_StringParser("-4294967296").uIntValue(), 0xFFFFFFFFu);
  EXPECT_DOUBLE_EQ(Gk_StringParser("-2.5E+3").realValue(), -2500.0);
  // The expected 1.7 equals 1.5 + .2, although isReal rejects this same text.
  EXPECT_DOUBLE_EQ(Gk_StringParser("1.5.2").realValue(), 1.7);
  EXPECT_DOUBLE_EQ(Gk_StringParser("abc").realValue(), 0.0);
}

// Both unsigned readers follow strtoul with a 32-bit unsigned long: a "-"
// negates the magnitude in 32 bits, and a magnitude above 32 bits saturates.
TEST(Gk_StringParser, UnsignedReadersShareOneRuleForDecimalText) {
  struct Case {
    const char* text;
    unsigned int value;
  };
  // For "-2147483649" the result is 4294967296 - 2147483649 = 2147483647. Leading blanks are
  // skipped, and text without digits gives 0.
  const Case cases[] = {
      {"0", 0u},
      {"42", 42u},
      {" +7", 7u},
      {"12abc", 12u},
      {"", 0u},
      {"x", 0u},
      {"-0", 0u},
      {"-1", 4294967295u},
      {"-5", 4294967291u},
      {"-2147483648", 2147483648u},
      {"-2147483649", 2147483647u},
      {"-4294967295", 1u},
      {"-4294967296", 4294967295u},
      {"4294967295", 4294967295u},
      {"4294967296", 4294967295u},
      {"99999999999999999999", 4294967295u},
      {"-99999999999999999999", 4294967295u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Gk_StringParser(c.text).uIntValue(), c.value) << c.text;
    EXPECT_EQ(Gk_ROString(c.text).uIntValue(), c.value) << c.text;
  }
}

TEST(Gk_StringParser, BuildsFromEveryTextForm) {
  const unsigned short wide[] = {'4', '2', 0};
  EXPECT_TRUE(Gk_StringParser(VEXOString(wide)).isString("42"));
  EXPECT_TRUE(Gk_StringParser(Gk_String("42")).isString("42"));

  // Raw bytes without a terminator are still read inside the text.
  EXPECT_EQ(Gk_StringParser(Gk_String("421", 2)).intValue(), 42);

  // The last byte of a buffer above one byte becomes the terminator.
  char buffer[] = {'1', '2', '3', '4'};
  // Of the 4 bytes given, the last is replaced, which leaves "123". A size of 1 keeps its only
  // byte, as the next call shows.
  Parser parser(buffer, 4);
  EXPECT_TRUE(parser.isString("123"));
  // The terminator goes into the parser's own copy, so the caller's byte must survive.
  EXPECT_EQ(buffer[3], '4');
  parser.initialize(buffer, 1);
  EXPECT_TRUE(parser.isString("1"));
  parser.initialize(buffer, 0);
  EXPECT_TRUE(parser.isString(""));
  parser.initialize(Gk_String("7"));
  EXPECT_EQ(parser.firstChar(), '7');
  parser.initialize(VEXOString("8.5"));
  EXPECT_DOUBLE_EQ(parser.realValue(), 8.5);
  parser.initialize("9");
  EXPECT_EQ(parser.uIntValue(), 9u);

  // Clearing leaves an empty text that can still be read, not a null one, so every reader below
  // has a defined answer.
  parser.clear();
  EXPECT_TRUE(parser.isString(""));
  EXPECT_FALSE(parser.isString(nullptr));
  EXPECT_EQ(parser.firstChar(), '\0');
  EXPECT_FALSE(parser.isReal(0));
  EXPECT_EQ(parser.intValue(), 0);
}

TEST(Gk_StringParser, CopiesAreIndependent) {
  Parser original("5x");
  // This conversion has to come before the copy: it sets the stop position at the "x" that the
  // copies take over.
  EXPECT_EQ(original.intValue(), 5);
  Parser copy(original);
  Parser assigned("0");
  assigned = copy;
  original.initialize("1");
  EXPECT_TRUE(copy.isString("5x"));
  EXPECT_TRUE(assigned.isString("5x"));
  // The copy's stop position is in its own text: the check sees the "x".
  Gk_ErrMgr::setAbort();
  EXPECT_THROW(assigned.testSpill(), VEXOAbortException);
}

TEST(Gk_StringParser, UnconvertedRestIsACancellationPoint) {
  Gk_ErrMgr::setAbort();
  Gk_StringParser whole("12");
  // Nothing is left after "12", so the pending request is not looked at and stays set.
  EXPECT_EQ(whole.intValue(), 12);
  EXPECT_TRUE(Gk_ErrMgr::shouldAbort());

  Gk_StringParser partial("12;");
  // The ";" is left over, so the request is thrown here, and throwing also clears it. That is why
  // it is set anew before each later throw.
  EXPECT_THROW(partial.intValue(), VEXOAbortException);
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
  // Without a pending request the value comes back whatever remains.
  EXPECT_EQ(partial.intValue(), 12);
  EXPECT_DOUBLE_EQ(partial.realValue(), 12.0);

  Gk_ErrMgr::setAbort();
  EXPECT_THROW(Gk_StringParser("1.5.2x").realValue(), VEXOAbortException);
  Gk_ErrMgr::setAbort();
  EXPECT_THROW(Gk_StringParser("7 ").uIntValue(), VEXOAbortException);
}

TEST(Gk_StringParser, SpillCheckWithoutConversionDoesNothing) {
  Gk_ErrMgr::setAbort();
  Parser parser("abc");
  // No conversion has run, so there is no stop position to check, even though "abc" is unread.
  parser.testSpill();
  EXPECT_TRUE(Gk_ErrMgr::shouldAbort());
  // Takes the request that is still pending, which would otherwise reach whatever test runs next.
  EXPECT_THROW(Gk_ErrMgr::checkAbort(), VEXOAbortException);
}

} // namespace
