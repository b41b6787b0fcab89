// Arbitrary bytes read as a text exchange file: the first bytes (up to the
// first NUL, at most 16) are a script that picks the reads and their
// lengths, the rest is the data, read through VEXODefaultTxtBuffer over
// memory until its offset passes the end. Every read must end, stay in
// bounds and keep what it returns within what was asked.

#include <vexobase/exchange/VEXODefaultTxtBuffer.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <vexobase/math/VEXOPoint.h>
#include <vexobase/math/VEXOVector.h>
#include <vexobase/text/VEXOString.h>

#include "buffer_fuzz_input.h"

namespace {

unsigned long OffsetOf(const VEXODefaultTxtBuffer& buffer) {
  unsigned long offset = 0;
  buffer.GetOffset(offset);
  return offset;
}

void Step(VEXODefaultTxtBuffer& buffer, unsigned char op) {
  const int length = op >> 4;
  switch (op & 0x0F) {
  case 0: {
    int value;
    buffer.ReadInt(value);
    break;
  }
  case 1: {
    short value = 0;
    if (buffer.ReadShort(value).IsSuccess())
      Check(value >= SHRT_MIN && value <= SHRT_MAX);
    break;
  }
  case 2: {
    double value;
    buffer.ReadDouble(value);
    break;
  }
  case 3: {
    VEXOString s;
    buffer.ReadString(s, length * 7);
    Check(s.length() <= length * 7);
    break;
  }
  case 4: {
    VEXOString s;
    buffer.ReadLine(s);
    Check(s.length() <= 81);
    break;
  }
  case 5: {
    char text[17];
    std::memset(text, 'x', sizeof text);
    char* into = text;
    buffer.ReadAsciiString(into, length);
    if (length >= 1)
      Check(std::strlen(text) <= static_cast<std::size_t>(length));
    break;
  }
  case 6: {
    VEXOPoint3D point;
    buffer.ReadPoint(point);
    break;
  }
  case 7: {
    double low, high;
    buffer.ReadInterval(low, high);
    break;
  }
  case 8: {
    bool value;
    buffer.ReadBoolean(value);
    break;
  }
  case 9: {
    VEXOString s;
    buffer.ReadLngString(s, static_cast<unsigned long>(length));
    Check(s.length() <= length);
    break;
  }
  case 10: {
    int value;
    buffer.ReadIntOrWhiteSpace(value);
    break;
  }
  case 11: {
    // Back into the window, where SetOffset allows it.
    const unsigned long offset = OffsetOf(buffer);
    if (buffer.SetOffset(offset > static_cast<unsigned long>(length) ? offset - length : 0).IsSuccess())
      Check(OffsetOf(buffer) <= offset);
    break;
  }
  case 12:
    buffer.SkipChars(" -.0123456789");
    break;
  case 13: {
    VEXOVector vector;
    buffer.ReadVector(vector);
    break;
  }
  case 14:
    buffer.IsNull();
    break;
  default: {
    char c;
    buffer.ReadChar(c);
    break;
  }
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const BufferFuzzInput input = SplitBufferFuzzInput(data, size);
  const std::string& script = input.script;
  const unsigned int length = input.length;
  VEXODefaultTxtBuffer buffer(input.data, length);
  if (script.empty())
    return 0;
  // Every read past the end moves the offset on, so the loop ends; the
  // bound only keeps a slow input from running long.
  const std::size_t steps = 4 * static_cast<std::size_t>(length) + 64;
  for (std::size_t i = 0; i < steps && OffsetOf(buffer) < length; ++i) {
    Step(buffer, static_cast<unsigned char>(script[i % script.size()]));
    Check(OffsetOf(buffer) <= static_cast<unsigned long>(length) + 8);
  }
  return 0;
}
