// Gk_StringParser against a plain model of its rules: the digit counts and
// the integer and real checks from every start position (before the text,
// inside it, at and past its end), and the integer conversions against a
// digit-by-digit reading of C strtol and strtoul with base 0, kept to 32
// bits. The text comes from each of the parser's 8-bit text forms.

#include <string>

#include <vexobase/text/Gk_StringParser.h>
#include <vexobase/text/VEXOFloatUtil.h>

#include "FuzzSupport.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isSign(char c) { return c == '+' || c == '-'; }

int run(const std::string& text, std::size_t at, bool (*test)(char)) {
  int n = 0;
  while (at + n < text.size() && test(text[at + n]))
    ++n;
  return n;
}

bool isIntegerFrom(const std::string& text, std::size_t at, bool signAllowed) {
  if (signAllowed && at < text.size() && isSign(text[at]))
    ++at;
  if (text.compare(at, 2, "0x") == 0) {
    const int digits = run(text, at + 2, isHex);
    return digits > 0 && at + 2 + digits == text.size();
  }
  const int digits = run(text, at, isDigit);
  return digits > 0 && at + digits == text.size();
}

bool isRealFrom(const std::string& text, std::size_t at) {
  if (at < text.size() && isSign(text[at]))
    ++at;
  int digits = run(text, at, isDigit);
  at += digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    const int fraction = run(text, at, isDigit);
    digits += fraction;
    at += fraction;
  }
  if (digits == 0)
    return false;
  if (at == text.size())
    return true;
  return (text[at] == 'E' || text[at] == 'e') && isIntegerFrom(text, at + 1, true);
}

void check(Gk_StringParser& parser, const std::string& text) {
  require(parser.isString(text.c_str()));
  const int size = static_cast<int>(text.size());
  for (int start = -2; start <= size + 2; ++start) {
    const bool inside = start >= 0 && start <= size;
    const std::size_t at = static_cast<std::size_t>(start);
    require(parser.countDigits(start) == (inside ? run(text, at, isDigit) : 0));
    require(parser.countHexDigits(start) == (inside ? run(text, at, isHex) : 0));
    require(parser.isInteger(start) == (inside && isIntegerFrom(text, at, true)));
    require(parser.isUnsignedInteger(start) == (inside && isIntegerFrom(text, at, false)));
    require(parser.isReal(start) == (inside && isRealFrom(text, at)));
  }
  const CInteger integer = readCInteger(text, 0);
  require(parser.intValue() == static_cast<int>(integer.clamped(INT_MIN, INT_MAX)));
  require(parser.uIntValue() == integer.unsigned32());
  // The real reading is vexostrtod's, plus the fraction after a second point.
  char* end = nullptr;
  double expected = VEXOFloatUtil::vexostrtod(text.c_str(), &end);
  if (*end == '.')
    expected += VEXOFloatUtil::vexostrtod(end, &end);
  const double value = parser.realValue();
  require(value == expected || (value != value && expected != expected));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256)
    return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = bytes.substr(0, bytes.find('\0'));

  Gk_StringParser fromText(text.c_str());
  check(fromText, text);
  Gk_StringParser fromGk(Gk_String(bytes.data(), static_cast<int>(bytes.size())));
  check(fromGk, text);

  // A buffer of more than one byte gives up its last byte to the terminator.
  std::string buffer = bytes;
  Gk_StringParser fromBuffer(&buffer[0], static_cast<int>(buffer.size()));
  std::string kept = size > 1 ? bytes.substr(0, size - 1) : bytes;
  kept = kept.substr(0, kept.find('\0'));
  check(fromBuffer, kept);
  require(buffer == bytes);
  return 0;
}
