#ifndef VEXOBASE_STREAM_VEXOMEMSTREAM_H
#define VEXOBASE_STREAM_VEXOMEMSTREAM_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOReferenceCount.h>

class VEXOString;

// Byte order of the multi-byte values of a binary source: 0 means the order
// opposite to the machine's, any other value the machine's own order.
using VEXOBinaryFileType = std::int32_t;

// A shared in-memory byte buffer from which binary values are extracted in
// a chosen byte order. Modules that load binary data derive from it and fill
// `buffer`, `size` and `offset`; this library only reads them. The buffer is
// owned and released with VEXOMemoryManager::Deallocate, so a derived class
// allocates it with VEXOMemoryManager::Allocate.
//
// Running out of data is reported only through the bool results: a value
// that is cut by the end of the buffer arrives partly (the missing bytes of
// the destination stay as they were) and still counts as extracted.
class VEXOBASE_API VEXOMemStream : public VEXOReferenceCount {
public:
  VEXOMemStream();
  // Copies the sizes, the byte order and the buffer's contents.
  VEXOMemStream(const VEXOMemStream& other);
  ~VEXOMemStream() override;

  // The slot order of the extractions is part of the interface of modules
  // that derive from this class: keep it.
  virtual bool ExtractInt(int& value);
  virtual bool ExtractUInt(unsigned int& value);
  virtual bool ExtractDouble(double& value);
  // Four bytes, sign- or zero-extended into the wider `long` of the
  // platform.
  virtual bool ExtractLong(long& value);
  virtual bool ExtractULong(unsigned long& value);
  virtual bool ExtractChar(char& value);
  // False when count < 1 or data is null; otherwise one byte at a time into
  // the first count elements, stopping at the first failure. The result is
  // that of the last extraction.
  virtual bool ExtractChars(char* data, int count);
  virtual bool ExtractUChar(unsigned char& value);
  virtual bool ExtractUChars(unsigned char* data, int count);
  virtual bool ExtractWideChar(unsigned short& value);
  virtual bool ExtractFloat(float& value);
  virtual bool ExtractShort(short& value);
  virtual bool ExtractUShort(unsigned short& value);

  // Up to count bytes as narrow text in the default code page; true when
  // all count bytes came (count 0 gives true and an empty text). False for
  // a negative count, with `out` untouched.
  bool GetString(int count, VEXOString& out);
  // Up to count UTF-16 code units; false for count <= 0 with `out`
  // untouched, otherwise true with the units that came.
  bool GetWString(int count, VEXOString& out);

  // The buffer is there and not empty.
  bool IsStreamValid() const;
  // The byte at the offset, or null when the offset is outside the buffer.
  char* GetBuffer() const;
  // False when o > size or o is below the 32-bit range; o == size is
  // allowed (the end).
  bool SetOffsetAt(long o);
  // Moves the offset without a check, saturating at the limits of its 32
  // bits; bytes outside the buffer are never read.
  void Skip(long n);
  long GetOffset() const { return offset; }
  long GetSize() const { return size; }
  VEXOBinaryFileType GetFileType() const { return fileType; }
  void SetFileType(VEXOBinaryFileType type) { fileType = type; }

protected:
  // Copies up to len bytes from the offset into dst, reversed when fileType
  // is 0, and advances the offset by the count. False when no byte came;
  // otherwise true, with the count stored through got when it is not null.
  virtual bool Extract(void* dst, int len, int* got);

  // Bytes in the buffer.
  std::int32_t size;
  // Index of the next byte to extract; -1 means no data.
  std::int32_t offset;
  char* buffer;
  VEXOBinaryFileType fileType;

private:
  VEXOMemStream& operator=(const VEXOMemStream&) = delete;
};

class VEXOBASE_API VEXOMemStreamHandle : public VEXOTypedHandle<VEXOMemStream> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
