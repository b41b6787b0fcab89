#include <vexobase/text/VEXODoubleText.h>

#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kDoubleFormat = "%#.15G";
constexpr int kDoubleDigits = 15;
constexpr const char* kExponentPattern = "E";

// Whether "%#.15G" writes no digit after the point, so that the trimming has
// none to keep. In fixed form that is when all 15 digits stand before the
// point ("123456789012345."). glibc also writes "1.E+15" for the values from
// 999999999999999.5 up to 1E+15: it settles on the fixed form's count of
// zero digits after the point before rounding carries the text into
// exponent form.
bool pointStandsAlone(const char* text, const char* exponent, const char* end, double value) {
  if (exponent != end)
    return std::fabs(value) >= 1e14 && std::fabs(value) < 1e15;
  return exponent - text - (text[0] == '-' ? 1 : 0) == kDoubleDigits;
}

// "%#.15G" with its trailing zeros trimmed, written without printf, which
// costs several times more. to_chars in general form with 15 digits rounds
// exactly as printf does and makes the same choice between fixed and
// exponent form; it only leaves out what '#' keeps (the point and the zeros
// after the last significant digit) and writes its letters in lower case.
// Of the zeros that '#' keeps, the trimming leaves one after the point, or
// none when printf writes no digit after it. Returns 0 when the locale's
// decimal point is not ".": that text is printf's.
std::size_t printWithoutPrintf(char (&buffer)[128], double value) {
  const char* const radix = nl_langinfo(RADIXCHAR);
  if (radix[0] != '.' || radix[1] != '\0')
    return 0;
  // The longest text, "-2.22507385850720e-308", leaves room for ".0".
  char* end =
      std::to_chars(buffer, buffer + sizeof buffer - 3, value, std::chars_format::general, kDoubleDigits).ptr;
  if (!std::isfinite(value)) {
    // "inf", "nan" as printf's "INF", "NAN", the sign kept.
    for (char* c = buffer; c != end; ++c)
      if (*c >= 'a' && *c <= 'z')
        *c = static_cast<char>(*c - 'a' + 'A');
  } else {
    char* exponent = std::find(buffer, end, 'e');
    if (std::find(buffer, exponent, '.') == exponent) {
      const int added = pointStandsAlone(buffer, exponent, end, value) ? 1 : 2;
      std::memmove(exponent + added, exponent, static_cast<std::size_t>(end - exponent));
      exponent[0] = '.';
      if (added == 2)
        exponent[1] = '0';
      exponent += added;
      end += added;
    }
    if (exponent != end)
      *exponent = 'E';
  }
  *end = '\0';
  return static_cast<std::size_t>(end - buffer);
}

} // namespace

std::size_t VEXOPrintDefaultDouble(char (&text)[128], double value) {
  const std::size_t length = printWithoutPrintf(text, value);
  if (length != 0)
    return length;
  const int printed = std::snprintf(text, sizeof text, kDoubleFormat, value);
  if (printed < 0) {
    text[0] = '\0';
    return 0;
  }
  return VEXOKeepDecimalAndOneZero(text, std::min(static_cast<std::size_t>(printed), sizeof text - 1),
                                   kExponentPattern);
}

std::size_t VEXOKeepDecimalAndOneZero(char* text, std::size_t length, const char* pattern) {
  if (pattern == nullptr)
    return length;
  const std::size_t mantissa = VEXOMantissaLength(text, length, pattern);
  const std::size_t kept = VEXOTrimFractionZeros(text, mantissa);
  const std::size_t trimmed = kept + (length - mantissa);
  if (kept == mantissa || trimmed < 1 || trimmed > 127)
    return length;
  std::memmove(text + kept, text + mantissa, length - mantissa + 1);
  return trimmed;
}

std::size_t VEXOMantissaLength(const char* text, std::size_t length, const char* pattern) {
  const std::size_t exponent = std::string_view(text, length).find(pattern);
  return exponent != std::string_view::npos ? exponent : length;
}

std::size_t VEXOTrimFractionZeros(const char* mantissa, std::size_t length) {
  // The radix of the current C locale, the one printf has just used
  // (nl_langinfo reads the calling thread's locale without the static
  // buffer of localeconv).
  const std::string_view radix = nl_langinfo(RADIXCHAR);
  const std::size_t point =
      radix.empty() ? std::string_view::npos : std::string_view(mantissa, length).find(radix);
  if (point == std::string_view::npos)
    return length;
  // Only the fraction's own digits are trimmed: when something other than
  // digits follows them (the exponent of a lowercase format, which the
  // pattern does not split off), the zeros at the end are not the fraction's.
  const std::size_t fraction = point + radix.size();
  std::size_t digitsEnd = fraction;
  while (digitsEnd < length && std::isdigit(static_cast<unsigned char>(mantissa[digitsEnd])))
    ++digitsEnd;
  if (digitsEnd != length)
    return length;
  // One digit always stays after the point.
  const std::size_t keep = fraction + 1;
  while (length > keep && mantissa[length - 1] == '0')
    --length;
  return length;
}
