#ifndef VEXOBASE_TEXT_VEXOSTRINGUTIL_H
#define VEXOBASE_TEXT_VEXOSTRINGUTIL_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>

// Conversions between VEXOString and numbers, booleans and C buffers, and
// the small text utilities the translators share.
//
// The parsers first convert the text to US-ASCII, so a character outside
// ASCII becomes the converter's substitution byte and ends a number. They
// read what the C conversions read (leading blanks, trailing garbage: "12abc"
// gives 12) in the current C numeric locale; hold a
// VEXOLocalNumericLocaleOverride while parsing exchange data. On failure the
// output is left untouched.

// Success when the value is not 0 or the text starts with "0"; so "-0" and
// " 0" fail. Values beyond the range of the result saturate.
VEXOBASE_API VEXOResult VEXOStringToInteger(const VEXOString& text, int& value);
VEXOBASE_API VEXOResult VEXOStringToLongLong(const VEXOString& text, std::int64_t& value);
// Decimal; always succeeds once the text converts, whatever it holds.
VEXOBASE_API VEXOResult VEXOStringToULongLong(const VEXOString& text, std::uint64_t& value);
// The same for callers that hold the 64-bit value as long long, the usual
// spelling of a 64-bit integer elsewhere; here std::int64_t is long, a
// distinct type that a long long variable cannot bind to.
inline VEXOResult VEXOStringToLongLong(const VEXOString& text, long long& value) {
  std::int64_t parsed = 0;
  const VEXOResult result = VEXOStringToLongLong(text, parsed);
  if (result.IsSuccess())
    value = parsed;
  return result;
}
inline VEXOResult VEXOStringToULongLong(const VEXOString& text, unsigned long long& value) {
  std::uint64_t parsed = 0;
  const VEXOResult result = VEXOStringToULongLong(text, parsed);
  if (result.IsSuccess())
    value = parsed;
  return result;
}
// Success when the value is not 0.0 (NaN included) or VEXOStringCheckIsZero
// accepts the text.
VEXOBASE_API VEXOResult VEXOStringToDouble(const VEXOString& text, double& value);
// "Yes", "True", "On" and "No", "False", "Off", ignoring case.
VEXOBASE_API VEXOResult VEXOStringToBool(const VEXOString& text, bool& value);

// Tells a written zero ("0", "-0.000", "0.0E+00") from text that a C number
// conversion read as 0 because it could not read it: the whole text is made
// of "+-.0Ee", a sign stands only at the start or right after an exponent
// letter and is not last, an exponent letter is not last and is followed by
// a sign or "0", and the mantissa and each exponent part hold at most one
// ".". False for null or empty text.
VEXOBASE_API bool VEXOStringCheckIsZero(const char* text);

VEXOBASE_API VEXOString VEXOStringFromInteger(int value);
VEXOBASE_API VEXOString VEXOStringFromULong(unsigned long value);
VEXOBASE_API VEXOString VEXOStringFromULongLong(std::uint64_t value);
// The formatter's default double output: 15 significant digits ("%#.15G")
// with the trailing zeros of the mantissa removed down to one digit after
// the decimal point, so 1.0, 0.5 and 1.0E+20.
VEXOBASE_API VEXOString VEXOStringFromDouble(double value);
// "true" or "false".
VEXOBASE_API VEXOString VEXOStringFromBool(bool value);
// Zero-terminated UTF-16.
VEXOBASE_API VEXOString VEXOStringFromUnicodeWChars(const unsigned short* text);

// Zero-terminated copies the caller releases with the matching release
// function: 8-bit text in the default code page, and UTF-16. On failure out
// is null.
VEXOBASE_API VEXOResult VEXOStringToChars(const VEXOString& text, char*& out);
VEXOBASE_API VEXOResult VEXOStringToWideChars(const VEXOString& text, unsigned short*& out);
// Free the buffer (null is fine) and null the pointer.
VEXOBASE_API VEXOResult VEXOReleaseChars(char*& buffer);
VEXOBASE_API VEXOResult VEXOReleaseWideChars(unsigned short*& buffer);

// The text without the leading and trailing units for which C iswspace
// holds (in the current C locale).
VEXOBASE_API VEXOString VEXOStringGetTrimmedString(const VEXOString& text);
VEXOBASE_API bool VEXOStringCheckIfWhiteSpace(const VEXOString& text);
// Each UTF-16 unit mapped by C towlower or towupper (current C locale).
VEXOBASE_API VEXOString VEXOStringConvertToLowerCase(const VEXOString& text);
VEXOBASE_API VEXOString VEXOStringConvertToUpperCase(const VEXOString& text);
// Every unit above 0x7F replaced by c (0 cuts the text there).
VEXOBASE_API VEXOString VEXOStringReplaceNonASCIICharsWith(const VEXOString& text, unsigned short c);
// out is in without the double quotes at its start and at its end, however
// many there are; quotes inside stay. Always succeeds.
VEXOBASE_API VEXOResult RemoveDoubleQuotesAtStartAndEndOf(const VEXOString& in, VEXOString& out);

#endif
