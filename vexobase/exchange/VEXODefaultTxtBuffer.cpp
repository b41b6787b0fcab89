#include <vexobase/exchange/VEXODefaultTxtBuffer.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/diagnostics/VEXOErrorEvent.h>
#include <vexobase/diagnostics/VEXOWarningEvent.h>
#include <vexobase/text/VEXOString.h>

namespace {

// What a field leaves in its output when it is unset or cannot be read.
constexpr double kUnsetDouble = -3.14158e13;
constexpr int kUnsetInteger = -32764;

constexpr const char* kInvalidDigitLength = " Found number with invalid digit length.\n";

// Characters collected for a string token.
using Text = std::basic_string<char, std::char_traits<char>, VEXOStdAllocator<char>>;

bool IsNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

VEXOString Ascii(const char* text) { return VEXOString(text, VEXOString::CODEPAGE_NAME_ASCII); }

locale_t NewCLocale() { return newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0)); }

} // namespace

VEXODefaultTxtBuffer::VEXODefaultTxtBuffer(const VEXOFileHandle& file, bool write)
    : VEXODefaultBuffer(file, write), cLocale(NewCLocale()) {}

VEXODefaultTxtBuffer::VEXODefaultTxtBuffer(const unsigned char* data, unsigned int length)
    : VEXODefaultBuffer(data, length), cLocale(NewCLocale()) {}

VEXODefaultTxtBuffer::VEXODefaultTxtBuffer(const VEXODefaultTxtBuffer& other)
    : VEXODefaultBuffer(other), cLocale(NewCLocale()) {}

VEXODefaultTxtBuffer::~VEXODefaultTxtBuffer() {
  if (cLocale != static_cast<locale_t>(0))
    freelocale(cLocale);
}

inline bool VEXODefaultTxtBuffer::GetCharFromBuffer(char& c) {
  unsigned char byte = UNSET_CHAR;
  const bool read = NextByte(byte);
  c = read ? static_cast<char>(byte) : UNSET_CHAR;
  return read;
}

bool VEXODefaultTxtBuffer::SetCharToBuffer(char c) {
  unsigned char byte = static_cast<unsigned char>(c);
  return Handler() != nullptr && Handler()->SetByte(byte);
}

inline bool VEXODefaultTxtBuffer::IsOneOf(char c, const char* set) {
  for (const char* s = set; s != nullptr && *s != '\0'; ++s) {
    if (*s == c)
      return true;
  }
  return false;
}

inline bool VEXODefaultTxtBuffer::IsSingleSpace(char c) { return c == BLANK_CHAR || c == TAB_CHAR; }

inline bool VEXODefaultTxtBuffer::IsLineFeed(char c) {
  if (!IsLineEnd(c))
    return false;
  char next;
  while (GetCharFromBuffer(next) && IsLineEnd(next)) {
  }
  // Back onto the character after the run. Outside the window, as at the
  // end of the data, the offset stays one past it.
  static_cast<void>(SetOffset(offset - 1));
  return true;
}

inline bool VEXODefaultTxtBuffer::IsUnsetField() {
  char c;
  GetCharFromBuffer(c);
  if (c == UNSET_CHAR)
    return true;
  BackUpOneChar();
  return false;
}

inline void VEXODefaultTxtBuffer::SkipBlanks() {
  // Straight over the window first; the general loop takes what is left
  // at its end.
  const unsigned char* bytes;
  const std::uint32_t count = WindowFrom(bytes);
  std::uint32_t skipped = 0;
  while (skipped < count && IsBlank(static_cast<char>(bytes[skipped])))
    ++skipped;
  offset += skipped;
  if (skipped < count)
    return;
  char c;
  while (GetCharFromBuffer(c) && IsBlank(c)) {
  }
  BackUpOneChar();
}

bool VEXODefaultTxtBuffer::SkipChars(const char* set) {
  if (set == nullptr || *set == '\0')
    return true;
  char c;
  while (GetCharFromBuffer(c) && IsOneOf(c, set)) {
  }
  BackUpOneChar();
  return true;
}

inline void VEXODefaultTxtBuffer::PutBack(char previous) {
  BackUpOneChar();
  // An exponent mark without its digits is read again by the next token.
  if (previous == 'E' || previous == 'e')
    BackUpOneChar();
}

