#ifndef VEXOBASE_EXCHANGE_VEXODEFAULTTXTBUFFER_H
#define VEXOBASE_EXCHANGE_VEXODEFAULTTXTBUFFER_H

#include <cstdint>

#include <locale.h>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/exchange/VEXODefaultBuffer.h>

// Reads the tokens of a fixed-field text exchange file, and writes text
// tokens to an output handler.
//
// The grammar: tokens are separated by blanks (space, tab, line feed,
// carriage return); a number ends at a space or a tab and continues across
// line ends; "?" marks an unset field, which leaves the output at its
// sentinel (-3.14158e13 for doubles, -32764 for integers and shorts) and
// succeeds; "\9" in a string pads it with spaces to column nine. A read
// that fails gives "?", so at the end of the data a number read succeeds
// with its sentinel, after the handler's error event for each character
// looked at.
//
// Numbers are converted and written in a "C" locale object of the buffer's
// own, so the decimal separator is "." whatever the process locale.
// Writing always appends: the offset of a buffer for writing stays 0.
class VEXOBASE_API VEXODefaultTxtBuffer : public VEXODefaultBuffer {
public:
  VEXODefaultTxtBuffer(const VEXOFileHandle& file, bool write);
  VEXODefaultTxtBuffer(const unsigned char* data, unsigned int length);
  VEXODefaultTxtBuffer(const VEXODefaultTxtBuffer& other);
  ~VEXODefaultTxtBuffer() override;

  // The next character after the blanks; "?" and VEXO_RESULT_FAILURE when
  // none can be read.
  VEXOResult ReadChar(char& c) override;
  // "T" is true, "F" false; anything else false and VEXO_RESULT_FAILURE.
  VEXOResult ReadBoolean(bool& value) override;
  VEXOResult ReadInt(int& value) override;
  VEXOResult ReadSingleByteAsInt(int& value) override;
  // ReadInt without skipping blanks first: a blank fails.
  VEXOResult ReadIntOrWhiteSpace(int& value) override;
  // A value outside the range of short posts
  // "\n Found short with value out of range.\n", fails and keeps the
  // sentinel.
  VEXOResult ReadShort(short& value) override;
  VEXOResult ReadDouble(double& value) override;
  // A field of length characters: line ends are skipped, "\9" pads to
  // column nine. Fails when a read failed.
  VEXOResult ReadString(VEXOString& s, int length) override;
  // Up to length characters exactly as they stand.
  VEXOResult ReadLngString(VEXOString& s, unsigned long length) override;
  // After the blanks, up to length characters of the line into the
  // caller's length + 1 bytes, terminated.
  virtual VEXOResult ReadAsciiString(char*& text, int length);
  // The next line that is not blank, cut after 81 characters (the rest is
  // left for the next read).
  VEXOResult ReadLine(VEXOString& s) override;
  // "?" comes next (and is consumed); the blanks before stay skipped.
  bool IsNull() override;
  bool IsTxtBuffer() const override;
  // Nothing to read in text: VEXO_RESULT_SUCCESS.
  VEXOResult ReadNodeIndex(int& index) override;
  VEXOResult ReadIntOrShort(int width, int& value) override;

  // Not supported in text: VEXO_RESULT_FAILURE.
  VEXOResult WriteShort(short& value) override;
  virtual VEXOResult WriteSingleByteAsInt(int& value);
  // Appends the text; fails at the first character that cannot be stored.
  virtual VEXOResult WriteAsciiString(char*& text);
  // "%e" and a space: 1.500000e+00 with this C library.
  VEXOResult WriteDouble(double& value) override;

  void BackUpOneChar() { --offset; }
  VEXOResult FlushBuffer();
  // Skips the characters of set; the offset ends on the first character
  // outside it. Always true.
  bool SkipChars(const char* set);

private:
  static constexpr char UNSET_CHAR = '?';
  static constexpr char TAB_CHAR = '\t';
  static constexpr char BLANK_CHAR = ' ';
  static constexpr char LF_CHAR = '\n';
  static constexpr char CR_CHAR = '\r';
  static constexpr char TRUE_CHAR = 'T';
  static constexpr char FALSE_CHAR = 'F';
  static constexpr const char* BLANK_CHARS = " \t\n\r";
  static constexpr int SIZE_OF_DIGITS_IN_DOUBLE = 128;
  static constexpr int SIZE_OF_DIGITS_IN_INT = 128;
  static constexpr int SIZE_OF_DIGITS_IN_SHORT = 128;
  static constexpr int SIZE_OF_CHARS_IN_LINE = 82;
  static constexpr int SEQUENCE_OF_NINE_BLANKS = 9;

  // The number text of a field into text (capacity bytes): fails after a
  // warning when there is none, and after an error event when it goes on
  // past capacity - 1 characters (the rest of it is then skipped).
  VEXOResult ExtractNumberBuffer(int capacity, char* text);
  VEXOResult ExtractLineBuffer(int capacity, char* text);
  // An integer field; an unset field succeeds and leaves value.
  VEXOResult ReadIntegerValue(int& value, int capacity);
  // The number text of a field; false for an unset field.
  bool ReadNumberField(char* text, int capacity, VEXOResult& result);
  // A line end consumes its whole run; the offset ends after it.
  bool IsLineFeed(char c);
  bool IsUnsetField();
  // The character at the offset, "?" when it cannot be read.
  bool GetCharFromBuffer(char& c);
  bool SetCharToBuffer(char c);
  static bool IsOneOf(char c, const char* set);
  static bool IsSingleSpace(char c);
  void SkipBlanks();
  // The bytes of the handler's window from the offset on (see
  // VEXOBufferManager::GetWindowFrom); 0 without a handler.
  std::uint32_t WindowFrom(const unsigned char*& bytes) const {
    return Handler() != nullptr ? Handler()->GetWindowFrom(static_cast<std::int32_t>(offset), bytes) : 0;
  }
  // The number ends before the character just read: the offset moves back
  // onto it, and onto an exponent mark before it.
  void PutBack(char previous);

  locale_t cLocale;
};

class VEXOBASE_API VEXODefaultTxtBufferHandle : public VEXOTypedHandle<VEXODefaultTxtBuffer> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
