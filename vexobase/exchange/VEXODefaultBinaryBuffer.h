#ifndef VEXOBASE_EXCHANGE_VEXODEFAULTBINARYBUFFER_H
#define VEXOBASE_EXCHANGE_VEXODEFAULTBINARYBUFFER_H

#include <cstdint>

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
  VEXOResult ReadShort(short& value) override;
  VEXOResult ReadInt(int& value) override;
  VEXOResult ReadULngInt(unsigned long& value);
  VEXOResult ReadIntOrWhiteSpace(int& value) override;
  VEXOResult ReadFloat(float& value);
  VEXOResult ReadDouble(double& value) override;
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
  VEXOResult GetBufferBasedOnEndianNess(int count, unsigned char* bytes);
  VEXOResult SetBufferBasedOnEndianNess(int count, unsigned char* bytes);
  static void MirrorBuffer(unsigned char* bytes, int count);
  template <class T>
  VEXOResult ReadFixed(T& value);
  template <class T>
  VEXOResult WriteFixed(const T& value);

  VEXOEndianMode endianMode;
};

class VEXOBASE_API VEXODefaultBinaryBufferHandle : public VEXOTypedHandle<VEXODefaultBinaryBuffer> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
