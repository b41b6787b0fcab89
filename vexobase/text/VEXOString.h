#ifndef VEXOBASE_TEXT_VEXOSTRING_H
#define VEXOBASE_TEXT_VEXOSTRING_H

#include <cstdint>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>

U_NAMESPACE_BEGIN
class UnicodeString;
U_NAMESPACE_END
struct UConverter;

// The library's one string type: UTF-16 text over a heap ICU UnicodeString,
// with the conversions translators need (8-bit text in any code page, UTF-8,
// UTF-32, wide characters, and a restricted ASCII form that is safe inside
// file formats).
//
// Immutable by convention: every operation that produces text returns a new
// string, and only assignment changes one in place. A string may be read
// from several threads at once; it must not be assigned while another
// thread reads it.
//
// The ICU text always ends with one U+0000 unit that belongs to its content.
// Hence length() is one less than the ICU length, an embedded U+0000 cannot
// be stored (building stops at the first one), and single-character searches
// see the terminator: indexOf(0) finds position length().
//
// getBadConversion() remembers that the text could not be built faithfully
// from its source: an unknown code page (the bytes are then decoded with the
// default code page) or invalid UTF-32 (the string is then empty).
//
// A string whose construction ran out of memory holds no text: length() is
// -1, it compares below every other string, and conversions write nothing.
class VEXOBASE_API VEXOString : public VEXOAllocated {
public:
  // Bitmap over the codes 0-127 (bit c % 32 of word c / 32) of the bytes that
  // convertToRestrictedASCII keeps: the control codes except line feed, the
  // blank, " % & ' ( ) * + , - . / digits : ; < = > ? letters _ and 0x7F.
  static const std::uint32_t _invariantCharacters[4];
  static constexpr const char* CODEPAGE_NAME_ASCII = "US-ASCII";

  VEXOString();
  VEXOString(const VEXOString& other);
  // One UTF-16 code unit; 0 gives the empty string. Explicit, as is the
  // code point form, so that a number never turns into a one-character
  // string where a text is expected.
  explicit VEXOString(unsigned short c);
  // One code point (one or two code units); 0, or a value that is not a
  // code point, gives the empty string.
  explicit VEXOString(int c);
  // Zero-terminated UTF-16, taken unit for unit; null gives the empty string.
  VEXOString(const unsigned short* s);
  // Zero-terminated UTF-32; null gives the empty string, invalid input (a
  // surrogate or a value beyond U+10FFFF) the empty string and the flag.
  VEXOString(const int* s);
  // Zero-terminated 8-bit text in the named code page (an ICU converter
  // name). Null and "" mean the default code page; an unknown name decodes
  // with the default code page and sets the flag. Bytes that are not valid
  // in the code page become U+FFFD.
  VEXOString(const char* s, const char* codepage = nullptr);
  // UTF-8 text, whatever the default code page; the text ends at the first
  // zero byte of `utf8`, if any. Ill-formed sequences become U+FFFD, as they
  // do with the code page "UTF-8" (the flag stays clear). Explicit, because
  // a const char* converts to the code page form above instead: the caller
  // says which decoding it means.
  explicit VEXOString(std::string_view utf8);
  virtual ~VEXOString();

  VEXOString& operator=(const VEXOString& other);
  // Takes the other text over; the source is left with this string's text.
  VEXOString& operator=(VEXOString&& other) noexcept;

  VEXOString operator+(const VEXOString& other) const;

  // Number of UTF-16 code units, -1 when there is no text.
  int length() const;
  // The unit at i for 0 <= i <= length() (0 at length()), 0xFFFF otherwise.
  unsigned short charAt(int i) const;

  // Comparisons in code point order; the IgnoreCase forms compare the
  // default case foldings. compareTo... give -1, 0 or 1.
  bool equals(const VEXOString& other) const;
  bool equalsIgnoreCase(const VEXOString& other) const;
  int compareTo(const VEXOString& other) const;
  int compareToIgnoreCase(const VEXOString& other) const;
  bool operator<(const VEXOString& other) const;
  bool operator<=(const VEXOString& other) const;
  bool operator>(const VEXOString& other) const;
  // The same as equals: two strings without text are not equal.
  friend bool operator==(const VEXOString& a, const VEXOString& b) { return a.equals(b); }
  friend bool operator!=(const VEXOString& a, const VEXOString& b) { return !a.equals(b); }

