/*
 * Converts strings to and from numbers, booleans and plain character buffers, and trims, re-cases
 * and filters text. Parsing first flattens the text to US-ASCII in AsciiText and then hands it to
 * the C library or compares it with fixed words. The unit-by-unit edits go through mapUnits, which
 * changes a UTF-16 copy and builds a new string from it. Buffers from VEXOStringToChars and
 * VEXOStringToWideChars belong to the caller, who returns them through the matching release
 * function.
 */
#include <vexobase/text/VEXOStringUtil.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>

#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/text/VEXODoubleText.h>

namespace {

// The US-ASCII form of a text, on the stack for the short texts numbers are
// written in. ASCII takes one byte per code point, never more bytes than
// the text has UTF-16 units.
class AsciiText {
public:
  explicit AsciiText(const VEXOString& text) : heap_(nullptr), ok_(false) {
    int capacity = text.length() + 1;
    // A negative length marks a string without text; ok_ then stays false and the parsers report
    // failure.
    if (capacity <= 0)
      return;
    char* buffer = local_;
    // 63 characters and their terminator still fit local_; a text of 64 needs the heap.
    if (capacity > static_cast<int>(sizeof(local_))) {
      heap_ = static_cast<char*>(VEXOMemoryManager::Allocate(static_cast<std::size_t>(capacity)));
      if (heap_ == nullptr)
        return;
      buffer = heap_;
    }
    ok_ = text.convertToMBCS(buffer, capacity, VEXOString::CODEPAGE_NAME_ASCII, false, '_').IsSuccess();
  }
  ~AsciiText() { VEXOMemoryManager::Deallocate(heap_); }

  AsciiText(const AsciiText&) = delete;
  AsciiText& operator=(const AsciiText&) = delete;

  bool ok() const { return ok_; }
  // Read this only after ok() returned true: before that, local_ may hold nothing that was ever
  // written.
  const char* c_str() const { return heap_ != nullptr ? heap_ : local_; }

private:
  char local_[64];
  char* heap_;
  bool ok_;
};

// Folds only A to Z, whatever the locale. The loop stops at the first terminator, so the last
// comparison holds only when both texts end together: "on" does not match "one".
bool equalsIgnoringAsciiCase(const char* a, const char* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
    char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b - 'A' + 'a') : *b;
    if (x != y)
      return false;
  }
  return *a == *b;
}

// A UTF-16 copy of a text to edit unit by unit, on the stack when short.
class Utf16Text {
public:
  explicit Utf16Text(const VEXOString& text) : heap_(nullptr), size_(0), ok_(false) {
    int size = text.getConvertToUTF16Size();
    if (size <= 0)
      return;
    unsigned short* buffer = local_;
    if (size > kLocalUnits) {
      heap_ = static_cast<unsigned short*>(
          VEXOMemoryManager::Allocate(sizeof(unsigned short) * static_cast<std::size_t>(size)));
      if (heap_ == nullptr)
        return;
      buffer = heap_;
    }
    ok_ = text.convertToUTF16(buffer, size).IsSuccess();
    // The size counts the terminator, which length() takes off again. After an early return it is
    // still 0 and length() gives -1, so check ok() first.
    size_ = size;
  }
  ~Utf16Text() { VEXOMemoryManager::Deallocate(heap_); }

  Utf16Text(const Utf16Text&) = delete;
  Utf16Text& operator=(const Utf16Text&) = delete;

  bool ok() const { return ok_; }
  unsigned short* units() { return heap_ != nullptr ? heap_ : local_; }
  // Units before the terminator.
  int length() const { return size_ - 1; }

private:
  static constexpr int kLocalUnits = 128;
  unsigned short local_[kLocalUnits];
  unsigned short* heap_;
  int size_;
  bool ok_;
};

// Each unit is mapped alone, so the two halves of a surrogate pair reach map separately. If the
// copy fails, the text comes back unchanged. The result is read up to its first zero unit, so a
// map that returns 0 cuts the text there.
template <class Map>
VEXOString mapUnits(const VEXOString& text, Map map) {
  Utf16Text copy(text);
  if (!copy.ok())
    return text;
  unsigned short* units = copy.units();
  for (int i = 0; i < copy.length(); ++i)
    units[i] = map(units[i]);
  return VEXOString(static_cast<const unsigned short*>(units));
}

// The answer depends on the C locale in force.
bool isWhiteSpace(unsigned short unit) { return std::iswspace(static_cast<wint_t>(unit)) != 0; }

