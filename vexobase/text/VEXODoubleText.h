#ifndef VEXOBASE_TEXT_VEXODOUBLETEXT_H
#define VEXOBASE_TEXT_VEXODOUBLETEXT_H

#include <cstddef>

// The library's one text form of a double: "%#.15G" with the zeros after
// the last significant digit trimmed to one after the point
// (VEXOStringFromDouble and the stream formatter's default), and the
// trimming itself, which the formatter also applies to its callers'
// formats. Texts live in the caller's 128-character buffer.
//
// Internal to the library: neither installed nor exported.

// Writes the default text of value into text; returns its length.
std::size_t VEXOPrintDefaultDouble(char (&text)[128], double value);

// Trims the length characters of a printed double in place: zeros at the
// end of the fraction go, one digit stays after the point. The exponent
// starts at the first `exponentPattern` and is kept; a null pattern turns
// the trimming off. Returns the new length.
std::size_t VEXOKeepDecimalAndOneZero(char* text, std::size_t length, const char* exponentPattern);

// The length of the mantissa: the text before the first exponentPattern.
std::size_t VEXOMantissaLength(const char* text, std::size_t length, const char* exponentPattern);

// The mantissa's length once the zeros at the end of its fraction, in the
// radix of the current C locale, are trimmed to one digit after the point.
std::size_t VEXOTrimFractionZeros(const char* mantissa, std::size_t length);

#endif
