#include <vexobase/text/VEXOFloatUtil.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

struct ParseCase {
  const char* text;
  double value;
  int end; // offset of the first character not read
};

class VEXOFloatUtilTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(VEXOFloatUtilTable, ValueAndEnd) {
  const ParseCase& c = GetParam();
  char* end = nullptr;
  const double value = VEXOFloatUtil::vexostrtod(c.text, &end);
  EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  EXPECT_EQ(end - c.text, c.end) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, VEXOFloatUtilTable,
                         ::testing::Values(
                             // Plain numbers, with blanks in front and text behind.
                             ParseCase{"  -1.5e2xyz", -150.0, 8}, ParseCase{"1,5", 1.0, 1},
                             ParseCase{"-1234.56789012", -1234.56789012, 14}, ParseCase{"1.5E-07", 1.5e-07, 7},
                             ParseCase{" \t\n12", 12.0, 5}, ParseCase{"+7", 7.0, 2}, ParseCase{".5", 0.5, 2},
                             ParseCase{"-.25", -0.25, 4}, ParseCase{"5.", 5.0, 2}, ParseCase{"0.1", 0.1, 3},
                             ParseCase{"1e-5", 1e-5, 4}, ParseCase{"123456789012345", 123456789012345.0, 15},
                             // The Fortran exponent letters.
                             ParseCase{"1d3", 1000.0, 3}, ParseCase{"2.5D-1", 0.25, 6},
                             // Where the scan stops.
                             ParseCase{"1.2.3", 1.2, 3}, ParseCase{"1e5.3", 1e5, 3}, ParseCase{"1e+-5", 1.0, 3},
                             ParseCase{"1e5+", 1e5, 3}, ParseCase{"1ee5", 1.0, 2}, ParseCase{"1e", 1.0, 2},
                             ParseCase{"1e-", 1.0, 3}, ParseCase{"+-5", 0.0, 1}, ParseCase{".e5", 0.0, 1},
                             // Any punctuation in the sign's place after blanks is taken as a sign.
                             ParseCase{" ,5", 5.0, 3}, ParseCase{" #-5", 0.0, 2},
                             // Texts that are not numbers at all.
                             ParseCase{"", 0.0, 0}, ParseCase{"x1", 0.0, 0}, ParseCase{"e5", 0.0, 0},
                             ParseCase{",5", 0.0, 0}, ParseCase{"  x", 0.0, 2},
                             // Out of range: C strtod reads the text, with its own end.
                             ParseCase{"1e400", HUGE_VAL, 5}, ParseCase{"-1e400z", -HUGE_VAL, 6},
                             ParseCase{"1e-400", 0.0, 6}, ParseCase{"1d400", 1.0, 1},
                             ParseCase{"1e99999999999999999999999", HUGE_VAL, 25},
                             ParseCase{"0e99999999999999999999999", 0.0, 25},
                             // At the borders of the range.
                             ParseCase{"1e308", 1e308, 5}, ParseCase{"1.7976931348623157e308", DBL_MAX, 22},
                             ParseCase{"4.9406564584124654e-324", 4.9406564584124654e-324, 23},
                             // Twenty digits: the digits past 2^53 each scale by ten.
                             ParseCase{"99999999999999999999", 1e20, 20},
                             ParseCase{"12345678901234567890", 12345678901234567.0 * 1000.0, 20},
                             // A mantissa that lands on 2^53 itself scales by the digits after it.
                             ParseCase{"90071992547409925", 90071992547409920.0, 17},
                             ParseCase{"90071992547409930", 90071992547409920.0, 17}));

TEST(VEXOFloatUtil, NullTextLeavesEndAlone) {
  char sentinel = 0;
  char* end = &sentinel;
  EXPECT_EQ(VEXOFloatUtil::vexostrtod(nullptr, &end), 0.0);
  EXPECT_EQ(end, &sentinel);
  EXPECT_EQ(VEXOFloatUtil::vexostrtod("3.5", nullptr), 3.5);
}

TEST(VEXOFloatUtil, AtofAndSignOfZero) {
  EXPECT_EQ(VEXOFloatUtil::vexoatof(nullptr), 0.0);
  EXPECT_EQ(VEXOFloatUtil::vexoatof("2.5abc"), 2.5);
  EXPECT_TRUE(std::signbit(VEXOFloatUtil::vexoatof("-0")));
  EXPECT_FALSE(std::signbit(VEXOFloatUtil::vexoatof("0")));
}

