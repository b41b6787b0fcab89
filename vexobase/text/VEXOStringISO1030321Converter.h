#ifndef VEXOBASE_TEXT_VEXOSTRINGISO1030321CONVERTER_H
#define VEXOBASE_TEXT_VEXOSTRINGISO1030321CONVERTER_H

#include <cstddef>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>

// The string bodies of ISO 10303-21 exchange files (STEP physical files).
// Such a body is 7-bit text; characters outside ASCII are written as control
// directives:
//
//   \S\c             one character of the upper half of ISO 8859-1: the
//                    code of the ASCII character c plus 0x80 ("caf\S\i" is
//                    "café");
//   \X2\hhhh...\X0\  UTF-16 code units, four upper-case hexadecimal digits
//                    each ("\X2\00E900E8\X0\" is "éè"; a supplementary
//                    character is its surrogate pair, "\X2\D83DDE00\X0\").
//
// Only these two directives are known. Any other directive of the format
// (\X\, \X4\, \P.\, the doubled backslash) stays in the text as it is, and so
// does the quoting of the string itself (enclosing and doubled apostrophes),
// which the caller handles.
//
// A converter keeps the last text handed in or produced in a buffer of its
// own; ConvertToASCII hands out a pointer into it.

class VEXOBASE_API VEXOStringISO1030321Converter : public VEXOAllocated {
public:
  VEXOStringISO1030321Converter();
  // Copies hold buffers of their own.
  VEXOStringISO1030321Converter(const VEXOStringISO1030321Converter& other);
  VEXOStringISO1030321Converter& operator=(const VEXOStringISO1030321Converter& other);
  virtual ~VEXOStringISO1030321Converter();

protected:
  // Frees the buffer and stores a copy of text in it; null stays null.
  void ResetUSAsciiString(const char* text);
  // The buffer, null at first.
  const char* USAsciiString() const { return usAsciiString_; }
  // The buffer made ready for a text of n bytes and its terminator: the
  // buffer of the last text when that is long enough, else a new one.
  // Converters go through the bodies of a file one after the other, so
  // most conversions need no allocation.
  char* ReserveUSAsciiString(std::size_t n);

private:
  void ReleaseUSAsciiString();

  char* usAsciiString_;
};

class VEXOBASE_API VEXOStringISO1030321Reader : public VEXOStringISO1030321Converter {
public:
  // Decodes the directives of the body from left to right. The first one
  // that does not decode ends the decoding: from there on the text is kept
  // as it stands (a "\X2\" without its "\X0\", a group whose length is not
  // a whole number of four-digit units, a "\S\" at the end of the text or
  // before a byte outside ASCII). The bytes around the directives are text
  // in the default code page. A null text gives the empty string. A
  // malformed body is never an error: the result is always
  // VEXO_RESULT_SUCCESS.
  VEXOResult ConvertFromASCII(const char* text, VEXOString& out);
};

class VEXOBASE_API VEXOStringISO1030321Writer : public VEXOStringISO1030321Converter {
public:
  // Encodes every maximal run of UTF-16 units above 127 as one "\X2\" group;
  // ASCII characters, the backslash and the apostrophe included, are copied
  // as they are. out points to the converter's buffer, valid until the next
  // conversion or the converter's destruction; it is null for an empty text
  // and when the text cannot be encoded (a string without text).
  VEXOResult ConvertToASCII(const VEXOString& text, const char*& out);
};

// One "\X2\"..."\X0\" group. The group is decoded on the first GetResult;
// later calls hand out the same result.
class VEXOBASE_API VEXOStringISO10646Reader : public VEXOAllocated {
public:
  // Keeps a copy of the whole group, markers included (null is kept as an
  // empty text).
  explicit VEXOStringISO10646Reader(const char* directive);
  VEXOStringISO10646Reader(const VEXOStringISO10646Reader& other);
  VEXOStringISO10646Reader& operator=(const VEXOStringISO10646Reader& other);
  virtual ~VEXOStringISO10646Reader();

  // The group is well formed when it starts with "\X2\", ends with "\X0\",
  // has at least 12 characters and a whole number of four-character units
  // between the markers. Each unit is read as C sscanf "%x" reads it, so a
  // character that is not a hexadecimal digit ends that number early; a
  // unit of 0 adds nothing, and surrogates are added as they come, so that
  // a pair of units makes one supplementary character. VEXO_RESULT_FAILURE
  // (and an empty out) for a group that is not well formed.
  VEXOResult GetResult(VEXOString& out);

private:
  // -1 not yet determined, 0 not recognised, 2 the "\X2\" form.
  void DetermineEncoding();
  int GetNumberOfQuadruplets() const;
  // The i-th four digits and a terminator into out; nothing for an i
  // outside the group.
  void GetQuadrupletAt(int i, char* out) const;
  static unsigned short GetUChar(const char* digits);

  char* directive_;
  int encoding_;
  VEXOString result_;
};

// One "\S\" directive: the "\S\" and the character after it.
class VEXOBASE_API VEXOStringISO8859Reader : public VEXOAllocated {
public:
  // Keeps a copy of the first four characters of directive (fewer when its
  // text ends before; null is kept as an empty text).
  explicit VEXOStringISO8859Reader(const char* directive);
  VEXOStringISO8859Reader(const VEXOStringISO8859Reader& other);
  VEXOStringISO8859Reader& operator=(const VEXOStringISO8859Reader& other);
  virtual ~VEXOStringISO8859Reader();

  // The character whose code is the fourth character's plus 0x80, for a
  // fourth character from 1 to 127. VEXO_RESULT_FAILURE and an empty out
  // when the text does not start with "\S\" or has no such fourth
  // character.
  VEXOResult GetResult(VEXOString& out);

private:
  void DetermineEncoding();

  char directive_[5];
  // -1 not yet determined, 0 not recognised, 1 the "\S\" form.
  int encoding_;
  VEXOString result_;
};

// Encodes one text as the writer does (see VEXOStringISO1030321Writer).
class VEXOBASE_API VEXOStringISO10646Writer : public VEXOAllocated {
public:
  explicit VEXOStringISO10646Writer(const VEXOString& text);
  VEXOStringISO10646Writer(const VEXOStringISO10646Writer& other) = default;
  VEXOStringISO10646Writer& operator=(const VEXOStringISO10646Writer& other) = default;
  virtual ~VEXOStringISO10646Writer();

  // VEXO_RESULT_FAILURE only for a string without text (its construction ran
  // out of memory).
  VEXOResult GetResult(VEXOString& out);

private:
  VEXOString text_;
  VEXOString result_;
};

#endif
