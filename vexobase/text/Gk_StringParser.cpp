/*
 * Checks whether a text reads as an integer or a real number, and converts it. Each new text, from
 * a constructor or an initialize form, passes through setText, which ensures a terminator and
 * resets the cursor end_. The number checks measure runs of digits with countRun and then look at
 * the byte that follows. The conversions read from the beginning, leave end_ where reading stopped
 * and finish with testSpill. Because end_ points into text_, it must be reset or moved whenever
 * text_ changes.
 */
#include <vexobase/text/Gk_StringParser.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/text/VEXOFloatUtil.h>
#include <vexobase/text/VEXOStringAsciiCharUtil.h>

namespace {

// Plain comparisons do not depend on the locale and also take negative char values, which isdigit
// does not.
bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c) { return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isSign(char c) { return c == '+' || c == '-'; }

Gk_String bufferText(char* buffer, int length) {
  Gk_String text(buffer, length);
  // The zero goes into the copy, not the caller's buffer: "123" with length 3 reads as 12, while a
  // single byte is kept as it is.
  if (length > 1)
    text[length - 1] = '\0';
  return text;
}

} // namespace

unsigned int Gk_StringToUInt32(const char* text, char** end, int base) {
  // strtoul sets errno on overflow but does not clear it on success, so an older ERANGE would be
  // mistaken for a new one.
  errno = 0;
  const unsigned long value = std::strtoul(text, end, base);
  const bool overflow = errno == ERANGE;
  // strtoul negates the magnitude of a "-" text; the magnitude decides
  // whether the 32-bit result saturates, and is then negated in 32 bits.
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
    ++p;
  const bool negative = *p == '-';
  // With a 64-bit long, "-5" comes back as 2^64 - 5; negating it again recovers 5, which fits in
  // 32 bits.
  const unsigned long magnitude = negative ? 0UL - value : value;
  // Overflow needs its own test: strtoul then returns ULONG_MAX, which a "-" would turn into a
  // magnitude of 1.
  if (overflow || magnitude > UINT32_MAX)
    return UINT32_MAX;
  const std::uint32_t narrow = static_cast<std::uint32_t>(magnitude);
  return negative ? 0U - narrow : narrow;
}

Gk_StringParser::Gk_StringParser(const Gk_String& text) : end_(nullptr), converted_(false) { setText(text); }

Gk_StringParser::Gk_StringParser(const VEXOString& text) : end_(nullptr), converted_(false) { initialize(text); }

Gk_StringParser::Gk_StringParser(const char* text) : end_(nullptr), converted_(false) { setText(Gk_String(text)); }

Gk_StringParser::Gk_StringParser(char* buffer, int length) : end_(nullptr), converted_(false) {
  setText(bufferText(buffer, length));
}

Gk_StringParser::Gk_StringParser(const Gk_StringParser& other) : end_(nullptr), converted_(false) {
  *this = other;
}

// end points into the other parser's text; the copy keeps the same offset
// into its own text, so that it never refers to storage it does not own.
Gk_StringParser& Gk_StringParser::operator=(const Gk_StringParser& other) {
  if (this != &other) {
    // The text is copied first, since the new end_ is computed from the new buffer.
    text_ = other.text_;
    end_ = other.end_ != nullptr ? static_cast<char*>(text_) + (other.end_ - other.chars()) : nullptr;
    converted_ = other.converted_;
  }
  return *this;
}

Gk_StringParser::~Gk_StringParser() = default;

void Gk_StringParser::initialize(const Gk_String& text) { setText(text); }

void Gk_StringParser::initialize(const VEXOString& text) {
  const VEXOStringAsciiCharUtil ascii(text);
  setText(Gk_String(static_cast<const char*>(ascii)));
}

void Gk_StringParser::initialize(const char* text) { setText(Gk_String(text)); }

void Gk_StringParser::initialize(char* buffer, int length) { setText(bufferText(buffer, length)); }

// setText gives the empty string a terminator, so chars() still yields a readable text and not
// null.
void Gk_StringParser::clear() { setText(Gk_String()); }

// A text built from raw bytes may lack a terminator (or be empty, without
// any storage); one is added so that every reader stops inside the text.
void Gk_StringParser::setText(const Gk_String& text) {
  text_ = text;
  // The length is tested first because an empty string has no last byte to look at.
  if (text_.len() == 0 || text_[text_.len() - 1] != '\0')
    text_.append('\0');
  end_ = nullptr;
  converted_ = false;
}

