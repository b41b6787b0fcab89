#ifndef VEXOBASE_TEXT_GK_STRINGPARSER_H
#define VEXOBASE_TEXT_GK_STRINGPARSER_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/text/Gk_String.h>
#include <vexobase/text/VEXOString.h>

// C strtoul as a C library with a 32-bit unsigned long computes it, the one
// rule of the toolkit's unsigned readers: the magnitude saturates at
// UINT32_MAX, and a "-" then negates it in 32 bits ("-5" gives 4294967291,
// "-2147483649" gives 2147483647, "-4294967296" gives 4294967295). end and
// base as for strtoul.
VEXOBASE_API unsigned int Gk_StringToUInt32(const char* text, char** end, int base);

// Answers whether an 8-bit text is an integer or a real number, and what its
// value is, for the readers of the older toolkit.
//
// The checks (isInteger, isReal, ...) read the text from a start position;
// a position before the text or past its end holds nothing, and every check
// fails there. The conversions read the
// whole text: integers with the C library (base 0: "0x" is hexadecimal, a
// leading 0 octal), reals with the library's own decimal reader, which does
// not depend on the locale. A conversion that stops before the end of the
// text is a cancellation point: a pending abort request is taken there.
//
// The text is always kept terminated, so that the C conversions stop inside
// it whatever bytes it was built from.
class VEXOBASE_API Gk_StringParser : public VEXOAllocated {
public:
  Gk_StringParser(const Gk_String& text);
  // The text in US-ASCII, characters outside it as the converter writes them.
  Gk_StringParser(const VEXOString& text);
  // A C text; without this form a literal would fit both string types.
  Gk_StringParser(const char* text);
  // length bytes of buffer; when length is above 1 the last of them is
  // replaced by a terminator.
  Gk_StringParser(char* buffer, int length);
  Gk_StringParser(const Gk_StringParser& other);
  Gk_StringParser& operator=(const Gk_StringParser& other);
  virtual ~Gk_StringParser();

  void initialize(const Gk_String& text);
  void initialize(const VEXOString& text);
  void initialize(const char* text);
  void initialize(char* buffer, int length);
  void clear();

  // Digits from start up to the first byte that is not one.
  int countDigits(int start) const;
  int countHexDigits(int start) const;

  // An optional sign, then "0x" and hexadecimal digits or decimal digits,
  // and nothing more.
  bool isInteger(int start) const;
  bool isUnsignedInteger(int start) const;
  // An optional sign, digits with at most one point (a digit on at least one
  // side of it), then the end or "E"/"e" and an integer.
  bool isReal(int start) const;
  bool isString(const char* s) const;

  // 32-bit results: values beyond the range saturate, as the C conversions
  // do for their own width.
  int intValue();
  unsigned int uIntValue();
  // A second point ends the first number and starts a fraction that is
  // added: "1.5.2" reads as 1.7.
  double realValue();

protected:
  char firstChar() const;
  // After a conversion: takes a pending abort when characters remain
  // unconverted.
  void testSpill();

private:
  void setText(const Gk_String& text);
  const char* chars() const;
  // The text from start, or null when start lies outside it.
  const char* from(int start) const;
  // Length of the run from start of bytes that pass the test; end marks the
  // byte that stopped it, unless the text ended first.
  int countRun(int start, bool (*test)(char)) const;
  bool isIntegerFrom(int start, bool signAllowed) const;

  Gk_String text_;
  // Where the last conversion or digit count stopped; the checks move it
  // too, as a cursor, without changing what the parser holds.
  mutable char* end_;
  bool converted_;
};

#endif
