#include <vexobase/text/VEXOFloatUtil.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>

namespace {

// 2^53: below it every integer is a double, so the mantissa gathers digits
// exactly until it passes this limit.
constexpr std::uint64_t kExactLimit = 9007199254740992;

// Exponent digits beyond this value cannot change the outcome (the number is
// far outside the range of a double either way), and stopping there keeps
// the arithmetic from overflowing on absurdly long exponents.
constexpr std::int64_t kExponentCap = 1000000000000000;

// Enough significant digits to round any decimal correctly: a double's
// rounding boundaries have at most 767 significant digits, so 800 digits and
// one sticky digit for whatever non-zero digits were cut decide every case.
constexpr int kSignificantDigits = 800;

// The numbers of exchange files are ASCII; the byte classes are those of the
// "C" locale whatever locale the process runs in.
inline bool isSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool isDigit(unsigned char c) { return static_cast<unsigned>(c - '0') < 10u; }
inline bool isPunct(unsigned char c) {
  return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}
inline bool isExponentLetter(unsigned char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// 5^n by repeated squaring.
double powerOfFive(std::int64_t n) {
  double result = 1.0;
  double base = 5.0;
  while (n > 0) {
    if (n & 1)
      result *= base;
    base *= base;
    n >>= 1;
  }
  return result;
}

// 10^0 to 10^22: every one of them is exact in a double.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kExactPowerLimit = 22;

// mantissa x 10^e as mantissa x 5^e x 2^e: the power of five carries the
// only rounding, the binary scaling is exact unless the result is subnormal.
// While 10^e itself is exact the two differ only by the exact factor 2^e,
// so one multiplication or division by 10^e rounds to the same double.
double scaleByPowerOfTen(double mantissa, std::int64_t e) {
  if (e >= 0 && e <= kExactPowerLimit)
    return mantissa * kExactPowersOfTen[e];
  if (e < 0 && e >= -kExactPowerLimit)
    return mantissa / kExactPowersOfTen[-e];
  // Far below the smallest subnormal every mantissa gives 0; the clamp keeps
  // the shift count an int.
  if (e < -100000)
    e = -100000;
  const double scaled = e >= 0 ? mantissa * powerOfFive(e) : mantissa / powerOfFive(-e);
  return std::ldexp(scaled, static_cast<int>(e));
}

// The "C" locale object, made once: it gives C strtod's reading of a number
// whatever locale the process has chosen.
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

double strtodC(const char* text, char** end) { return strtod_l(text, end, cLocale()); }

// The exact decimal value, correctly rounded, of the mantissa at p (digits
// and at most one point, ended by an exponent letter: E, e, D or d) times
// 10 to the exponent given. The digits are copied to a bounded buffer in the
// form strtod reads: significant digits, then the exponent that places them.
double exactDecimalValue(const unsigned char* p, int exponentSign, std::int64_t exponentValue) {
  char buffer[kSignificantDigits + 32];
  int kept = 0;
  bool cutNonZero = false;
  bool point = false;
  std::int64_t exponent = 0;
  for (; !isExponentLetter(*p); ++p) {
    const unsigned char c = *p;
    if (c == '.') {
      point = true;
      continue;
    }
    if (kept == 0 && c == '0') {
      // Leading zeros: before the point they are nothing, after it each one
      // moves the first significant digit one place down.
      if (point)
        --exponent;
      continue;
    }
    if (kept < kSignificantDigits) {
      buffer[kept++] = static_cast<char>(c);
      if (point)
        --exponent;
    } else {
      cutNonZero |= c != '0';
      if (!point)
        ++exponent;
    }
  }
  if (kept == 0)
    return 0.0;
  if (cutNonZero) {
    buffer[kept++] = '1';
    --exponent;
  }
  exponent += exponentSign * exponentValue;
  // Beyond 10^+-100000 the outcome is overflow or zero for any 801 digits.
  if (exponent > 100000)
    exponent = 100000;
  if (exponent < -100000)
    exponent = -100000;

  char* q = buffer + kept;
  *q++ = 'e';
  if (exponent < 0) {
    *q++ = '-';
    exponent = -exponent;
  }
  char digits[8];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + exponent % 10);
    exponent /= 10;
  } while (exponent != 0);
  while (n > 0)
    *q++ = digits[--n];
  *q = '\0';
  return strtodC(buffer, nullptr);
}

// checkSign, inline for the parser.
inline int signAt(const unsigned char* p) {
  if (!p || *p == '+')
    return 1;
  return *p == '-' ? -1 : 0;
}

// The digits of a mantissa (integer digits, at most one point, fraction
// digits) as the parser gathers them.
struct Mantissa {
  double value = 0.0;
  std::int64_t digitCount = 0;    // digits that count towards the magnitude
  std::int64_t fractionShift = 0; // minus the fraction digits gathered in the value
  std::int64_t scaleDigits = 0;   // integer digits past 2^53 that only scale by ten
  bool digitSeen = false;
  bool wideInteger = false; // the integer digits are worth more than 2^53
};

// Most numbers have at most 19 digits in all (no overflow of 64 bits) and
// are worth less than 2^53: every digit then goes into the value exactly, as
// readMantissa would put it there, without its tests per digit. False, with
// p unchanged, for any other mantissa.
inline bool readShortMantissa(const unsigned char*& p, Mantissa& m) {
  const unsigned char* q = p;
  std::uint64_t value = 0;
  int integerDigits = 0;
  for (; isDigit(*q) && integerDigits < 19; ++q, ++integerDigits)
    value = 10 * value + (*q - '0');
  int fractionDigits = 0;
  if (*q == '.') {
    for (++q; isDigit(*q) && integerDigits + fractionDigits < 19; ++q, ++fractionDigits)
      value = 10 * value + (*q - '0');
  }
  if (isDigit(*q) || value >= kExactLimit)
    return false;
  p = q;
  m.value = static_cast<double>(value);
  m.digitCount = integerDigits + fractionDigits;
  m.fractionShift = -fractionDigits;
  m.digitSeen = m.digitCount > 0;
  return true;
}