const char* Gk_StringParser::chars() const { return static_cast<char*>(text_); }

const char* Gk_StringParser::from(int start) const {
  const char* text = chars();
  // A start equal to the length is accepted and yields the empty rest. strlen stops at the first
  // zero byte, so bytes behind an embedded zero are out of reach.
  if (start < 0 || static_cast<std::size_t>(start) > std::strlen(text))
    return nullptr;
  return text + start;
}

int Gk_StringParser::countRun(int start, bool (*test)(char)) const {
  const char* p = from(start);
  if (p == nullptr)
    return 0;
  int count = 0;
  // Neither digit test accepts the terminator, so the run ends there at the latest.
  while (test(p[count]))
    ++count;
  if (p[count] != '\0')
    end_ = const_cast<char*>(p + count);
  return count;
}

int Gk_StringParser::countDigits(int start) const { return countRun(start, isDecimalDigit); }

int Gk_StringParser::countHexDigits(int start) const { return countRun(start, isHexDigit); }

bool Gk_StringParser::isIntegerFrom(int start, bool signAllowed) const {
  const char* p = from(start);
  if (p == nullptr)
    return false;
  // Both move past the sign, because p is read here while start is what the counting methods take.
  if (signAllowed && isSign(*p)) {
    ++p;
    ++start;
  }
  // Only a lower-case "0x" opens a hexadecimal number. For "-0x1F" the digits are counted from
  // position 3, and p[4] must be the terminator.
  if (p[0] == '0' && p[1] == 'x') {
    const int digits = countHexDigits(start + 2);
    return digits > 0 && p[2 + digits] == '\0';
  }
  const int digits = countDigits(start);
  return digits > 0 && p[digits] == '\0';
}

bool Gk_StringParser::isInteger(int start) const { return isIntegerFrom(start, true); }

bool Gk_StringParser::isUnsignedInteger(int start) const { return isIntegerFrom(start, false); }

bool Gk_StringParser::isReal(int start) const {
  const char* p = from(start);
  if (p == nullptr)
    return false;
  // In "-1.5e3" position goes from 1 to 2 over the integer digit, to 3 over the point and to 4
  // over the fraction, and isInteger then checks from 5.
  int position = start;
  if (isSign(p[0]))
    ++position;
  int digits = countDigits(position);
  position += digits;
  const char* text = chars();
  if (text[position] == '.') {
    ++position;
    const int fraction = countDigits(position);
    digits += fraction;
    position += fraction;
  }
  // "5." and ".5" pass, but a lone sign or point has no digit and fails.
  if (digits == 0)
    return false;
  if (text[position] == '\0')
    return true;
  return (text[position] == 'E' || text[position] == 'e') && isInteger(position + 1);
}

bool Gk_StringParser::isString(const char* s) const { return s != nullptr && std::strcmp(chars(), s) == 0; }

// The conversions keep 32-bit results: where the C library of a 32-bit long
// would saturate, so do they.
int Gk_StringParser::intValue() {
  const long value = std::strtol(chars(), &end_, 0);
  testSpill();
  // This matters where long has 64 bits: "3000000000" fits there and is cut to 2147483647 here.
  if (value > INT_MAX)
    return INT_MAX;
  if (value < INT_MIN)
    return INT_MIN;
  return static_cast<int>(value);
}

unsigned int Gk_StringParser::uIntValue() {
  const unsigned int value = Gk_StringToUInt32(chars(), &end_, 0);
  testSpill();
  return value;
}

double Gk_StringParser::realValue() {
  double value = VEXOFloatUtil::vexostrtod(chars(), &end_);
  // For "1.5.2" the first call stops at the second point with 1.5, and the second call reads ".2"
  // from there.
  if (*end_ == '.')
    value += VEXOFloatUtil::vexostrtod(end_, &end_);
  testSpill();
  return value;
}

char Gk_StringParser::firstChar() const { return chars()[0]; }

void Gk_StringParser::testSpill() {
  // Cleared first, so that the flag stays false if checkAbort does not return. Unread characters
  // alone do not keep it false: "12ab" converts to 12 and sets it.
  converted_ = false;
  if (end_ != nullptr && *end_ != '\0')
    Gk_ErrMgr::checkAbort();
  converted_ = true;
}