TEST(VEXOFloatUtil, EdgesOfTheOwnComputation) {
  // Digit count plus exponent at +-308 is still computed from 5^e and a
  // binary shift, down into the subnormals: close to the correctly rounded
  // value, with the whole text read.
  for (const char* text : {"9.999e307", "99999e303", "17976931348623157e291", "1e-308", "2.2250738585072014e-308",
                           "1e-309", "12345e-312"}) {
    char* end = nullptr;
    const double value = VEXOFloatUtil::vexostrtod(text, &end);
    const double expected = std::strtod(text, nullptr);
    EXPECT_NEAR(value, expected, std::fabs(expected) * 1e-14) << text;
    EXPECT_EQ(*end, '\0') << text;
  }
}

// A long integer part with a written exponent gives the exact decimal value
// of the text, correctly rounded; the exponent does not mix with the digits
// that passed 2^53.
TEST(VEXOFloatUtil, WideIntegerWithExponentIsCorrectlyRounded) {
  for (const char* text : {"12345678901234567890e3", "12345678901234567890e-3", "-98765432109876543210e-25",
                           "123456789012345678901.5e3", "12345678901234567e5", "12345678901234567890e-",
                           "123456789012345678901234567890e-10", "18446744073709551616e-300"}) {
    char* end = nullptr;
    const double value = VEXOFloatUtil::vexostrtod(text, &end);
    std::string plain(text);
    if (plain.back() == '-')
      plain.pop_back();
    EXPECT_EQ(value, std::strtod(plain.c_str(), nullptr)) << text;
    EXPECT_EQ(*end, '\0') << text;
  }
  char* end = nullptr;
  EXPECT_EQ(VEXOFloatUtil::vexostrtod("12345678901234567890D2x", &end), 1.234567890123456789e21);
  EXPECT_EQ(*end, 'x');
}

TEST(VEXOFloatUtil, ThousandsOfDigits) {
  std::mt19937 rng(7);
  std::string digits = "7";
  for (int i = 0; i < 3000; ++i)
    digits += static_cast<char>('0' + rng() % 10);

  struct LongCase {
    std::string text;
    bool exact; // correctly rounded, or only within a few ulps
  };
  const LongCase cases[] = {
      {digits.substr(0, 300), false}, // the digits past 2^53 scale by ten
      {digits + "e-2990", true},      // long integer and exponent: exact value
      {"1" + std::string(3000, '0') + "e-3000", true},
      {"0." + digits, true}, // magnitude past 10^308 by digit count: strtod
      {"0." + std::string(3000, '0') + "1e3000", true},
      {"-" + digits.substr(0, 400) + "." + digits.substr(400) + "e-100", true},
  };
  for (const LongCase& c : cases) {
    char* end = nullptr;
    const double value = VEXOFloatUtil::vexostrtod(c.text.c_str(), &end);
    const double expected = std::strtod(c.text.c_str(), nullptr);
    ASSERT_TRUE(std::isfinite(expected));
    if (c.exact)
      EXPECT_EQ(value, expected) << c.text.substr(0, 40);
    else
      EXPECT_NEAR(value, expected, std::fabs(expected) * 4e-15) << c.text.substr(0, 40);
    EXPECT_EQ(end, c.text.c_str() + c.text.size()) << c.text.substr(0, 40);
  }
  EXPECT_EQ(VEXOFloatUtil::vexoatof(cases[2].text.c_str()), 1.0);
}