// The mantissa gathers digits exactly in an integer while it is below
// 2^53. The digit that takes it to 2^53 or beyond is added as the double
// arithmetic 10 x M + digit would add it (two roundings), and from then on
// the mantissa takes no more digits.
void readMantissa(const unsigned char*& p, Mantissa& m) {
  std::uint64_t gathered = 0;
  bool full = false;
  bool past = false; // the digits gathered are worth more than 2^53
  auto gather = [&](unsigned digit) {
    const std::uint64_t next = 10 * gathered + digit;
    if (next < kExactLimit) {
      gathered = next;
    } else {
      m.value = static_cast<double>(10 * gathered) + digit;
      full = true;
      past = next > kExactLimit;
    }
  };
  for (; isDigit(*p); ++p) {
    m.digitSeen = true;
    // Once the mantissa is full an integer digit scales by ten; at 2^53
    // itself too, or it would be lost.
    if (full) {
      ++m.scaleDigits;
    } else {
      ++m.digitCount;
      gather(*p - '0');
    }
  }
  m.wideInteger = m.scaleDigits > 0 || past;
  if (*p == '.') {
    // Fraction digits past a full mantissa are dropped.
    for (++p; isDigit(*p); ++p) {
      m.digitSeen = true;
      ++m.digitCount;
      if (!full) {
        gather(*p - '0');
        --m.fractionShift;
      }
    }
  }
  if (!full)
    m.value = static_cast<double>(gathered);
}

} // namespace

int VEXOFloatUtil::checkSign(unsigned char* p) { return signAt(p); }

namespace {

// vexostrtod for every text.
__attribute__((noinline)) double parseDecimal(const char* text, char** end) {
  if (!text)
    return 0.0;
  if (end)
    *end = const_cast<char*>(text);

  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  if (!(isSpace(*p) || isDigit(*p) || *p == '+' || *p == '-' || *p == '.'))
    return 0.0;
  while (isSpace(*p))
    ++p;

  // Any punctuation in the sign's place is read as a sign; only "-" makes
  // the number negative, and a "." stays to be read as the point.
  int sign = 1;
  if (isPunct(*p)) {
    sign = signAt(p) < 0 ? -1 : 1;
    if (*p != '.')
      ++p;
  }
  const unsigned char* const mantissaStart = p;

  Mantissa m;
  if (!readShortMantissa(p, m))
    readMantissa(p, m);

  std::int64_t exponentValue = 0;
  int exponentSign = 1;
  bool exponentWritten = false; // a sign or a digit follows the exponent letter
  if (m.digitSeen && isExponentLetter(*p)) {
    ++p;
    if (*p == '+' || *p == '-') {
      exponentWritten = true;
      exponentSign = signAt(p);
      ++p;
    }
    for (; isDigit(*p); ++p) {
      exponentWritten = true;
      if (exponentValue < kExponentCap)
        exponentValue = 10 * exponentValue + (*p - '0');
    }
  }
  if (end)
    *end = reinterpret_cast<char*>(const_cast<unsigned char*>(p));

  // The scaling digits and the exponent count apart, so the range test sees
  // the true magnitude. An integer part past 2^53 with a written exponent is
  // computed from the decimal text itself, rounded once.
  const std::int64_t e = exponentSign * exponentValue + m.scaleDigits + m.fractionShift;
  if (m.digitCount + e < -308 || m.digitCount + e > 308)
    return strtodC(text, end);
  if (m.wideInteger && exponentWritten)
    return sign * exactDecimalValue(mantissaStart, exponentSign, exponentValue);
  return sign * scaleByPowerOfTen(m.value, e);
}

} // namespace

// The common form, [+-]digits[.digits][exponent] with a short mantissa
// and a power of ten within 10^+-22, is read here with nothing to save on
// entry; every other text goes to parseDecimal, which reads any text and
// gives these the same value and end.
double VEXOFloatUtil::vexostrtod(const char* text, char** end) {
  if (!text)
    return 0.0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  const bool negative = *p == '-';
  p += negative || *p == '+';
  Mantissa m;
  if (!readShortMantissa(p, m) || !m.digitSeen)
    return parseDecimal(text, end);
  std::int64_t e = m.fractionShift;
  if (isExponentLetter(*p)) {
    const unsigned char* q = p + 1;
    const bool negativeExponent = *q == '-';
    q += negativeExponent || *q == '+';
    if (!isDigit(q[0]) || (isDigit(q[1]) && isDigit(q[2])))
      return parseDecimal(text, end);
    int exponent = q[0] - '0';
    ++q;
    if (isDigit(*q))
      exponent = 10 * exponent + (*q++ - '0');
    e += negativeExponent ? -exponent : exponent;
    p = q;
  }
  if (e < -kExactPowerLimit || e > kExactPowerLimit)
    return parseDecimal(text, end);
  if (end)
    *end = reinterpret_cast<char*>(const_cast<unsigned char*>(p));
  const double value = e >= 0 ? m.value * kExactPowersOfTen[e] : m.value / kExactPowersOfTen[-e];
  return negative ? -value : value;
}

double VEXOFloatUtil::vexoatof(const char* text) { return text ? vexostrtod(text, nullptr) : 0.0; }
