// Arbitrary bytes read as a binary exchange file: the first bytes (up to
// the first NUL, at most 16) are a script that picks the reads, the byte
// order and the lengths, the rest is the data, read through
// VEXODefaultBinaryBuffer over memory until its offset passes the end.
// Fixed-width reads must advance by their width; strings must come whole
// from the data or not at all.

#include <vexobase/exchange/VEXODefaultBinaryBuffer.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <vexobase/math/VEXOPoint.h>
#include <vexobase/text/VEXOString.h>

#include "buffer_fuzz_input.h"

namespace {

unsigned long OffsetOf(const VEXODefaultBinaryBuffer& buffer) {
  unsigned long offset = 0;
  buffer.GetOffset(offset);
  return offset;
}

// One read; the offset must move by exactly `width` when width >= 0.
void Step(VEXODefaultBinaryBuffer& buffer, unsigned char op, unsigned int size) {
  const unsigned long before = OffsetOf(buffer);
  const int length = op >> 4;
  long width = -1;
  switch (op & 0x0F) {
  case 0: {
    char c;
    buffer.ReadChar(c);
    width = 1;
    break;
  }
  case 1: {
    short value;
    buffer.ReadShort(value);
    width = 2;
    break;
  }
  case 2: {
    int value;
    buffer.ReadInt(value);
    width = 4;
    break;
  }
  case 3: {
    double value;
    buffer.ReadDouble(value);
    width = 8;
    break;
  }
  case 4: {
    float value;
    buffer.ReadFloat(value);
    width = 4;
    break;
  }
  case 5: {
    unsigned long value;
    buffer.ReadULngInt(value);
    Check(value <= 0xFFFFFFFFul);
    width = 4;
    break;
  }
  case 6: {
    int index;
    buffer.ReadNodeIndex(index);
    const unsigned long moved = OffsetOf(buffer) - before;
    Check(moved == 2 || moved == 4);
    break;
  }
  case 7: {
    // A length taken from the data, as a reader of counted strings does.
    int count = 0;
    buffer.ReadSingleByteAsInt(count);
    const unsigned long at = OffsetOf(buffer);
    VEXOString s;
    const int wanted = count < 0 ? 1 : count * (length + 1) * 97;
    if (buffer.ReadString(s, wanted).IsSuccess()) {
      Check(at + static_cast<unsigned long>(wanted) <= size);
      Check(OffsetOf(buffer) == at + static_cast<unsigned long>(wanted));
      Check(s.length() <= wanted);
    } else {
      Check(OffsetOf(buffer) == at);
    }
    break;
  }
  case 8: {
    char text[17];
    char* into = text;
    if (buffer.ReadAsciiString(into, length).IsSuccess())
      Check(OffsetOf(buffer) == before + static_cast<unsigned long>(length));
    break;
  }
  case 9: {
    bool value;
    buffer.ReadBoolean(value);
    width = 1;
    break;
  }
  case 10: {
    VEXOPoint3D point;
    buffer.ReadPoint(point);
    width = 24;
    break;
  }
  case 11: {
    double low, high;
    buffer.ReadInterval(low, high);
    width = 16;
    break;
  }
  case 12:
    buffer.SetEndianness(length % 3 == 0 ? VEXODefaultBinaryBuffer::BigEndianMode
                                         : static_cast<VEXODefaultBinaryBuffer::VEXOEndianMode>(length));
    width = 0;
    break;
  case 13:
    if (buffer.SetOffset(before > static_cast<unsigned long>(length) ? before - length : 0).IsSuccess())
      Check(OffsetOf(buffer) <= before);
    break;
  default: {
    int value;
    buffer.ReadIntOrWhiteSpace(value);
    width = 4;
    break;
  }
  }
  if (width >= 0)
    Check(OffsetOf(buffer) == before + static_cast<unsigned long>(width));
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
  VEXODefaultBinaryBuffer buffer(input.data, length);
  if (script.empty())
    return 0;
  const std::size_t steps = 2 * static_cast<std::size_t>(length) + 64;
  for (std::size_t i = 0; i < steps && OffsetOf(buffer) < length; ++i)
    Step(buffer, static_cast<unsigned char>(script[i % script.size()]), length);
  return 0;
}
