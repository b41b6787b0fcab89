/*
 * Decodes archive values by passing stream reads through ReadSome, which also keeps the running
 * total. ReadExactly turns a shortfall into a throw, ReadUnsigned assembles little-endian integers
 * on top of it, and the operators and Restore methods reshape those integers. String bodies go
 * through ReadCounted into a Block that grows as data arrives. Nothing is ever put back, so a
 * failed or rejected item can leave the stream partway through it.
 */
#include <vexobase/exchange/VEXOArchive.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include <vexobase/core/VEXOException.h>
#include <vexobase/stream/VEXOInputStream.h>

namespace {

// The steps in which a counted string's block grows.
constexpr std::uint32_t kBlockStep = 64 * 1024;

// A 4-byte length can have this same value, so RestoreCString decides by the utf16 flag and not by
// comparing with it.
constexpr std::uint32_t kUtf16Marker = 0xFFFFFFFFu;
// Counts the terminator too, so the longest name accepted has 63 characters.
constexpr int kMaxClassNameLength = 64;

[[noreturn]] void Throw(eVEXOArchiveException cause) { throw new VEXOArchiveException(cause); }

} // namespace

VEXOArchiveException::~VEXOArchiveException() = default;

// Memory of the memory manager that grows on request and is released with
// the block.
struct VEXOArchive::Block {
  Block() = default;
  // A copy would release the same memory a second time.
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  ~Block() { VEXOMemoryManager::Deallocate(data); }

  // Growing may move the memory, so callers take block.data afresh after each call.
  void Reserve(std::size_t size) {
    if (size <= capacity)
      return;
    void* grown = VEXOMemoryManager::Reallocate(data, capacity, size);
    if (grown == nullptr)
      throw VEXOAllocException();
    data = static_cast<char*>(grown);
    capacity = size;
  }

  char* data = nullptr;
  std::size_t capacity = 0;
};

VEXOArchive::VEXOArchive(VEXOInputStream* stream) : stream(stream), total(0) {}

// Loops because the stream may deliver fewer bytes than asked; it stops at a result of 0 or below.
// The total is updated before the caller can throw, so it counts partial reads too.
std::uint32_t VEXOArchive::ReadSome(char* data, std::uint32_t count) {
  std::uint32_t got = 0;
  while (stream != nullptr && got < count) {
    const int asked = static_cast<int>(std::min<std::uint32_t>(count - got, INT_MAX));
    const int n = stream->read(data + got, asked);
    if (n <= 0)
      break;
    // A stream that reports more than was asked must not push got past count.
    got += static_cast<std::uint32_t>(std::min(n, asked));
  }
  total += got;
  return got;
}

void VEXOArchive::ReadExactly(char* data, std::uint32_t count) {
  if (ReadSome(data, count) < count)
    Throw(eArchiveShortRead);
}

// For count 100000 and spare 1 the block is grown to 65537 bytes, filled with 65536, then grown to
// 100001 for the remaining 34464.
void VEXOArchive::ReadCounted(std::uint64_t count, Block& block, std::size_t spare) {
  std::uint64_t got = 0;
  while (got < count) {
    const std::uint32_t step = static_cast<std::uint32_t>(std::min<std::uint64_t>(count - got, kBlockStep));
    block.Reserve(static_cast<std::size_t>(got) + step + spare);
    const std::uint32_t n = ReadSome(block.data + got, step);
    got += n;
    if (n < step)
      Throw(eArchiveShortRead);
  }
  // Needed for a count of 0, where the loop never runs and the spare bytes would otherwise have no
  // memory.
  block.Reserve(static_cast<std::size_t>(count) + spare);
}

// Starts at the last byte, the most significant one: bytes 34 12 (hex) give 0x1234. The width must
// not exceed the 8 bytes of the local array.
std::uint64_t VEXOArchive::ReadUnsigned(int width) {
  unsigned char bytes[8];
  ReadExactly(reinterpret_cast<char*>(bytes), static_cast<std::uint32_t>(width));
  std::uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = (value << 8) | bytes[i];
  return value;
}

VEXOArchive& VEXOArchive::operator>>(char& value) {
  value = static_cast<char>(ReadUnsigned(1));
  return *this;
}

VEXOArchive& VEXOArchive::operator>>(unsigned char& value) {
  value = static_cast<unsigned char>(ReadUnsigned(1));
  return *this;
}

VEXOArchive& VEXOArchive::operator>>(short& value) {
  // Narrowing to 16 bits first lets the top bit become the sign: 0xFFFE reads as -2.
  value = static_cast<short>(static_cast<std::uint16_t>(ReadUnsigned(2)));
  return *this;
}

VEXOArchive& VEXOArchive::operator>>(unsigned short& value) {
  value = static_cast<unsigned short>(ReadUnsigned(2));
  return *this;
}

VEXOArchive& VEXOArchive::operator>>(int& value) {
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadUnsigned(4)));
  return *this;
}

VEXOArchive& VEXOArchive::operator>>(unsigned int& value) {
  value = static_cast<std::uint32_t>(ReadUnsigned(4));
  return *this;
}

VEXOArchive& VEXOArchive::operator>>(long& value) {
  // Going through 32 signed bits keeps the sign where long has 64 bits: four FF bytes give -1, not
  // 4294967295.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadUnsigned(4)));
  return *this;
}

