#include <vexobase/stream/VEXOMemStream.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/text/VEXOString.h>

VEXOMemStream::VEXOMemStream() : size(0), offset(-1), buffer(nullptr), fileType(1) {}

VEXOMemStream::VEXOMemStream(const VEXOMemStream& other)
    : VEXOReferenceCount(other), size(other.size), offset(other.offset), buffer(nullptr),
      fileType(other.fileType) {
  if (other.buffer != nullptr && other.size > 0) {
    buffer = static_cast<char*>(VEXOMemoryManager::Allocate(static_cast<std::size_t>(other.size)));
    if (buffer == nullptr)
      throw VEXOAllocException();
    std::memcpy(buffer, other.buffer, static_cast<std::size_t>(other.size));
  }
}

VEXOMemStream::~VEXOMemStream() { VEXOMemoryManager::Deallocate(buffer); }

bool VEXOMemStream::Extract(void* dst, int len, int* got) {
  unsigned char* out = static_cast<unsigned char*>(dst);
  int count = 0;
  // Bytes outside the buffer are never read: an offset left before the
  // start (-1 means no data) or moved past the end by Skip extracts only the
  // bytes of the value that lie inside.
  auto inside = [this](std::int64_t index) { return buffer != nullptr && index >= 0 && index < size; };
  // Nonzero fileType copies bytes in stored order. With 6 bytes in the buffer, offset 4 and len 4,
  // out[0] and out[1] are filled, the rest of out keeps its content and the offset becomes 6.
  if (out != nullptr && fileType != 0) {
    for (int j = 0; j < len; ++j) {
      // Computed in 64 bits, because an offset near the top of the 32-bit range plus j would
      // overflow.
      const std::int64_t index = std::int64_t{offset} + j;
      if (inside(index)) {
        out[j] = static_cast<unsigned char>(buffer[index]);
        ++count;
      }
    }
  } else if (out != nullptr) {
    // Zero fileType reverses the bytes: 01 02 03 04 arrives as 04 03 02 01. Bytes that exist are
    // packed from out[0], so a remaining AA BB arrives as BB AA.
    for (int k = len - 1; k >= 0; --k) {
      const std::int64_t index = std::int64_t{offset} + k;
      if (inside(index))
        out[count++] = static_cast<unsigned char>(buffer[index]);
    }
  }
  offset += count;
  // One byte is enough for success; callers that need the full length must compare got with len.
  // On failure got is not written.
  if (count == 0)
    return false;
  if (got != nullptr)
    *got = count;
  return true;
}

bool VEXOMemStream::ExtractInt(int& value) { return Extract(&value, 4, nullptr); }

bool VEXOMemStream::ExtractUInt(unsigned int& value) { return Extract(&value, 4, nullptr); }

bool VEXOMemStream::ExtractDouble(double& value) { return Extract(&value, 8, nullptr); }

bool VEXOMemStream::ExtractLong(long& value) {
  // The stored value has 32 bits; a partial value keeps the missing bytes
  // of what the caller had.
  std::int32_t narrow = static_cast<std::int32_t>(value);
  if (!Extract(&narrow, 4, nullptr))
    return false;
  // Widening keeps the sign: a stored FF FF FF FF gives -1 even where long has 64 bits.
  value = narrow;
  return true;
}

bool VEXOMemStream::ExtractULong(unsigned long& value) {
  std::uint32_t narrow = static_cast<std::uint32_t>(value);
  if (!Extract(&narrow, 4, nullptr))
    return false;
  value = narrow;
  return true;
}

bool VEXOMemStream::ExtractChar(char& value) { return Extract(&value, 1, nullptr); }

bool VEXOMemStream::ExtractChars(char* data, int count) {
  if (count < 1 || data == nullptr)
    return false;
  bool extracted = false;
  // Going byte by byte keeps text in stored order whatever fileType says; one Extract call for the
  // whole run would reverse it. A short run returns false, but the bytes before the gap are
  // already in data and consumed.
  for (int i = 0; i < count; ++i) {
    extracted = ExtractChar(data[i]);
    if (!extracted)
      break;
  }
  return extracted;
}

bool VEXOMemStream::ExtractUChar(unsigned char& value) { return Extract(&value, 1, nullptr); }

bool VEXOMemStream::ExtractUChars(unsigned char* data, int count) {
  if (count < 1 || data == nullptr)
    return false;
  bool extracted = false;
  for (int i = 0; i < count; ++i) {
    extracted = ExtractUChar(data[i]);
    if (!extracted)
      break;
  }
  return extracted;
}

bool VEXOMemStream::ExtractWideChar(unsigned short& value) { return Extract(&value, 2, nullptr); }

bool VEXOMemStream::ExtractFloat(float& value) { return Extract(&value, 4, nullptr); }

bool VEXOMemStream::ExtractShort(short& value) { return Extract(&value, 2, nullptr); }

bool VEXOMemStream::ExtractUShort(unsigned short& value) { return Extract(&value, 2, nullptr); }

bool VEXOMemStream::GetString(int count, VEXOString& out) {
  if (count < 0)
    return false;
  // Grows with the bytes that actually come, never by the requested count:
  // the count may come from untrusted data.
  std::vector<char, VEXOStdAllocator<char>> bytes;
  char c = 0;
  while (static_cast<int>(bytes.size()) < count && ExtractChar(c))
    bytes.push_back(c);
  // Taken before the terminator is added, which would raise the size by one. A short read still
  // sets out to the bytes that came and returns false; a count of 0 gives an empty string and
  // true.
  const bool complete = static_cast<int>(bytes.size()) == count;
  bytes.push_back('\0');
  out = VEXOString(bytes.data());
  return complete;
}

bool VEXOMemStream::GetWString(int count, VEXOString& out) {
  if (count <= 0)
    return false;
  std::vector<unsigned short, VEXOStdAllocator<unsigned short>> units;
  while (static_cast<int>(units.size()) < count) {
    // A unit cut by the end of the buffer arrives with its missing byte 0.
    unsigned short unit = 0;
    if (!ExtractWideChar(unit))
      break;
    units.push_back(unit);
  }
  units.push_back(0);
  out = VEXOString(units.data());
  // True even when the buffer ended before count units came; out then holds the units that were
  // read.
  return true;
}

bool VEXOMemStream::IsStreamValid() const { return buffer != nullptr && size > 0; }

// Points at the current offset, not at the start of the data, and is null once the offset reaches
// size. The memory stays with the stream.
char* VEXOMemStream::GetBuffer() const {
  if (buffer == nullptr || offset < 0 || offset >= size)
    return nullptr;
  return buffer + offset;
}

bool VEXOMemStream::SetOffsetAt(long o) {
  // An offset below the 32-bit range is refused, not cut to its low bits.
  if (o > size || o < INT32_MIN)
    return false;
  offset = static_cast<std::int32_t>(o);
  return true;
}

void VEXOMemStream::Skip(long n) {
  // Saturated at the limits of the 32-bit offset: a count of any width
  // leaves the offset outside the buffer instead of wrapping back into it.
  const std::int64_t step = std::clamp<std::int64_t>(n, -std::int64_t{UINT32_MAX}, std::int64_t{UINT32_MAX});
  offset = static_cast<std::int32_t>(std::clamp<std::int64_t>(offset + step, INT32_MIN, INT32_MAX));
}
