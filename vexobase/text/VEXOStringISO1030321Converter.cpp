#include <vexobase/text/VEXOStringISO1030321Converter.h>

#include <cstdio>
#include <cstring>

namespace {

// A growable run of units that lives on the stack while it is short, so that
// the string bodies of an exchange file, most of them a few dozen
// characters, are converted without a heap block of their own.
template <class Unit>
class UnitBuffer {
public:
  UnitBuffer() : data_(inline_), size_(0), capacity_(kInline) {}
  ~UnitBuffer() {
    if (data_ != inline_)
      VEXOMemoryManager::Deallocate(data_);
  }
  UnitBuffer(const UnitBuffer&) = delete;
  UnitBuffer& operator=(const UnitBuffer&) = delete;

  // Room for n more units; the pointer to write them to.
  Unit* extend(std::size_t n) {
    if (capacity_ - size_ < n)
      grow(size_ + n);
    Unit* at = data_ + size_;
    size_ += n;
    return at;
  }
  void push(Unit u) { *extend(1) = u; }
  void truncate(std::size_t n) { size_ = n; }

  // The units followed by a zero unit (not counted).
  const Unit* terminated() {
    push(0);
    --size_;
    return data_;
  }
  std::size_t size() const { return size_; }

private:
  static constexpr std::size_t kInline = 256;

  void grow(std::size_t needed) {
    std::size_t capacity = capacity_ * 2 > needed ? capacity_ * 2 : needed;
    void* block = data_ == inline_
                      ? VEXOMemoryManager::Allocate(capacity * sizeof(Unit))
                      : VEXOMemoryManager::Reallocate(data_, size_ * sizeof(Unit), capacity * sizeof(Unit));
    if (block == nullptr)
      throw VEXOAllocException();
    if (data_ == inline_)
      std::memcpy(block, inline_, size_ * sizeof(Unit));
    data_ = static_cast<Unit*>(block);
    capacity_ = capacity;
  }

