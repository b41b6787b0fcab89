// vexostrtod on arbitrary bytes: the end stays inside the text, and plain
// decimals agree with the "C" locale's strtod: exactly where the digits and
// the power of ten are exact in a double, within a few ulps elsewhere in
// the normal range.
#include <vexobase/text/VEXOFloatUtil.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

struct PlainDecimal {
  bool plain = false;
  int digits = 0;      // mantissa digits
  long powerOfTen = 0; // exponent minus fraction digits
};

// -?[0-9]+(\.[0-9]*)?([eE][+-]?[0-9]{1,4})? over the whole text.
PlainDecimal classify(const char* p) {
  PlainDecimal d;
  if (*p == '-')
    ++p;
  int fraction = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    ++d.digits;
  if (d.digits == 0)
    return d;
  if (*p == '.')
    for (++p; *p >= '0' && *p <= '9'; ++p)
      ++d.digits, ++fraction;
  long exponent = 0;
  if (*p == 'e' || *p == 'E') {
    ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
      ++p;
    int n = 0;
    for (; *p >= '0' && *p <= '9' && n < 5; ++p, ++n)
      exponent = 10 * exponent + (*p - '0');
    if (n == 0 || n > 4)
      return d;
    if (negative)
      exponent = -exponent;
  }
  d.plain = *p == '\0';
  d.powerOfTen = exponent - fraction;
  return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  std::string text(reinterpret_cast<const char*>(data), size);
  const char* begin = text.c_str();
  const std::size_t length = std::strlen(begin);

  char* end = nullptr;
  const double value = VEXOFloatUtil::vexostrtod(begin, &end);
  if (end < begin || end > begin + length)
    std::abort();
  if (VEXOFloatUtil::vexoatof(begin) != value && !std::isnan(value))
    std::abort();

  const PlainDecimal decimal = classify(begin);
  if (!decimal.plain)
    return 0;
  char* expectedEnd = nullptr;
  const double expected = strtod_l(begin, &expectedEnd, c);
  if (end != expectedEnd)
    std::abort();
  const bool exact = decimal.digits <= 15 && std::labs(decimal.powerOfTen) <= 22;
  if (exact && value != expected)
    std::abort();
  const double magnitude = std::fabs(expected);
  if (magnitude >= DBL_MIN && magnitude <= DBL_MAX && std::fabs(value - expected) > magnitude * 4e-15)
    std::abort();
  return 0;
}