VEXOResult VEXODefaultTxtBuffer::ExtractNumberBuffer(int capacity, char* text) {
  if (capacity < 2) {
    VEXOWarningEvent::Fire("%s", kInvalidDigitLength);
    return VEXO_RESULT_FAILURE;
  }
  // The characters of the number that lie in the window are taken straight
  // from it; the general loop goes on from the first other character.
  const unsigned char* bytes;
  const std::uint32_t count = std::min<std::uint32_t>(WindowFrom(bytes), static_cast<std::uint32_t>(capacity - 1));
  int stored = 0;
  while (static_cast<std::uint32_t>(stored) < count && IsNumberCharacter(static_cast<char>(bytes[stored]))) {
    text[stored] = static_cast<char>(bytes[stored]);
    ++stored;
  }
  offset += static_cast<std::uint32_t>(stored);
  char previous = stored > 0 ? text[stored - 1] : '\0';
  text[stored] = '\0';
  char c;
  if (!GetCharFromBuffer(c)) {
    if (stored > 0)
      return VEXO_RESULT_SUCCESS;
    VEXOWarningEvent::Fire("%s", kInvalidDigitLength);
    return VEXO_RESULT_FAILURE;
  }
  bool full = false;
  for (;;) {
    // A blank ends the number and stays consumed; a line end does not end
    // it, its whole run is skipped.
    if (IsSingleSpace(c))
      break;
    if (IsLineEnd(c)) {
      IsLineFeed(c);
    } else if (IsNumberCharacter(c)) {
      if (stored == capacity - 1) {
        full = true;
        break;
      }
      text[stored++] = c;
    } else {
      PutBack(previous);
      break;
    }
    previous = c;
    if (!GetCharFromBuffer(c))
      break;
  }
  text[stored] = '\0';

  if (full) {
    // The rest of the number goes too, so that the next read starts after
    // it rather than in its middle.
    do {
      if (IsSingleSpace(c))
        break;
      if (IsLineEnd(c)) {
        IsLineFeed(c);
      } else if (!IsNumberCharacter(c)) {
        PutBack(previous);
        break;
      }
      previous = c;
    } while (GetCharFromBuffer(c));
    VEXOErrorEvent::Fire(" Found number with digit length more than maximum possible length of %d.\n", capacity);
    return VEXO_RESULT_FAILURE;
  }
  if (stored == 0) {
    VEXOWarningEvent::Fire("%s", kInvalidDigitLength);
    return VEXO_RESULT_FAILURE;
  }
  return VEXO_RESULT_SUCCESS;
}

inline bool VEXODefaultTxtBuffer::ReadNumberField(char* text, int capacity, VEXOResult& result) {
  if (IsUnsetField())
    return false;
  result = ExtractNumberBuffer(capacity, text);
  return true;
}

VEXOResult VEXODefaultTxtBuffer::ReadIntegerValue(int& value, int capacity) {
  char text[SIZE_OF_DIGITS_IN_INT];
  VEXOResult result = VEXO_RESULT_SUCCESS;
  if (!ReadNumberField(text, capacity, result) || !result.IsSuccess())
    return result;
  // As atoi: the leading integer of the text (12.5 gives 12, 1E3 gives 1),
  // held within int.
  const long number =
      cLocale != static_cast<locale_t>(0) ? strtol_l(text, nullptr, 10, cLocale) : std::strtol(text, nullptr, 10);
  value = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
  return result;
}

