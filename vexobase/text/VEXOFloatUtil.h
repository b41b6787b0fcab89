#ifndef VEXOBASE_TEXT_VEXOFLOATUTIL_H
#define VEXOBASE_TEXT_VEXOFLOATUTIL_H

#include <vexobase/core/VEXOExport.h>

// The library's decimal number reader. Exchange files always write "." as
// the decimal separator, whatever locale the host process runs in, so the
// reader never consults the C locale: it reads a sign, digits, one point and
// an exponent introduced by "E", "e", "D" or "d" (the Fortran form).
//
// The mantissa takes digits while it stays below 2^53; a longer integer
// part only scales the value by ten per further digit, and further fraction
// digits are dropped. The value is then the mantissa times 10^e, formed as
// 5^e and a binary shift. Numbers whose digit count plus exponent lies
// beyond +-308 are read by C strtod in the "C" locale, with its end. An
// integer part past 2^53 followed by a written exponent gives the exact
// decimal value of the text, correctly rounded.
class VEXOBASE_API VEXOFloatUtil {
public:
  VEXOFloatUtil() = delete;

  // Reads a number at the start of text. A null text gives 0.0 and leaves
  // end alone; otherwise *end (when end is not null) receives the first
  // character not read. A text that does not start with white space, a
  // digit, "+", "-" or "." gives 0.0 with *end at text.
  static double vexostrtod(const char* text, char** end);

  // The value vexostrtod reads, 0.0 for a null text.
  static double vexoatof(const char* text);

private:
  // 1 for null or "+", -1 for "-", 0 for anything else.
  static int checkSign(unsigned char* p);
};

#endif