VEXOArchive& VEXOArchive::operator>>(float& value) {
  std::uint32_t bits = static_cast<std::uint32_t>(ReadUnsigned(4));
  // An exponent of all ones marks both infinities and NaNs. The replacement has a clear sign bit,
  // so negative infinity also becomes positive.
  if ((bits & 0x7F800000u) == 0x7F800000u)
    bits = 0x7F7FFFFFu;
  std::memcpy(&value, &bits, sizeof value);
  return *this;
}

VEXOArchive& VEXOArchive::operator>>(double& value) {
  const std::uint64_t bits = ReadUnsigned(8);
  // The fraction must be nonzero, so infinities pass through unchanged, unlike in the float
  // reader. On a NaN the throw comes before value is written.
  const bool nan = (bits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull && (bits & 0x000FFFFFFFFFFFFFull) != 0;
  if (nan)
    Throw(eArchiveNotANumber);
  std::memcpy(&value, &bits, sizeof value);
  return *this;
}

int VEXOArchive::Read(char* data, int count) {
  if (count < 1)
    return 0;
  ReadExactly(data, static_cast<std::uint32_t>(count));
  return count;
}

// Bytes FE FF give 65534; FF FF 00 00 01 00 give 65536.
std::uint32_t VEXOArchive::RestoreCount() {
  const std::uint32_t count = static_cast<std::uint32_t>(ReadUnsigned(2));
  return count != 0xFFFFu ? count : static_cast<std::uint32_t>(ReadUnsigned(4));
}

// One byte 05 gives 5, while FF 2C 01 gives 300. Each escape value is tested before the next wider
// field is read, so only the bytes of the form in use are consumed.
std::uint32_t VEXOArchive::ReadStringLength(bool& utf16) {
  utf16 = false;
  const std::uint32_t length = static_cast<std::uint32_t>(ReadUnsigned(1));
  if (length != 0xFFu)
    return length;
  const std::uint32_t wide = static_cast<std::uint32_t>(ReadUnsigned(2));
  if (wide == 0xFFFEu) {
    utf16 = true;
    return kUtf16Marker;
  }
  return wide != 0xFFFFu ? wide : static_cast<std::uint32_t>(ReadUnsigned(4));
}

std::uint32_t VEXOArchive::GetCStringLength() {
  bool utf16 = false;
  return ReadStringLength(utf16);
}

VEXOResult VEXOArchive::RestoreCString(VEXOString& text) {
  bool utf16 = false;
  const std::uint32_t length = ReadStringLength(utf16);
  Block block;
  if (!utf16) {
    ReadCounted(length, block, 1);
    // Uses the spare byte reserved by ReadCounted, which exists even for length 0.
    block.data[length] = '\0';
    text = VEXOString(block.data);
    return VEXO_RESULT_SUCCESS;
  }
  // The length in characters follows the marker in the same form.
  const std::uint64_t units = GetCStringLength();
  // The product is formed in 64 bits; in 32 bits, 0x80000000 characters would wrap to 0 bytes.
  ReadCounted(units * 2, block, sizeof(unsigned short));
  // Little-endian pairs become code units in place: each unit takes the
  // two bytes it is made of.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(block.data);
  // Runs one step past the text to write the terminating zero unit into the spare two bytes. Bytes
  // 41 00 become the unit 0x0041.
  for (std::uint64_t i = 0; i <= units; ++i) {
    const unsigned short unit =
        i < units ? static_cast<unsigned short>(bytes[2 * i] | (bytes[2 * i + 1] << 8)) : 0;
    std::memcpy(block.data + 2 * i, &unit, sizeof unit);
  }
  text = VEXOString(reinterpret_cast<const unsigned short*>(block.data));
  return VEXO_RESULT_SUCCESS;
}

// A class met earlier succeeds on its tag alone: name is neither compared nor filled in.
VEXOResult VEXOArchive::RestoreClassObject(VEXOString& name, unsigned short* tag) {
  const std::uint32_t shortTag = static_cast<std::uint32_t>(ReadUnsigned(2));
  if (tag != nullptr)
    *tag = static_cast<unsigned short>(shortTag);
  // The short form moves its class bit from bit 15 to bit 31, so 0x8003 becomes 0x80000003; after
  // 0x7FFF the 4-byte tag already carries that bit. The new-class marker 0xFFFF becomes 0x80007FFF
  // and so passes the test below.
  const std::uint32_t classTag = shortTag == 0x7FFFu ? static_cast<std::uint32_t>(ReadUnsigned(4))
                                                     : ((shortTag & 0x8000u) << 16) | (shortTag & 0x7FFFu);
  if ((classTag & 0x80000000u) == 0)
    return VEXO_RESULT_FAILURE;
  if (shortTag != 0xFFFFu)
    return VEXO_RESULT_SUCCESS;

  ReadUnsigned(2); // the schema number, not checked here
  const std::uint32_t length = static_cast<std::uint32_t>(ReadUnsigned(2));
  // Checked before the read because the name and its terminator must fit the local array. The
  // schema number and length are already consumed by then.
  if (length >= kMaxClassNameLength)
    return VEXO_RESULT_FAILURE;
  char read[kMaxClassNameLength];
  ReadExactly(read, length);
  read[length] = '\0';
  const VEXOString found(read);
  if (name.length() <= 0) {
    name = found;
    return VEXO_RESULT_SUCCESS;
  }
  return name.equals(found) ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

VEXOResult VEXOArchive::RestoreClassObject(const char* const className, unsigned short* tag) {
  // The name lives in a local copy, so one read for an empty className is not handed back to the
  // caller.
  VEXOString name(className);
  return RestoreClassObject(name, tag);
}
