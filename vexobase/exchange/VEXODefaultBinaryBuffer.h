#ifndef VEXOBASE_EXCHANGE_VEXODEFAULTBINARYBUFFER_H
#define VEXOBASE_EXCHANGE_VEXODEFAULTBINARYBUFFER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/exchange/VEXODefaultBuffer.h>

class VEXODefaultTxtBuffer;

// Reads and writes the values of a binary exchange file at the offset:
// bytes, 16- and 32-bit integers, 32- and 64-bit IEEE numbers, fixed-length
// ASCII strings, booleans and node indices, in a chosen byte order.
//
// A fixed-width read always advances the offset by its width and succeeds:
// bytes that cannot be fetched (past the end of the data) stay 0, and the
// handler posts its error event for them.
class VEXOBASE_API VEXODefaultBinaryBuffer : public VEXODefaultBuffer {
public:
  // BigEndianMode stores the most significant byte first; every other
  // value (LittleEndianMode) stores values as they lie in memory here.
  enum VEXOEndianMode : std::int32_t {
    BigEndianMode = 0,
    LittleEndianMode = 1,
  };

  // Widths in bytes of the stored values.
  static constexpr std::int32_t SIZE_CHAR = 1;
  static constexpr std::int32_t SIZE_SHORT = 2;
  static constexpr std::int32_t SIZE_INT = 4;
  static constexpr std::int32_t SIZE_FLOAT = 4;
  static constexpr std::int32_t SIZE_DOUBLE = 8;

  // All in BigEndianMode.
  VEXODefaultBinaryBuffer(const VEXOFileHandle& file, bool write);
  VEXODefaultBinaryBuffer(const unsigned char* data, unsigned int length);
  // Shares the text buffer's file and handler and takes its offset.
  explicit VEXODefaultBinaryBuffer(const VEXODefaultTxtBuffer& text);
  // Shares file and handler; copies offset and byte order.
  VEXODefaultBinaryBuffer(const VEXODefaultBinaryBuffer& other);
  ~VEXODefaultBinaryBuffer() override;

  VEXOEndianMode GetEndianness() const { return endianMode; }
  void SetEndianness(VEXOEndianMode mode) { endianMode = mode; }

  // One byte, "?" when it cannot be read (VEXO_RESULT_FAILURE).
  VEXOResult ReadChar(char& c) override;
  // The byte as 0 ... 255; -1 and VEXO_RESULT_FAILURE when it cannot be
  // read.
  VEXOResult ReadSingleByteAsInt(int& value) override;
  // True unless the byte is 0 (a failed read leaves -1, so true).
  VEXOResult ReadBoolean(bool& value) override;
  VEXOResult ReadShort(short& value) override { return ReadValue(value); }
  VEXOResult ReadInt(int& value) override { return ReadValue(value); }
  VEXOResult ReadULngInt(unsigned long& value) {
    std::uint32_t stored = 0;
    const VEXOResult result = ReadValue(stored);
    value = stored;
    return result;
  }
  VEXOResult ReadIntOrWhiteSpace(int& value) override { return ReadValue(value); }
  VEXOResult ReadFloat(float& value) { return ReadValue(value); }
  VEXOResult ReadDouble(double& value) override { return ReadValue(value); }
  // One short for indices up to 32767 (stored plus one); larger ones take
  // a negative short and a second one: s2 * 32767 - s1 - 1.
  VEXOResult ReadNodeIndex(int& index) override;
  // The next length bytes, decoded as US-ASCII up to the first NUL. Fails
  // for length <= 0 or when the bytes are not all there; the string and
  // the offset then stay.
  VEXOResult ReadString(VEXOString& s, int length) override;
  // Clears the caller's length + 1 bytes and copies the next length bytes
  // into them.
  virtual VEXOResult ReadAsciiString(char*& text, int length);

  // Appends in the byte order; the caller's value is left as it is.
  VEXOResult WriteShort(short& value) override;
  VEXOResult WriteULngInt(unsigned long& value);
  VEXOResult WriteFloat(float& value);
  // The low 8 bits.
  virtual VEXOResult WriteSingleByteAsInt(int& value);
  // The text without its terminator.
  virtual VEXOResult WriteAsciiString(char*& text);
  // Doubles are not written: VEXO_RESULT_SUCCESS, nothing appended.
  VEXOResult WriteDouble(double& value) override;

  // Not for binary data: VEXO_RESULT_NOT_IMPLEMENTED.
  VEXOResult ReadLine(VEXOString& s) override;
  VEXOResult ReadLngString(VEXOString& s, unsigned long length) override;
  VEXOResult IsValid() const override;
  // Does nothing: VEXO_RESULT_SUCCESS.
  VEXOResult ReadIntOrShort(int width, int& value) override;
  bool IsNull() override;
  bool IsTxtBuffer() const override;

  VEXOResult FlushBuffer();
  void BackUpOneChar() { --offset; }

private:
  // count bytes at the offset, reversed in BigEndianMode; the offset
  // advances by count.
  __attribute__((cold)) VEXOResult GetBufferBasedOnEndianNess(int count, unsigned char* bytes);
  VEXOResult SetBufferBasedOnEndianNess(int count, unsigned char* bytes);
  static void MirrorBuffer(unsigned char* bytes, int count);

  // A fixed-width read. A value that lies whole in the handler's window is
  // taken from it here, without a call into the handler; any other goes
  // through GetBufferBasedOnEndianNess. A fetch cut short by the end of the
  // data has posted its event; the bytes it did not bring stay 0 and the
  // read counts as done.
  template <class T>
  VEXOResult ReadValue(T& value) {
    static_assert(sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8, "a stored width");
    using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                    std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
    VEXOBufferManager* const through = Handler();
    const unsigned char* window = nullptr;
    if (__builtin_expect(through == nullptr ||
                             !through->GetSpanInWindow(static_cast<std::int32_t>(offset), sizeof(T), window),
                         0)) {
      unsigned char bytes[sizeof(T)] = {};
      static_cast<void>(GetBufferBasedOnEndianNess(sizeof(T), bytes));
      std::memcpy(&value, bytes, sizeof(T));
      return VEXO_RESULT_SUCCESS;
    }
    offset += sizeof(T);
    Bits bits;
    std::memcpy(&bits, window, sizeof(T));
    if (endianMode == BigEndianMode) {
      if constexpr (sizeof(T) == 8)
        bits = __builtin_bswap64(bits);
      else if constexpr (sizeof(T) == 4)
        bits = __builtin_bswap32(bits);
      else
        bits = __builtin_bswap16(bits);
    }
    std::memcpy(&value, &bits, sizeof(T));
    return VEXO_RESULT_SUCCESS;
  }
  template <class T>
  VEXOResult WriteFixed(const T& value);

  VEXOEndianMode endianMode;
};

class VEXOBASE_API VEXODefaultBinaryBufferHandle : public VEXOTypedHandle<VEXODefaultBinaryBuffer> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