  // ICU's hash of the text (terminator included), never negative. Strings
  // that differ only in case hash differently.
  int hashCode() const;

  // Positions of a code unit, -1 if absent. The from forms search the
  // positions from..length() (from < 0: all of them); the terminator at
  // length() takes part.
  int indexOf(unsigned short c) const;
  int lastIndexOf(unsigned short c) const;
  int indexOf(unsigned short c, int from) const;
  int lastIndexOf(unsigned short c, int from) const;
  // First or last position p >= from where s occurs, -1 if none. An empty s
  // is found at length() only: indexOf when from < length(), lastIndexOf
  // when from <= length().
  int indexOf(const VEXOString& s, int from = 0) const;
  int lastIndexOf(const VEXOString& s, int from = 0) const;
  // An empty s is neither a prefix nor a suffix.
  bool startsWith(const VEXOString& s) const;
  bool endsWith(const VEXOString& s) const;

  // Units begin..end-1, with begin raised to 0 and end lowered to length();
  // empty when end <= begin.
  VEXOString substring(int begin) const;
  VEXOString substring(int begin, int end) const;

  // Every unit equal to from, the terminator included, becomes to; the
  // result ends at its first U+0000. So replacing by 0 cuts the text at the
  // first from, and replacing 0 appends to.
  VEXOString replace(unsigned short from, unsigned short to) const;

  bool getBadConversion() const;

  // Conversions into a caller buffer of `capacity` units of the target,
  // terminator included. A null buffer gives VEXO_RESULT_INVALID_ARGUMENT.
  // Otherwise a buffer of at least one unit always ends up holding either
  // the whole zero-terminated text (VEXO_RESULT_SUCCESS) or the empty string
  // (a failure); a capacity below 1 writes nothing and fails. Output that
  // would exactly fill the buffer without its terminator is a failure, as
  // is text that cannot be represented (an unpaired surrogate for the UTF
  // forms). getConvertTo...Size() is the capacity that succeeds.
  VEXOResult convertToUTF8(char* buffer, int capacity) const;
  VEXOResult convertToUTF16(unsigned short* buffer, int capacity) const;
  VEXOResult convertToUTF32(int* buffer, int capacity) const;
  // wchar_t is UTF-32 on this platform.
  VEXOResult convertToWideCharacter(wchar_t* buffer, int capacity) const;
  // 8-bit text in the named code page (null: the default code page; an
  // unknown name falls back to it). Characters the code page cannot hold,
  // invisible ones (U+00AD, U+200B, U+FEFF...) included, each become its
  // substitution bytes; with substitute true every byte equal to
  // one of the substitution bytes is then replaced by substituteChar.
  // VEXO_RESULT_UNEXPECTED_ERROR when no converter at all can be opened.
  VEXOResult convertToMBCS(char* buffer, int capacity, const char* codepage = nullptr, bool substitute = false,
                           char substituteChar = '_') const;
  // US-ASCII in which every byte outside _invariantCharacters, and every
  // character that ASCII cannot hold, is written as "_".
  VEXOResult convertToRestrictedASCII(char* buffer, int capacity) const;

  // Buffer sizes in target units, terminator included; 0 when there is no
  // text (and, for MBCS, when no converter can be opened).
  int getConvertToUTF8Size() const;
  int getConvertToUTF16Size() const;
  int getConvertToUTF32Size() const;
  int getConvertToWideCharacterSize() const;
  int getConvertToMBCSSize(const char* codepage = nullptr) const;
  int getConvertToRestrictedASCIISize() const;

  // The text as UTF-8; an unpaired surrogate becomes U+FFFD, and a string
  // without text gives the empty string.
  std::string toUTF8() const;

private:
  // The hash of the hash containers' string keys (containers/VEXOHashMap.h)
  // reads ASCII text in place.
  friend VEXOBASE_API std::uint32_t VEXOStringHashIgnoreCase(const VEXOString& key);

  VEXOBASE_LOCAL explicit VEXOString(icu::UnicodeString* text);

  // The text (without terminator) through converter into buffer, which the
  // callers have checked and terminated; no converter is an unexpected
  // error, a text that does not fit or convert a failure (buffer emptied).
  VEXOResult fromUnicode(UConverter* converter, char* buffer, int capacity) const;

  bool badConversion_;
  icu::UnicodeString* text_;
};

#endif