// atoi whose overflow, undefined in C, saturates at the limits of int.
int toInt(const char* text) {
  // Where long is wider than int, the comparisons below do the clamping; where both have the same
  // width, strtol has already clamped. Either way "3000000000" gives INT_MAX for a 32-bit int.
  long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX)
    return INT_MAX;
  if (value < INT_MIN)
    return INT_MIN;
  return static_cast<int>(value);
}

VEXOString fromAscii(const char* text) { return VEXOString(text, nullptr); }

} // namespace

VEXOResult VEXOStringToInteger(const VEXOString& text, int& value) {
  AsciiText ascii(text);
  if (!ascii.ok())
    return VEXO_RESULT_FAILURE;
  int parsed = toInt(ascii.c_str());
  // strtol returns 0 for unreadable text too, so a zero counts only if the text begins with '0':
  // "0" is read, "abc" fails. Trailing characters are ignored, so "12abc" gives 12. On failure
  // value is left alone.
  if (parsed == 0 && ascii.c_str()[0] != '0')
    return VEXO_RESULT_FAILURE;
  value = parsed;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOStringToLongLong(const VEXOString& text, std::int64_t& value) {
  AsciiText ascii(text);
  if (!ascii.ok())
    return VEXO_RESULT_FAILURE;
  // strtoll itself saturates at the limits of long long, so no clamp like the one in toInt is
  // needed.
  long long parsed = std::strtoll(ascii.c_str(), nullptr, 10);
  if (parsed == 0 && ascii.c_str()[0] != '0')
    return VEXO_RESULT_FAILURE;
  value = static_cast<std::int64_t>(parsed);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOStringToULongLong(const VEXOString& text, std::uint64_t& value) {
  AsciiText ascii(text);
  if (!ascii.ok())
    return VEXO_RESULT_FAILURE;
  value = static_cast<std::uint64_t>(std::strtoull(ascii.c_str(), nullptr, 10));
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOStringToDouble(const VEXOString& text, double& value) {
  AsciiText ascii(text);
  if (!ascii.ok())
    return VEXO_RESULT_FAILURE;
  // atof gives 0.0 both for a real zero and for unreadable text, so the spelling decides: "0.00"
  // passes, "abc" does not.
  double parsed = std::atof(ascii.c_str());
  // A NaN compares unequal to 0.0 and counts as read.
  if (parsed == 0.0 && !VEXOStringCheckIsZero(ascii.c_str()))
    return VEXO_RESULT_FAILURE;
  value = parsed;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOStringToBool(const VEXOString& text, bool& value) {
  AsciiText ascii(text);
  if (!ascii.ok())
    return VEXO_RESULT_FAILURE;
  // The whole text must match one word, in either case: "YES" is true, but " yes" and "1" fail and
  // leave value alone.
  const char* word = ascii.c_str();
  static const char* const trueWords[] = {"yes", "true", "on"};
  static const char* const falseWords[] = {"no", "false", "off"};
  for (const char* candidate : trueWords) {
    if (equalsIgnoringAsciiCase(word, candidate)) {
      value = true;
      return VEXO_RESULT_SUCCESS;
    }
  }
  for (const char* candidate : falseWords) {
    if (equalsIgnoringAsciiCase(word, candidate)) {
      value = false;
      return VEXO_RESULT_SUCCESS;
    }
  }
  return VEXO_RESULT_FAILURE;
}

// Judges the spelling without computing a number. In "-0.0e+0" the first sign opens the mantissa,
// the point is its only one, and the second sign opens the exponent, so the answer is true. A
// blank or a digit other than 0 ends in the default case and gives false.
bool VEXOStringCheckIsZero(const char* text) {
  if (text == nullptr || *text == 0)
    return false;
  bool pointInPart = false;
  for (const char* p = text; *p != 0; ++p) {
    const char c = *p;
    // A sign may stand only at the start of the mantissa or of an exponent. Testing p == text
    // first keeps p[-1] from reading before the text.
    const bool partStart = p == text || p[-1] == 'E' || p[-1] == 'e';
    switch (c) {
    case '0':
      break;
    case '+':
    case '-':
      if (!partStart || p[1] == 0)
        return false;
      break;
    case 'E':
    case 'e':
      // This also refuses a text that ends in 'e', since p[1] is then the terminator.
      if (p[1] != '+' && p[1] != '-' && p[1] != '0')
        return false;
      // The point is counted per part, so the exponent starts afresh, while "0.0.0" fails at its
      // second point.
      pointInPart = false;
      break;
    case '.':
      if (pointInPart)
        return false;
      pointInPart = true;
      break;
    default:
      return false;
    }
  }
  return true;
}

VEXOString VEXOStringFromInteger(int value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%d", value);
  return fromAscii(text);
}

VEXOString VEXOStringFromULong(unsigned long value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%lu", value);
  return fromAscii(text);
}

VEXOString VEXOStringFromULongLong(std::uint64_t value) {
  char text[32];
  // The cast makes the argument match %llu whichever type std::uint64_t stands for. The largest
  // value has 20 digits, well within the buffer.
  std::snprintf(text, sizeof(text), "%llu", static_cast<unsigned long long>(value));
  return fromAscii(text);
}

// The text a formatter with the default settings writes for value, without
// building a formatter and a stream for it.
VEXOString VEXOStringFromDouble(double value) {
  char text[128];
  VEXOPrintDefaultDouble(text, value);
  return VEXOString(text);
}

VEXOString VEXOStringFromBool(bool value) { return fromAscii(value ? "true" : "false"); }

VEXOString VEXOStringFromUnicodeWChars(const unsigned short* text) { return VEXOString(text); }

VEXOResult VEXOStringToChars(const VEXOString& text, char*& out) {
  int size = text.getConvertToMBCSSize(nullptr);
  // A negative size would turn into a huge std::size_t, so at least one byte is requested instead.
  // Whatever out pointed to before is overwritten, not released.
  out = static_cast<char*>(VEXOMemoryManager::Allocate(size > 0 ? static_cast<std::size_t>(size) : 1));
  if (out == nullptr)
    return VEXO_RESULT_FAILURE;
  VEXOResult result = text.convertToMBCS(out, size, nullptr, false, '_');
  // The buffer is freed and out set to null, so after a failure the caller has nothing to release.
  if (result.IsFailure())
    (void)VEXOReleaseChars(out);
  return result;
}

VEXOResult VEXOStringToWideChars(const VEXOString& text, unsigned short*& out) {
  int size = text.getConvertToUTF16Size();
  out = static_cast<unsigned short*>(
      VEXOMemoryManager::Allocate(sizeof(unsigned short) * static_cast<std::size_t>(size > 0 ? size : 1)));
  if (out == nullptr)
    return VEXO_RESULT_FAILURE;
  VEXOResult result = text.convertToUTF16(out, size);
  if (result.IsFailure())
    (void)VEXOReleaseWideChars(out);
  return result;
}

// Takes the pointer by reference so that the caller's own variable becomes null and does not
// dangle.
VEXOResult VEXOReleaseChars(char*& buffer) {
  VEXOMemoryManager::Deallocate(buffer);
  buffer = nullptr;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOReleaseWideChars(unsigned short*& buffer) {
  VEXOMemoryManager::Deallocate(buffer);
  buffer = nullptr;
  return VEXO_RESULT_SUCCESS;
}

// Narrows the half-open range [begin, end) from both sides: "  a b " starts as 0 to 6 and ends as
// 2 to 5, giving "a b". In a blank text begin reaches end and the second loop does not run.
VEXOString VEXOStringGetTrimmedString(const VEXOString& text) {
  int begin = 0;
  int end = text.length();
  while (begin < end && isWhiteSpace(text.charAt(begin)))
    ++begin;
  while (end > begin && isWhiteSpace(text.charAt(end - 1)))
    --end;
  return text.substring(begin, end);
}

// An empty text counts as white space too.
bool VEXOStringCheckIfWhiteSpace(const VEXOString& text) { return VEXOStringGetTrimmedString(text).length() <= 0; }

VEXOString VEXOStringConvertToLowerCase(const VEXOString& text) {
  return mapUnits(text, [](unsigned short unit) {
    return static_cast<unsigned short>(std::towlower(static_cast<wint_t>(unit)));
  });
}

// One unit always yields one unit, so "ß" cannot become "SS". The mapping follows the C locale, as
// in the lower-case function.
VEXOString VEXOStringConvertToUpperCase(const VEXOString& text) {
  return mapUnits(text, [](unsigned short unit) {
    return static_cast<unsigned short>(std::towupper(static_cast<wint_t>(unit)));
  });
}

VEXOString VEXOStringReplaceNonASCIICharsWith(const VEXOString& text, unsigned short c) {
  // The replacement is per unit, so a supplementary character, stored as a surrogate pair, becomes
  // two c.
  return mapUnits(text, [c](unsigned short unit) { return unit < 0x80 ? unit : c; });
}

VEXOResult RemoveDoubleQuotesAtStartAndEndOf(const VEXOString& in, VEXOString& out) {
  int begin = 0;
  int end = in.length();
  // Strips every quote at each end, paired or not; a text made only of quotes becomes empty.
  while (begin < end && in.charAt(begin) == '"')
    ++begin;
  while (end > begin && in.charAt(end - 1) == '"')
    --end;
  out = in.substring(begin, end);
  return VEXO_RESULT_SUCCESS;
}
