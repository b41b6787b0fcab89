/*
 * Converts between typed values and the bytes at the running offset. Multi-byte reads take their
 * bytes from the handler's window when they all lie there, and otherwise from its GetBytes, which
 * can move the window. Fixed-width values are reversed in big-endian mode; single bytes and
 * strings keep their order. All operations share the offset, so values must be read in the order
 * in which they are stored. Fixed-width transfers advance it even when the handler fails, string
 * transfers only when they succeed.
 */
#include <vexobase/exchange/VEXODefaultBinaryBuffer.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/exchange/VEXODefaultTxtBuffer.h>
#include <vexobase/text/VEXOString.h>

namespace {

// The biggest short of a node index.
constexpr int kNodeIndexBase = 0x7FFF;

// Leaves the offset alone, so each caller decides whether a failed fetch still counts as consumed.
VEXOResult Fetch(VEXOBufferManager* handler, std::uint32_t position, int count, unsigned char* bytes) {
  if (handler == nullptr)
    return VEXO_RESULT_FAILURE;
  const auto at = static_cast<std::int32_t>(position);
  return handler->GetBytesInWindow(at, count, bytes) ? VEXOResult(VEXO_RESULT_SUCCESS)
                                                     : handler->GetBytes(at, count, bytes);
}

} // namespace

VEXODefaultBinaryBuffer::VEXODefaultBinaryBuffer(const VEXOFileHandle& file, bool write)
    : VEXODefaultBuffer(file, write), endianMode(BigEndianMode) {}

VEXODefaultBinaryBuffer::VEXODefaultBinaryBuffer(const unsigned char* data, unsigned int length)
    : VEXODefaultBuffer(data, length), endianMode(BigEndianMode) {}

// Both buffers use one handler but keep separate offsets from here on: reading through one may
// move the shared window, yet the other still continues at its own place.
VEXODefaultBinaryBuffer::VEXODefaultBinaryBuffer(const VEXODefaultTxtBuffer& text)
    : VEXODefaultBuffer(text), endianMode(BigEndianMode) {}

VEXODefaultBinaryBuffer::VEXODefaultBinaryBuffer(const VEXODefaultBinaryBuffer& other)
    : VEXODefaultBuffer(other), endianMode(other.endianMode) {}

VEXODefaultBinaryBuffer::~VEXODefaultBinaryBuffer() = default;

void VEXODefaultBinaryBuffer::MirrorBuffer(unsigned char* bytes, int count) { std::reverse(bytes, bytes + count); }

// The slow path of ReadValue, which passes zeroed bytes because a short fetch leaves the rest
// untouched. If only 01 02 remain of a big-endian 32-bit value, the array 01 02 00 00 is reversed
// and gives 0x01020000: the missing bytes count as low-order zeros.
VEXOResult VEXODefaultBinaryBuffer::GetBufferBasedOnEndianNess(int count, unsigned char* bytes) {
  const VEXOResult result = Fetch(Handler(), offset, count, bytes);
  offset += static_cast<std::uint32_t>(count);
  if (endianMode == BigEndianMode)
    MirrorBuffer(bytes, count);
  return result;
}

// Reverses the caller's array in place, so it must be given a scratch copy, as WriteFixed does.
// The short 0x0102, in memory 02 01, goes out as 01 02.
VEXOResult VEXODefaultBinaryBuffer::SetBufferBasedOnEndianNess(int count, unsigned char* bytes) {
  if (endianMode == BigEndianMode)
    MirrorBuffer(bytes, count);
  const VEXOResult result = Handler() != nullptr
                                ? Handler()->SetBytes(static_cast<std::int32_t>(offset), count, bytes)
                                : VEXOResult(VEXO_RESULT_FAILURE);
  offset += static_cast<std::uint32_t>(count);
  return result;
}

// sizeof(T) decides how many bytes go out, so the argument must already have the stored width.
template <class T>
VEXOResult VEXODefaultBinaryBuffer::WriteFixed(const T& value) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  return SetBufferBasedOnEndianNess(sizeof(T), bytes);
}