VEXOResult VEXODefaultTxtBuffer::ReadChar(char& c) {
  SkipBlanks();
  return GetCharFromBuffer(c) ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

VEXOResult VEXODefaultTxtBuffer::ReadBoolean(bool& value) {
  char c;
  const VEXOResult result = ReadChar(c);
  value = c == TRUE_CHAR;
  if (c == TRUE_CHAR || c == FALSE_CHAR)
    return result;
  return VEXO_RESULT_FAILURE;
}

VEXOResult VEXODefaultTxtBuffer::ReadInt(int& value) {
  value = kUnsetInteger;
  SkipBlanks();
  return ReadIntegerValue(value, SIZE_OF_DIGITS_IN_INT);
}

VEXOResult VEXODefaultTxtBuffer::ReadSingleByteAsInt(int& value) { return ReadInt(value); }

VEXOResult VEXODefaultTxtBuffer::ReadIntOrWhiteSpace(int& value) {
  value = kUnsetInteger;
  return ReadIntegerValue(value, SIZE_OF_DIGITS_IN_INT);
}

VEXOResult VEXODefaultTxtBuffer::ReadShort(short& value) {
  value = static_cast<short>(kUnsetInteger);
  SkipBlanks();
  int number = kUnsetInteger;
  const VEXOResult result = ReadIntegerValue(number, SIZE_OF_DIGITS_IN_SHORT);
  if (!result.IsSuccess())
    return result;
  if (number < SHRT_MIN || number > SHRT_MAX) {
    VEXOErrorEvent::Fire("%s", "\n Found short with value out of range.\n");
    return VEXO_RESULT_FAILURE;
  }
  value = static_cast<short>(number);
  return result;
}

VEXOResult VEXODefaultTxtBuffer::ReadDouble(double& value) {
  value = kUnsetDouble;
  SkipBlanks();
  char text[SIZE_OF_DIGITS_IN_DOUBLE];
  VEXOResult result = VEXO_RESULT_SUCCESS;
  if (!ReadNumberField(text, SIZE_OF_DIGITS_IN_DOUBLE, result) || !result.IsSuccess())
    return result;
  value = cLocale != static_cast<locale_t>(0) ? strtod_l(text, nullptr, cLocale) : std::strtod(text, nullptr);
  return result;
}

VEXOResult VEXODefaultTxtBuffer::ReadString(VEXOString& s, int length) {
  s = VEXOString();
  if (length <= 0)
    return VEXO_RESULT_SUCCESS;
  const std::size_t wanted = static_cast<std::size_t>(length);
  // The column escape pads to nine, or to the whole field when it is
  // narrower.
  const std::size_t column = std::min<std::size_t>(SEQUENCE_OF_NINE_BLANKS, wanted);
  Text stored;
  bool failed = false;
  while (stored.size() < wanted) {
    char c;
    if (!GetCharFromBuffer(c)) {
      failed = true;
      break;
    }
    if (IsLineFeed(c))
      continue;
    if (c == '\\') {
      char next;
      if (GetCharFromBuffer(next) && next == '9') {
        if (stored.size() < column)
          stored.append(column - stored.size(), BLANK_CHAR);
        continue;
      }
      // Any other character after the backslash is read again.
      BackUpOneChar();
    }
    stored.push_back(c);
  }
  s = Ascii(stored.c_str());
  return failed ? VEXO_RESULT_FAILURE : VEXO_RESULT_SUCCESS;
}

VEXOResult VEXODefaultTxtBuffer::ReadLngString(VEXOString& s, unsigned long length) {
  Text stored;
  bool failed = false;
  for (unsigned long i = 0; i < length; ++i) {
    char c;
    if (!GetCharFromBuffer(c)) {
      failed = true;
      break;
    }
    stored.push_back(c);
  }
  s = Ascii(stored.c_str());
  return failed ? VEXO_RESULT_FAILURE : VEXO_RESULT_SUCCESS;
}

VEXOResult VEXODefaultTxtBuffer::ReadAsciiString(char*& text, int length) {
  SkipBlanks();
  if (length < 1)
    return VEXO_RESULT_SUCCESS;
  if (text == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  int stored = 0;
  bool failed = false;
  while (stored < length) {
    char c;
    if (!GetCharFromBuffer(c)) {
      failed = true;
      break;
    }
    if (IsLineFeed(c))
      break;
    text[stored++] = c;
  }
  text[stored] = '\0';
  return failed ? VEXO_RESULT_FAILURE : VEXO_RESULT_SUCCESS;
}

VEXOResult VEXODefaultTxtBuffer::ExtractLineBuffer(int capacity, char* text) {
  SkipBlanks();
  int stored = 0;
  char c;
  bool read = GetCharFromBuffer(c);
  while (read && stored < capacity - 1 && !IsLineFeed(c)) {
    text[stored++] = c;
    read = GetCharFromBuffer(c);
  }
  // A line cut at the limit drops the character after it; when that is
  // the line end, its whole run goes.
  if (read && stored == capacity - 1)
    IsLineFeed(c);
  text[stored] = '\0';
  if (stored > 0)
    return VEXO_RESULT_SUCCESS;
  VEXOErrorEvent::Fire("%s", "\n Found line with invalid length.\n");
  return VEXO_RESULT_FAILURE;
}

VEXOResult VEXODefaultTxtBuffer::ReadLine(VEXOString& s) {
  s = VEXOString();
  char text[SIZE_OF_CHARS_IN_LINE];
  const VEXOResult result = ExtractLineBuffer(SIZE_OF_CHARS_IN_LINE, text);
  if (result.IsSuccess())
    s = Ascii(text);
  return result;
}

bool VEXODefaultTxtBuffer::IsNull() {
  char c;
  // A failed read gives "?" and counts as unset; the result says no more.
  static_cast<void>(ReadChar(c));
  if (c == UNSET_CHAR)
    return true;
  BackUpOneChar();
  return false;
}

bool VEXODefaultTxtBuffer::IsTxtBuffer() const { return true; }

VEXOResult VEXODefaultTxtBuffer::ReadNodeIndex(int&) { return VEXO_RESULT_SUCCESS; }

VEXOResult VEXODefaultTxtBuffer::ReadIntOrShort(int, int&) { return VEXO_RESULT_SUCCESS; }

VEXOResult VEXODefaultTxtBuffer::WriteShort(short&) { return VEXO_RESULT_FAILURE; }

VEXOResult VEXODefaultTxtBuffer::WriteSingleByteAsInt(int&) { return VEXO_RESULT_FAILURE; }

VEXOResult VEXODefaultTxtBuffer::WriteAsciiString(char*& text) {
  for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
    if (!SetCharToBuffer(*c))
      return VEXO_RESULT_FAILURE;
  }
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXODefaultTxtBuffer::WriteDouble(double& value) {
  char text[64];
  // uselocale with a null object changes nothing: the process locale then
  // formats, the best that is left.
  const locale_t previous = uselocale(cLocale);
  std::snprintf(text, sizeof text, "%e ", value);
  uselocale(previous);
  char* written = text;
  return WriteAsciiString(written);
}

VEXOResult VEXODefaultTxtBuffer::FlushBuffer() {
  return Handler() != nullptr ? Handler()->FlushBuffer() : VEXOResult(VEXO_RESULT_NO_VALUE);
}
