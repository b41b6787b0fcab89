#ifndef VEXOBASE_TEXT_GK_ROSTRING_H
#define VEXOBASE_TEXT_GK_ROSTRING_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

// A read-only 8-bit string with a movable start: parsers keep one copy of
// the bytes and advance the offset as they consume text. The visible text is
// the zero-terminated text from the offset on; every comparison is byte-wise.
//
// It also carries the path matching used when files are chosen by pattern:
// matchPathPattern, a case-insensitive glob over "/" separated paths, and
// matchPathString, the test whether a path starts with a given component.
//
// The data always has one hidden zero byte after its size, so the visible
// text is terminated even when the bytes given had no terminator; an offset
// moved outside the data shows an empty text instead of foreign memory.
class VEXOBASE_API Gk_ROString : public VEXOAllocated {
public:
  // No data: size -1, the conversion to const char* gives null.
  Gk_ROString();
  // A copy of text and its terminator; a null text gives the empty text.
  Gk_ROString(const char* text);
  // size bytes copied (a negative size counts as 0).
  Gk_ROString(const char* bytes, int size);
  // Copies the data and keeps the offset.
  Gk_ROString(const Gk_ROString& other);
  virtual ~Gk_ROString();

  // Copies size, data and offset; answers a copy of the new value.
  Gk_ROString operator=(const Gk_ROString& other);

  // The byte at offset + i.
  char operator[](int i) const;
  operator const char*() const;

  // size - offset: the visible bytes with the terminator (at most INT_MAX).
  int len() const;

  int offsetVal() const;
  void setoffset(int offset);
  // Advances the offset by n, stopping at the limits of int.
  void offset(int n);

  // Position of s's visible text in the visible text, len() when absent.
  int find(const Gk_ROString& s) const;
  // Position of c in the visible text, -1 when absent.
  int find(char c) const;
  // Index in the data (offset not added) of the last c at or before
  // len() - from - 1; -1 when len() <= 1, when that start lies outside the
  // data (before it or past its last byte), or when c is absent.
  int reverseFind(char c, int from) const;

  // Whether the path starts with the component(s) of prefix. A prefix that
  // starts with "/" tests only that the path is absolute: 1 or 0. Otherwise
  // an absolute path gives -1, and a relative one the position after the
  // prefix and its separator: the prefix length, plus 1 when "/" follows;
  // -1 when the prefix is not a whole leading part of the path.
  int matchPathString(const Gk_ROString& prefix) const;

  // Glob match of this path against pattern, letters without regard to
  // case. A pattern that is used up matches the path and everything below
  // it. "\" quotes the next character; "?" and "[...]" (negated by "!" or
  // "^", with ranges a-b) take one character other than "/" and other than
  // a "." that begins a path component; "*" takes any run, "/" included,
  // and a "?" right after it takes one character other than "/". Runs of
  // "*" count as one. A set with a "/" in it, or without its "]", matches
  // nothing. Runs in time proportional to pattern length times path length.
  bool matchPathPattern(const Gk_ROString& pattern) const;

  // Numbers at the start of the visible text: a decimal integer (C strtol
  // saturated to int; Gk_StringToUInt32, the 32-bit strtoul rule of
  // Gk_StringParser::uIntValue) and a real read by VEXOFloatUtil::vexostrtod.
  int intValue() const;
  unsigned int uIntValue() const;
  double realValue() const;

protected:
  // The visible text, never null: "" for no data or an offset outside it.
  const char* text() const;

  char* data_;
  std::int32_t offset_;
  std::int32_t size_;

private:
  friend class Gk_String;

  // Replaces the data by the n bytes and a terminator; offset 0.
  void assignText(const char* bytes, int n);
};

// Byte-wise comparison of the visible texts.
VEXOBASE_API bool operator==(const Gk_ROString& a, const Gk_ROString& b);
VEXOBASE_API bool operator<(const Gk_ROString& a, const Gk_ROString& b);
// With a C text on one side; without these the conversions both ways would
// make "s == \"text\"" ambiguous.
VEXOBASE_API bool operator==(const Gk_ROString& a, const char* b);
VEXOBASE_API bool operator==(const char* a, const Gk_ROString& b);

// The writable variant: the same data, with writable bytes.
class VEXOBASE_API Gk_RWString : public Gk_ROString {
public:
  Gk_RWString();
  Gk_RWString(const Gk_RWString& other);
  Gk_RWString(const char* text);
  Gk_RWString(char* text);
  Gk_RWString(char* bytes, int size);

  Gk_RWString& operator=(const Gk_RWString& other);

  char& operator[](int i);
  char operator[](int i) const;
  operator char*();
  operator const char*() const;

  // Lowers every visible byte with C tolower.
  void toLower();
};

#endif