  Unit* data_;
  std::size_t size_;
  std::size_t capacity_;
  Unit inline_[kInline];
};

using Units = UnitBuffer<unsigned short>;

constexpr char kLatinMarker[] = "\\S\\";
constexpr char kGroupStart[] = "\\X2\\";
constexpr char kGroupEnd[] = "\\X0\\";
constexpr std::size_t kMarkerLength = 3;      // "\S\"
constexpr std::size_t kGroupMarkerLength = 4; // "\X2\", "\X0\"
constexpr std::size_t kDigitsPerUnit = 4;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// A copy of text with its terminator; null for null.
char* copyText(const char* text) {
  if (text == nullptr)
    return nullptr;
  const std::size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(VEXOMemoryManager::Allocate(n));
  if (copy == nullptr)
    throw VEXOAllocException();
  std::memcpy(copy, text, n);
  return copy;
}

// Whether the default code page reads every byte 1-127 as that ASCII
// character, so that the ASCII stretches of a body can be widened unit for
// unit instead of going through the converter. Decided once: the default
// code page is fixed when the process starts.
bool defaultCodePageKeepsAscii() {
  static const bool keeps = [] {
    char ascii[128];
    for (int c = 1; c < 128; ++c)
      ascii[c - 1] = static_cast<char>(c);
    ascii[127] = '\0';
    const VEXOString decoded(ascii);
    if (decoded.length() != 127)
      return false;
    for (int c = 1; c < 128; ++c)
      if (decoded.charAt(c - 1) != c)
        return false;
    return true;
  }();
  return keeps;
}

void appendString(const VEXOString& s, Units& out) {
  const int n = s.getConvertToUTF16Size();
  if (n <= 1)
    return;
  unsigned short* at = out.extend(static_cast<std::size_t>(n));
  if (s.convertToUTF16(at, n).IsSuccess())
    out.truncate(out.size() - 1); // the terminator
  else
    out.truncate(out.size() - static_cast<std::size_t>(n));
}

// The bytes [begin, end) of the body as text of the default code page.
// ASCII is widened unit for unit on the way; the first byte outside it
// sends the whole stretch through the converter instead.
void appendText(const char* begin, const char* end, Units& out) {
  const std::size_t n = static_cast<std::size_t>(end - begin);
  if (n == 0)
    return;
  const std::size_t mark = out.size();
  if (defaultCodePageKeepsAscii()) {
    unsigned short* at = out.extend(n);
    std::size_t i = 0;
    for (; i < n && static_cast<unsigned char>(begin[i]) < 0x80; ++i)
      at[i] = static_cast<unsigned char>(begin[i]);
    if (i == n)
      return;
    out.truncate(mark);
  }
  UnitBuffer<char> piece;
  std::memcpy(piece.extend(n), begin, n);
  appendString(VEXOString(piece.terminated()), out);
}

// The character of a "\S\" directive, or 0 when the byte after the marker
// does not make one: the end of the text, or a byte outside ASCII (which
// would otherwise turn into an unrelated character).
unsigned short latinCharacter(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return byte >= 1 && byte < 0x80 ? static_cast<unsigned short>(byte + 0x80) : 0;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// Four characters of a group as C sscanf "%x" reads them, as a 16-bit unit.
// Four hexadecimal digits, the form every writer uses, are read here;
// anything else (blanks, a sign, "0x", a stray character) goes to sscanf
// itself, so that its exact reading holds. A text sscanf cannot read at all
// counts as 0.
unsigned short readUnit(const char* digits) {
  unsigned value = 0;
  for (std::size_t i = 0; i < kDigitsPerUnit; ++i) {
    const int digit = hexValue(digits[i]);
    if (digit < 0) {
      char copy[kDigitsPerUnit + 1];
      std::memcpy(copy, digits, kDigitsPerUnit);
      copy[kDigitsPerUnit] = '\0';
      value = 0;
      if (std::sscanf(copy, "%x", &value) != 1)
        value = 0;
      break;
    }
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<unsigned short>(value);
}

// Whether a group of n characters, "\X2\" to "\X0\" included, has the shape
// that decodes: at least one unit and a whole number of them.
bool isWholeGroup(std::size_t n) {
  return n >= 2 * kGroupMarkerLength + kDigitsPerUnit && (n - 2 * kGroupMarkerLength) % kDigitsPerUnit == 0;
}

// The units of a well-formed group of n characters; units of 0 add nothing.
void appendGroup(const char* group, std::size_t n, Units& out) {
  const char* digits = group + kGroupMarkerLength;
  const std::size_t count = (n - 2 * kGroupMarkerLength) / kDigitsPerUnit;
  for (std::size_t i = 0; i < count; ++i, digits += kDigitsPerUnit) {
    const unsigned short unit = readUnit(digits);
    if (unit != 0)
      out.push(unit);
  }
}

// Whether the marker stands at p, within the text that ends at end.
bool startsWith(const char* p, const char* end, const char* marker, std::size_t n) {
  return static_cast<std::size_t>(end - p) >= n && std::memcmp(p, marker, n) == 0;
}

// The next backslash in [p, end), or null. Bodies are short and their
// backslashes close together: a plain loop beats a library call here.
const char* findBackslash(const char* p, const char* end) {
  for (; p < end; ++p)
    if (*p == '\\')
      return p;
  return nullptr;
}

// The next "\S\" or "\X2\" in [p, end), or null.
const char* findDirective(const char* p, const char* end) {
  for (p = findBackslash(p, end); p != nullptr; p = findBackslash(p + 1, end))
    if (startsWith(p, end, kLatinMarker, kMarkerLength) || startsWith(p, end, kGroupStart, kGroupMarkerLength))
      return p;
  return nullptr;
}

// The first "\X0\" in [p, end), or null.
const char* findGroupEnd(const char* p, const char* end) {
  for (p = findBackslash(p, end); p != nullptr; p = findBackslash(p + 1, end))
    if (startsWith(p, end, kGroupEnd, kGroupMarkerLength))
      return p;
  return nullptr;
}

void decodeBody(const char* text, std::size_t length, Units& out) {
  const char* p = text;
  const char* const end = text + length;
  for (const char* at = findDirective(p, end); at != nullptr; at = findDirective(p, end)) {
    if (at[1] == 'S') {
      // The byte after the marker; the terminator when the text ends there.
      const unsigned short c = latinCharacter(at[kMarkerLength]);
      if (c == 0)
        break;
      appendText(p, at, out);
      out.push(c);
      p = at + kMarkerLength + 1;
      continue;
    }
    const char* close = findGroupEnd(at + kGroupMarkerLength, end);
    if (close == nullptr)
      break;
    const std::size_t n = static_cast<std::size_t>(close + kGroupMarkerLength - at);
    if (!isWholeGroup(n))
      break;
    appendText(p, at, out);
    appendGroup(at, n, out);
    p = at + n;
  }
  appendText(p, end, out);
}

// The encoded form of units[0, n): each maximal run of units above 127
// becomes "\X2\", four upper-case digits per unit, "\X0\". Written to `out`,
// which holds encodedLength(units, n) characters.
std::size_t encodedLength(const unsigned short* units, std::size_t n) {
  std::size_t length = n;
  for (std::size_t i = 0; i < n; ++i) {
    if (units[i] < 0x80)
      continue;
    length += kDigitsPerUnit - 1;
    if (i == 0 || units[i - 1] < 0x80)
      length += 2 * kGroupMarkerLength;
  }
  return length;
}

template <class Out>
void encodeUnits(const unsigned short* units, std::size_t n, Out* out) {
  std::size_t i = 0;
  while (i < n) {
    if (units[i] < 0x80) {
      *out++ = static_cast<Out>(units[i++]);
      continue;
    }
    for (const char* m = kGroupStart; *m != '\0'; ++m)
      *out++ = static_cast<Out>(*m);
    for (; i < n && units[i] >= 0x80; ++i) {
      const unsigned u = units[i];
      *out++ = static_cast<Out>(kHexDigits[(u >> 12) & 0xF]);
      *out++ = static_cast<Out>(kHexDigits[(u >> 8) & 0xF]);
      *out++ = static_cast<Out>(kHexDigits[(u >> 4) & 0xF]);
      *out++ = static_cast<Out>(kHexDigits[u & 0xF]);
    }
    for (const char* m = kGroupEnd; *m != '\0'; ++m)
      *out++ = static_cast<Out>(*m);
  }
}

// The UTF-16 units of text; false for a string without text.
bool unitsOf(const VEXOString& text, Units& out) {
  if (text.length() < 0)
    return false;
  appendString(text, out);
  return true;
}

} // namespace

// ---------------------------------------------------------------------------

VEXOStringISO1030321Converter::VEXOStringISO1030321Converter() : usAsciiString_(nullptr) {}

VEXOStringISO1030321Converter::VEXOStringISO1030321Converter(const VEXOStringISO1030321Converter& other)
    : usAsciiString_(copyText(other.usAsciiString_)) {}

VEXOStringISO1030321Converter&
VEXOStringISO1030321Converter::operator=(const VEXOStringISO1030321Converter& other) {
  if (this != &other)
    ResetUSAsciiString(other.usAsciiString_);
  return *this;
}

VEXOStringISO1030321Converter::~VEXOStringISO1030321Converter() { ReleaseUSAsciiString(); }

void VEXOStringISO1030321Converter::ResetUSAsciiString(const char* text) {
  char* copy = copyText(text);
  ReleaseUSAsciiString();
  usAsciiString_ = copy;
}

char* VEXOStringISO1030321Converter::ReserveUSAsciiString(std::size_t n) {
  if (usAsciiString_ == nullptr || std::strlen(usAsciiString_) < n) {
    char* buffer = static_cast<char*>(VEXOMemoryManager::Allocate(n + 1));
    if (buffer == nullptr)
      throw VEXOAllocException();
    ReleaseUSAsciiString();
    usAsciiString_ = buffer;
  }
  usAsciiString_[n] = '\0';
  return usAsciiString_;
}

void VEXOStringISO1030321Converter::ReleaseUSAsciiString() {
  VEXOMemoryManager::Deallocate(usAsciiString_);
  usAsciiString_ = nullptr;
}

VEXOResult VEXOStringISO1030321Reader::ConvertFromASCII(const char* text, VEXOString& out) {
  if (text == nullptr) {
    ResetUSAsciiString(nullptr);
    out = VEXOString();
    return VEXO_RESULT_SUCCESS;
  }
  const std::size_t length = std::strlen(text);
  std::memcpy(ReserveUSAsciiString(length), text, length);
  Units units;
  decodeBody(text, length, units);
  out = VEXOString(units.terminated());
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOStringISO1030321Writer::ConvertToASCII(const VEXOString& text, const char*& out) {
  out = nullptr;
  Units units;
  if (!unitsOf(text, units) || units.size() == 0) {
    ResetUSAsciiString(nullptr);
    return text.length() < 0 ? VEXO_RESULT_FAILURE : VEXO_RESULT_SUCCESS;
  }
  const unsigned short* u = units.terminated();
  encodeUnits(u, units.size(), ReserveUSAsciiString(encodedLength(u, units.size())));
  out = USAsciiString();
  return VEXO_RESULT_SUCCESS;
}

// ---------------------------------------------------------------------------

VEXOStringISO10646Reader::VEXOStringISO10646Reader(const char* directive)
    : directive_(copyText(directive != nullptr ? directive : "")), encoding_(-1) {}

VEXOStringISO10646Reader::VEXOStringISO10646Reader(const VEXOStringISO10646Reader& other)
    : directive_(copyText(other.directive_)), encoding_(other.encoding_), result_(other.result_) {}

VEXOStringISO10646Reader& VEXOStringISO10646Reader::operator=(const VEXOStringISO10646Reader& other) {
  if (this != &other) {
    char* copy = copyText(other.directive_);
    VEXOMemoryManager::Deallocate(directive_);
    directive_ = copy;
    encoding_ = other.encoding_;
    result_ = other.result_;
  }
  return *this;
}

VEXOStringISO10646Reader::~VEXOStringISO10646Reader() { VEXOMemoryManager::Deallocate(directive_); }

void VEXOStringISO10646Reader::DetermineEncoding() {
  const std::size_t n = std::strlen(directive_);
  const bool framed = n >= 2 * kGroupMarkerLength &&
                      std::strncmp(directive_, kGroupStart, kGroupMarkerLength) == 0 &&
                      std::strcmp(directive_ + n - kGroupMarkerLength, kGroupEnd) == 0;
  encoding_ = framed && isWholeGroup(n) ? 2 : 0;
}

int VEXOStringISO10646Reader::GetNumberOfQuadruplets() const {
  return (static_cast<int>(std::strlen(directive_)) - 2 * static_cast<int>(kGroupMarkerLength)) /
         static_cast<int>(kDigitsPerUnit);
}

void VEXOStringISO10646Reader::GetQuadrupletAt(int i, char* out) const {
  if (i < 0 || i >= GetNumberOfQuadruplets())
    return;
  std::memcpy(out, directive_ + kGroupMarkerLength + static_cast<std::size_t>(i) * kDigitsPerUnit, kDigitsPerUnit);
  out[kDigitsPerUnit] = '\0';
}

unsigned short VEXOStringISO10646Reader::GetUChar(const char* digits) { return readUnit(digits); }

VEXOResult VEXOStringISO10646Reader::GetResult(VEXOString& out) {
  if (encoding_ == -1) {
    DetermineEncoding();
    if (encoding_ == 2) {
      Units units;
      char digits[kDigitsPerUnit + 1];
      for (int i = 0, n = GetNumberOfQuadruplets(); i < n; ++i) {
        GetQuadrupletAt(i, digits);
        const unsigned short unit = GetUChar(digits);
        if (unit != 0)
          units.push(unit);
      }
      result_ = VEXOString(units.terminated());
    }
  }
  out = result_;
  return encoding_ == 2 ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

// ---------------------------------------------------------------------------

VEXOStringISO8859Reader::VEXOStringISO8859Reader(const char* directive) : encoding_(-1) {
  std::size_t n = 0;
  for (; directive != nullptr && n < kMarkerLength + 1 && directive[n] != '\0'; ++n)
    directive_[n] = directive[n];
  directive_[n] = '\0';
}

VEXOStringISO8859Reader::VEXOStringISO8859Reader(const VEXOStringISO8859Reader& other) = default;
VEXOStringISO8859Reader& VEXOStringISO8859Reader::operator=(const VEXOStringISO8859Reader& other) = default;
VEXOStringISO8859Reader::~VEXOStringISO8859Reader() = default;

void VEXOStringISO8859Reader::DetermineEncoding() {
  const bool marked = std::strncmp(directive_, kLatinMarker, kMarkerLength) == 0;
  encoding_ = marked && latinCharacter(directive_[kMarkerLength]) != 0 ? 1 : 0;
}

VEXOResult VEXOStringISO8859Reader::GetResult(VEXOString& out) {
  if (encoding_ == -1) {
    DetermineEncoding();
    if (encoding_ == 1)
      result_ = VEXOString(latinCharacter(directive_[kMarkerLength]));
  }
  out = result_;
  return encoding_ == 1 ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

// ---------------------------------------------------------------------------

VEXOStringISO10646Writer::VEXOStringISO10646Writer(const VEXOString& text) : text_(text) {}

VEXOStringISO10646Writer::~VEXOStringISO10646Writer() = default;

VEXOResult VEXOStringISO10646Writer::GetResult(VEXOString& out) {
  Units units;
  if (!unitsOf(text_, units))
    return VEXO_RESULT_FAILURE;
  const unsigned short* u = units.terminated();
  const std::size_t n = units.size();
  Units encoded;
  encodeUnits(u, n, encoded.extend(encodedLength(u, n)));
  result_ = VEXOString(encoded.terminated());
  out = result_;
  return VEXO_RESULT_SUCCESS;
}
