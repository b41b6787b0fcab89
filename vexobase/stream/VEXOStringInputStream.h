#ifndef VEXOBASE_STREAM_VEXOSTRINGINPUTSTREAM_H
#define VEXOBASE_STREAM_VEXOSTRINGINPUTSTREAM_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/stream/VEXOInputStream.h>
#include <vexobase/text/Gk_String.h>

// An input stream over an in-memory 8-bit text, for readers that parse a
// text already in hand. The stream keeps its own copy of the text and
// serves the characters before its terminating zero; bytes can be pushed
// back by moving the position.
class VEXOBASE_API VEXOStringInputStream : public VEXOInputStream {
public:
  // A cancellation point. The text is expected to be a terminated C text
  // (as a Gk_String built from a C string is); a text without a trailing
  // zero is served whole.
  explicit VEXOStringInputStream(const Gk_String& text);
  VEXOStringInputStream(const VEXOStringInputStream& other);
  VEXOStringInputStream& operator=(const VEXOStringInputStream& other);
  ~VEXOStringInputStream() override;

  // Not supported: a cancellation point, then null.
  VEXOInputStream* duplicate() override;
  int readChar() override;
  int read(char* const data, int len) override;
  // 1 while a character remains, else 0: a flag, not a count.
  int available() const override;
  // Step the position back by one byte or by the string's len(), never
  // below 0. The bytes themselves are not compared: the text is unchanged.
  bool add(char c) override;
  bool add(const Gk_String& s) override;
  long getCurrentOffset() const override;
  // Takes the offset as given; an offset outside the text reads nothing.
  // One beyond the 32-bit range is held as INT32_MAX or INT32_MIN.
  void setOffset(long offset) override;

  // The unread rest of the text, from the position to the end.
  Gk_String contents() const;

protected:
  Gk_String text;
  // Index of the next character to read.
  int position;

private:
  // Number of characters served: the text without its terminating zero.
  int end() const;
};

#endif