VEXOResult VEXODefaultBinaryBuffer::ReadChar(char& c) {
  unsigned char byte = '?';
  const bool read = NextByte(byte);
  c = read ? static_cast<char>(byte) : '?';
  return read ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

VEXOResult VEXODefaultBinaryBuffer::ReadSingleByteAsInt(int& value) {
  value = -1;
  unsigned char byte = 0;
  if (!NextByte(byte))
    return VEXO_RESULT_FAILURE;
  value = byte;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXODefaultBinaryBuffer::ReadBoolean(bool& value) {
  int byte;
  const VEXOResult result = ReadSingleByteAsInt(byte);
  value = byte != 0;
  return result;
}

VEXOResult VEXODefaultBinaryBuffer::ReadNodeIndex(int& index) {
  short first;
  VEXOResult result = ReadShort(first);
  if (!result.IsSuccess())
    return result;
  // A stored 5 gives index 4, and a stored 0 gives -1. A short past the end of the data reads as 0
  // and therefore gives -1 as well.
  if (first >= 0) {
    index = first - 1;
    return result;
  }
  short second;
  result = ReadShort(second);
  // Index 40000 is stored as -7234 and 1: 1 * 32767 + 7234 - 1 = 40000. The product is formed in
  // int, where even the largest short fits.
  index = second * kNodeIndexBase - first - 1;
  return result;
}

VEXOResult VEXODefaultBinaryBuffer::ReadString(VEXOString& s, int length) {
  if (length <= 0 || Handler() == nullptr)
    return VEXO_RESULT_FAILURE;
  // Never more than the data can back: one byte past its end is enough
  // for the fetch to fail as the handler reports it.
  const auto size = static_cast<std::uint32_t>(std::max(Handler()->GetDataSize(), 0));
  const std::uint32_t left = offset < size ? size - offset : 0;
  // A corrupt length thus cannot force a huge allocation: at offset 90 of 100 bytes, a length of
  // 1000 asks for 11.
  const int count = static_cast<int>(std::min<std::uint32_t>(static_cast<std::uint32_t>(length), left + 1));
  // The extra zero byte ends the text when the data holds no NUL.
  std::vector<unsigned char, VEXOStdAllocator<unsigned char>> bytes(static_cast<std::size_t>(count) + 1, 0);
  VEXOResult result = Fetch(Handler(), offset, count, bytes.data());
  // Should the handler deliver the byte past the reported size, the string would still be shorter
  // than asked for, so it is refused.
  if (result.IsSuccess() && count < length)
    result = VEXO_RESULT_FAILURE;
  if (!result.IsSuccess())
    return result;
  s = VEXOString(reinterpret_cast<const char*>(bytes.data()), VEXOString::CODEPAGE_NAME_ASCII);
  // Moves past the whole field, even if a NUL ends the text earlier: a field of 4 holding AB and
  // two NULs gives "AB" and advances by 4.
  offset += static_cast<std::uint32_t>(length);
  return result;
}

VEXOResult VEXODefaultBinaryBuffer::ReadAsciiString(char*& text, int length) {
  if (length <= 0 || text == nullptr)
    return VEXO_RESULT_FAILURE;
  // The caller's memory must hold length + 1 bytes. It is cleared before the fetch, so a failure
  // loses the old text although the offset stays.
  std::memset(text, 0, static_cast<std::size_t>(length) + 1);
  const VEXOResult result = Fetch(Handler(), offset, length, reinterpret_cast<unsigned char*>(text));
  if (result.IsSuccess())
    offset += static_cast<std::uint32_t>(length);
  return result;
}

VEXOResult VEXODefaultBinaryBuffer::WriteShort(short& value) { return WriteFixed(value); }

VEXOResult VEXODefaultBinaryBuffer::WriteULngInt(unsigned long& value) {
  // Where unsigned long has 64 bits, only the low 32 are stored: 0x100000001 is written as 1.
  return WriteFixed(static_cast<std::uint32_t>(value));
}

VEXOResult VEXODefaultBinaryBuffer::WriteFloat(float& value) { return WriteFixed(value); }

VEXOResult VEXODefaultBinaryBuffer::WriteSingleByteAsInt(int& value) {
  // 300 is stored as 44 and -1 as 255.
  unsigned char byte = static_cast<unsigned char>(value & 0xFF);
  const bool stored = Handler() != nullptr && Handler()->SetByte(byte);
  ++offset;
  return stored ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

VEXOResult VEXODefaultBinaryBuffer::WriteAsciiString(char*& text) {
  const std::size_t length = text != nullptr ? std::strlen(text) : 0;
  // Nothing to append is no failure.
  if (length == 0)
    return VEXO_RESULT_SUCCESS;
  // SetBytes takes its count as an int, so a longer text could not be passed on whole.
  if (Handler() == nullptr || length > INT32_MAX)
    return VEXO_RESULT_FAILURE;
  const VEXOResult result = Handler()->SetBytes(static_cast<std::int32_t>(offset), static_cast<int>(length),
                                                reinterpret_cast<unsigned char*>(text));
  if (result.IsSuccess())
    offset += static_cast<std::uint32_t>(length);
  return result;
}

VEXOResult VEXODefaultBinaryBuffer::WriteDouble(double&) { return VEXO_RESULT_SUCCESS; }

VEXOResult VEXODefaultBinaryBuffer::ReadLine(VEXOString&) { return VEXO_RESULT_NOT_IMPLEMENTED; }

VEXOResult VEXODefaultBinaryBuffer::ReadLngString(VEXOString&, unsigned long) {
  return VEXO_RESULT_NOT_IMPLEMENTED;
}

VEXOResult VEXODefaultBinaryBuffer::IsValid() const { return VEXO_RESULT_NOT_IMPLEMENTED; }

VEXOResult VEXODefaultBinaryBuffer::ReadIntOrShort(int, int&) { return VEXO_RESULT_SUCCESS; }

// With false here, the base's ReadPoint, ReadVector and ReadInterval always go on to read their
// doubles.
bool VEXODefaultBinaryBuffer::IsNull() { return false; }

bool VEXODefaultBinaryBuffer::IsTxtBuffer() const { return false; }

VEXOResult VEXODefaultBinaryBuffer::FlushBuffer() {
  return Handler() != nullptr ? Handler()->FlushBuffer() : VEXOResult(VEXO_RESULT_NO_VALUE);
}
