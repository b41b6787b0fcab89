#ifndef VEXOBASE_TEXT_GK_STRING_H
#define VEXOBASE_TEXT_GK_STRING_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/text/Gk_ROString.h>

// A growable 8-bit buffer of the older toolkit, for code that works on raw
// bytes: stream packets, collected output, names read from files.
//
// The length counts every byte in use. A string built from a C text keeps
// the text's terminator as its last byte, and text appended to it goes in
// front of that terminator; a string built from raw bytes has none, and
// stays without one. The text is the bytes without a final terminator.
// A borrowing string works in the caller's buffer until it has to grow,
// and then moves to a buffer of its own.
class VEXOBASE_API Gk_String : public VEXOAllocated {
public:
  // Empty, no storage.
  Gk_String();
  // A copy of s and its terminator; a null s gives the empty text (length 1).
  Gk_String(const char* s);
  // The n bytes of s, without a terminator; n <= 0 gives the empty string.
  // A null s gives n zero bytes.
  Gk_String(const char* s, int n);
  // With borrow, s itself is the buffer (length strlen + 1) and is never
  // freed; otherwise a copy as Gk_String(const char*).
  Gk_String(bool borrow, char* s);
  Gk_String(const Gk_String& other);
  // The visible text of other, terminated.
  Gk_String(const Gk_ROString& other);
  ~Gk_String();

  Gk_String& operator=(const Gk_String& other);

  // Bytes in use, the terminator included.
  int len() const;
  // Bytes of the text: the length without a final zero byte.
  int dataLen() const;

  char operator[](int i) const;
  char& operator[](int i);
  // The buffer; null when the length is 0.
  operator char*() const;

  // Text in front of the terminator (at the end when there is none); an
  // empty string takes the appended text with its terminator.
  void append(const char* s);
  void append(const Gk_String& s);
  void append(const Gk_ROString& s);
  // One raw byte after the last byte: a terminator stays where it is.
  void append(char c);
  // n raw bytes after the last byte.
  void append(int n, char* bytes);

  // Ensures capacity for n bytes: nothing when 0 < n < capacity; otherwise
  // the capacity becomes the larger of twice the old one and n, at least 8,
  // and the buffer becomes the string's own.
  void grow(int n);
  // Pads the text with blanks, or cuts it, to n characters.
  void ensure(int n);
  // Cuts the text to n bytes.
  void chop(int n);
  // Length 0; the storage stays for reuse.
  void clear();
  // Drop n bytes of the text at the front or at the end; a terminator
  // stays. shrinkCharsAtEnd is shrinkEnd under its other name.
  void shrinkFront(int n);
  void shrinkEnd(int n);
  void shrinkCharsAtEnd(int n);

  // n bytes of the text from pos (fewer at its end, none past it) and a
  // terminator.
  Gk_String subset(int pos, int n) const;

  // The text as a new Gk_RWString; rwString is dataStr under its other name.
  Gk_RWString dataStr() const;
  Gk_RWString rwString() const;

private:
  bool terminated() const { return length_ > 0 && buffer_[length_ - 1] == '\0'; }
  // Makes room for n bytes in all; the old buffer is handed back (null when
  // it is the caller's or there was none) so that bytes being copied out of
  // it stay valid until the caller releases it.
  char* reserve(std::int64_t n);
  // Moves the bytes to a new buffer of the given capacity; hands back the
  // old buffer as reserve does.
  char* reallocate(std::int64_t capacity);
  void appendText(const char* text, int n);
  void appendBytes(const char* bytes, int n);

  char* buffer_;
  std::int32_t capacity_;
  std::int32_t length_;
  bool borrowed_;
};

// Byte-wise comparison of the texts; two empty strings are equal.
VEXOBASE_API bool operator==(const Gk_String& a, const Gk_String& b);
VEXOBASE_API bool operator<(const Gk_String& a, const Gk_String& b);
// With a C text on one side; without these the conversions both ways would
// make "s == \"text\"" ambiguous.
VEXOBASE_API bool operator==(const Gk_String& a, const char* b);
VEXOBASE_API bool operator==(const char* a, const Gk_String& b);

#endif