// Random decimals against the correctly rounded C reading: the same end
// always; the same value whenever the digits and the power of ten are exact
// in a double (or the exact path applies), otherwise within a few ulps.
TEST(VEXOFloatUtil, AgreesWithStrtodOnRandomDecimals) {
  std::mt19937_64 rng(2024);
  for (int iteration = 0; iteration < 200000; ++iteration) {
    std::string text;
    if (rng() % 2)
      text += rng() % 2 ? '-' : '+';
    const int integerDigits = 1 + static_cast<int>(rng() % 20);
    const int fractionDigits = static_cast<int>(rng() % 12);
    text += static_cast<char>('1' + rng() % 9);
    for (int i = 1; i < integerDigits; ++i)
      text += static_cast<char>('0' + rng() % 10);
    if (fractionDigits > 0)
      text += '.';
    for (int i = 0; i < fractionDigits; ++i)
      text += static_cast<char>('0' + rng() % 10);
    const bool withExponent = rng() % 4 != 0;
    const int exponent = withExponent ? static_cast<int>(rng() % 601) - 300 : 0;
    if (withExponent)
      text += (rng() % 2 ? "e" : "E") + std::to_string(exponent);
    text += " ;";

    char* end = nullptr;
    char* expectedEnd = nullptr;
    const double value = VEXOFloatUtil::vexostrtod(text.c_str(), &end);
    const double expected = std::strtod(text.c_str(), &expectedEnd);
    ASSERT_EQ(end, expectedEnd) << text;

    const int powerOfTen = exponent - fractionDigits;
    const bool exactInputs = integerDigits + fractionDigits <= 15 && std::abs(powerOfTen) <= 22;
    const bool exactPath = integerDigits >= 17 && withExponent;
    if (exactInputs || exactPath) {
      ASSERT_EQ(value, expected) << text;
    } else if (std::fabs(expected) > DBL_MIN && std::isfinite(expected)) {
      ASSERT_NEAR(value, expected, std::fabs(expected) * 4e-15) << text;
    }
  }
}

// Short decimals as exchange files write coordinates: up to 19 digits with
// leading zeros, a bare leading or trailing point, signs and an optional
// exponent. Whenever the digits are worth less than 2^53 and the power of
// ten is within 10^+-22, the value is exact before one correctly rounded
// step, so it equals the correctly rounded C reading bit for bit.
TEST(VEXOFloatUtil, AgreesWithStrtodOnShortDecimals) {
  std::mt19937_64 rng(77);
  for (int iteration = 0; iteration < 300000; ++iteration) {
    std::string text;
    switch (rng() % 3) {
    case 0:
      text += '-';
      break;
    case 1:
      text += '+';
      break;
    default:
      break;
    }
    const int integerDigits = static_cast<int>(rng() % 20);
    const int fractionDigits = static_cast<int>(rng() % (20 - integerDigits));
    if (integerDigits + fractionDigits == 0)
      continue;
    std::uint64_t digits = 0;
    for (int i = 0; i < integerDigits + fractionDigits; ++i) {
      if (i == integerDigits)
        text += '.';
      // Runs of zeros are as common as in "0.000125" or "1200.0".
      const int digit = rng() % 3 == 0 ? 0 : static_cast<int>(rng() % 10);
      text += static_cast<char>('0' + digit);
      digits = 10 * digits + static_cast<std::uint64_t>(digit);
    }
    if (integerDigits > 0 && fractionDigits == 0 && rng() % 2)
      text += '.';
    int exponent = 0;
    if (rng() % 3 == 0) {
      exponent = static_cast<int>(rng() % 31) - 15;
      text += "eEdD"[rng() % 4];
      text += std::to_string(exponent);
    }
    text += ',';

    // C strtod reads no D exponent: it gets the same number with an E.
    std::string cText = text;
    for (char& c : cText)
      if (c == 'd' || c == 'D')
        c = 'e';
    char* end = nullptr;
    char* expectedEnd = nullptr;
    const double value = VEXOFloatUtil::vexostrtod(text.c_str(), &end);
    const double expected = std::strtod(cText.c_str(), &expectedEnd);
    ASSERT_EQ(end - text.c_str(), expectedEnd - cText.c_str()) << text;
    if (digits < (std::uint64_t{1} << 53) && std::abs(exponent - fractionDigits) <= 22) {
      std::uint64_t bits = 0, expectedBits = 0;
      std::memcpy(&bits, &value, sizeof bits);
      std::memcpy(&expectedBits, &expected, sizeof expectedBits);
      ASSERT_EQ(bits, expectedBits) << text;
    }
  }
}

TEST(VEXOFloatUtil, IgnoresTheNumericLocale) {
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  const std::string previous = saved ? saved : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma (de_DE.UTF-8 or fr_FR.UTF-8; scripts/setup makes de_DE.UTF-8)";

  EXPECT_EQ(VEXOFloatUtil::vexoatof("1.5"), 1.5);
  // Out of the own range the "C" reading of strtod applies, point included.
  const std::string leadingZeros = std::string(400, '0') + "1.5";
  char* end = nullptr;
  EXPECT_EQ(VEXOFloatUtil::vexostrtod(leadingZeros.c_str(), &end), 1.5);
  EXPECT_EQ(end, leadingZeros.c_str() + leadingZeros.size());
  std::setlocale(LC_NUMERIC, previous.c_str());
}

} // namespace
