// The VEXOStringTo... parsers and VEXOValue's conversions against a plain
// model: the text goes to US-ASCII with every character outside ASCII (an
// invisible one, a lone surrogate, a pair) as the one substitution byte
// 0x1A, and is then read digit by digit as C atoi, strtoll, strtoull and
// atof read it in the "C" locale, or compared with the six boolean words.
// Values built from a double or an int give the model's answers too, and a
// failed conversion leaves its output as it was.

#include <cmath>
#include <cstdio>
#include <string>

#include <vexobase/text/VEXOStringUtil.h>
#include <vexobase/values/VEXOValue.h>

#include "FuzzSupport.h"

namespace {

// Digits, signs, points, exponents, blanks, the letters of the boolean
// words; characters outside ASCII that look like or hide in numbers.
const char16_t kUnits[] = {
    '0',    '1',    '7',    '9',    '+',    '-',    '.',    'e',    'E',    ' ',    '\t',   'x',
    'y',    'Y',    's',    'S',    't',    'T',    'r',    'u',    'o',    'O',    'n',    'N',
    'f',    'F',    'a',    'l',    'L',    'i',    'I',    0x00AD, 0x200B, 0xFEFF, 0x2060, 0x00E9,
    0x0660, 0xFF11, 0x00A0, 0x2009, 0xD835, 0xDFCE, 0xD800, 0xDC00, 0x1680, 0x180E, 0x034F, 0xFFFD,
};
constexpr std::size_t kUnitCount = sizeof(kUnits) / sizeof(kUnits[0]);

std::string modelAscii(const std::u16string& units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    // A surrogate pair is one character.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
      ++i;
    out.push_back('\x1A');
  }
  return out;
}

bool modelIsZero(const std::string& t) {
  if (t.empty())
    return false;
  int points = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    const bool partStart = i == 0 || t[i - 1] == 'E' || t[i - 1] == 'e';
    const bool last = i + 1 == t.size();
    if (c == '0')
      continue;
    if (c == '+' || c == '-') {
      if (!partStart || last)
        return false;
    } else if (c == 'E' || c == 'e') {
      if (last || (t[i + 1] != '+' && t[i + 1] != '-' && t[i + 1] != '0'))
        return false;
      points = 0;
    } else if (c == '.') {
      if (++points > 1)
        return false;
    } else {
      return false;
    }
  }
  return true;
}

// 1 true, 0 false, -1 not a boolean word.
int modelBool(const std::string& t) {
  std::string lower;
  for (const char c : t)
    lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  if (lower == "yes" || lower == "true" || lower == "on")
    return 1;
  if (lower == "no" || lower == "false" || lower == "off")
    return 0;
  return -1;
}

bool sameDouble(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void checkText(const std::u16string& units) {
  const VEXOString text = toString(units);
  const std::string ascii = modelAscii(units);
  const bool startsWithZero = !ascii.empty() && ascii[0] == '0';

  const CInteger decimal = readCInteger(ascii, 10);
  const int asInt = static_cast<int>(decimal.clamped(INT_MIN, INT_MAX));
  const bool intOk = asInt != 0 || startsWithZero;
  int i = 12345;
  require(VEXOStringToInteger(text, i).IsSuccess() == intOk);
  require(i == (intOk ? asInt : 12345));

  const std::int64_t asLong = static_cast<std::int64_t>(decimal.clamped(INT64_MIN, INT64_MAX));
  std::int64_t ll = 12345;
  require(VEXOStringToLongLong(text, ll).IsSuccess() == (asLong != 0 || startsWithZero));
  require(ll == (asLong != 0 || startsWithZero ? asLong : 12345));

  std::uint64_t ull = 12345;
  require(VEXOStringToULongLong(text, ull).IsSuccess());
  const std::uint64_t magnitude =
      decimal.magnitude > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(decimal.magnitude);
  require(ull == (decimal.magnitude > UINT64_MAX ? UINT64_MAX : decimal.negative ? 0 - magnitude : magnitude));

  const double asDouble = std::strtod(ascii.c_str(), nullptr);
  const bool doubleOk = asDouble != 0.0 || modelIsZero(ascii);
  double d = 99.5;
  require(VEXOStringToDouble(text, d).IsSuccess() == doubleOk);
  require(sameDouble(d, doubleOk ? asDouble : 99.5));

  const int word = modelBool(ascii);
  for (const bool preset : {false, true}) {
    bool b = preset;
    require(VEXOStringToBool(text, b).IsSuccess() == (word >= 0));
    require(b == (word >= 0 ? word == 1 : preset));
  }

  // A string value reads a boolean word first, then a number.
  const VEXOValue value(text);
  i = 12345;
  const bool valueIntOk = word >= 0 || intOk;
  require(value.GetValue(i).IsSuccess() == valueIntOk);
  require(i == (word >= 0 ? word : intOk ? asInt : 12345));
  d = 99.5;
  require(value.GetValue(d).IsSuccess() == (word >= 0 || doubleOk));
  require(sameDouble(d, word >= 0 ? word : doubleOk ? asDouble : 99.5));
  bool b = false;
  require(value.GetValue(b).IsSuccess() == valueIntOk);
  require(b == (word >= 0 ? word == 1 : intOk && asInt != 0));
  VEXOString out;
  require(value.GetValue(out).IsSuccess() && unitsOf(out) == unitsOf(text));
}

void checkDouble(double x) {
  const VEXOValue value(x);
  int i = 12345;
  const double t = std::trunc(x);
  const bool inRange = t >= INT_MIN && t <= INT_MAX;
  require(value.GetValue(i).IsSuccess() == inRange);
  require(i == (inRange ? static_cast<int>(t) : 12345));
  bool b = false;
  require(value.GetValue(b).IsSuccess() && b == (x != 0.0));
  double d = 0;
  require(value.GetValue(d).IsSuccess() && sameDouble(d, x));
  VEXOString text;
  require(value.GetValue(text).IsSuccess() && text.equals(VEXOStringFromDouble(x)));
  require((value == VEXOValue(x)) == !std::isnan(x));
}

void checkInt(int n) {
  const VEXOValue value(n);
  double d = 0;
  require(value.GetValue(d).IsSuccess() && d == n);
  bool b = false;
  require(value.GetValue(b).IsSuccess() && b == (n != 0));
  VEXOString text;
  require(value.GetValue(text).IsSuccess());
  const std::string printed = std::to_string(n);
  require(unitsOf(text) == std::u16string(printed.begin(), printed.end()));
  int back = 12345;
  require(VEXOStringToInteger(text, back).IsSuccess() && back == n);
  require(value == VEXOValue(n) && value.GetHashCode() == VEXOValue(n).GetHashCode());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1024)
    return 0;
  FuzzInput in(data, size);
  checkDouble(in.take<double>());
  checkInt(in.take<int>());
  std::u16string units;
  while (!in.empty()) {
    const std::uint8_t b = in.byte();
    const char16_t unit = b < 0xF0 ? kUnits[b % kUnitCount] : static_cast<char16_t>(in.take<std::uint16_t>());
    if (unit == 0)
      break;
    units.push_back(unit);
  }
  checkText(units);
  return 0;
}
