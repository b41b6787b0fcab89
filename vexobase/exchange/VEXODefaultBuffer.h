#ifndef VEXOBASE_EXCHANGE_VEXODEFAULTBUFFER_H
#define VEXOBASE_EXCHANGE_VEXODEFAULTBUFFER_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/exchange/VEXOBuffer.h>

// What the text and the binary buffer share: the read position, the
// handler they read through, and the tokens built from doubles (points,
// vectors, intervals).
//
// The offset is the data position of the next byte to read; every read of
// one byte advances it by one, also when the read fails.
class VEXOBASE_API VEXODefaultBuffer : public VEXOBuffer {
public:
  // For reading (write false) the file is opened anew as a binary stream;
  // when it cannot be, posts "could not open input file\n" and has no
  // handler. For writing, an output handler truncates the file.
  VEXODefaultBuffer(const VEXOFileHandle& file, bool write);
  // Over a copy of a memory block; a null block posts
  // "Input Buffer is Invalid\n" and has no handler.
  VEXODefaultBuffer(const unsigned char* data, unsigned int length);
  // Shares the file and the handler; copies the offset.
  VEXODefaultBuffer(const VEXODefaultBuffer& other);
  ~VEXODefaultBuffer() override;

  // A handler is installed and its buffer is valid.
  VEXOResult IsValid() const override;
  VEXOResult GetOffset(unsigned long& offset) const override;
  // Moves only within the handler's current window; VEXO_RESULT_FAILURE,
  // offset unchanged, elsewhere.
  VEXOResult SetOffset(unsigned long offset) override;
  // Unless IsNull(), three doubles; the point changes only when all came.
  VEXOResult ReadPoint(VEXOPoint3D& point) override;
  VEXOResult ReadVector(VEXOVector& vector) override;
  // ReadChar as an unsigned byte.
  VEXOResult ReadUChar(unsigned char& c) override;
  // Not supported: VEXO_RESULT_FAILURE, output untouched.
  VEXOResult ReadWideChar(unsigned short& c) override;
  VEXOResult ReadUInt(unsigned int& value) override;
  VEXOResult ReadLong(long& value) override;
  VEXOResult ReadULong(unsigned long& value) override;

  virtual VEXOResult ReadNodeIndex(int& index) = 0;
  virtual VEXOResult ReadBoolean(bool& value) = 0;
  virtual VEXOResult ReadSingleByteAsInt(int& value) = 0;
  // Whether an unset field comes next.
  virtual bool IsNull() = 0;
  virtual bool IsTxtBuffer() const = 0;
  // Unless IsNull(), two doubles; both outputs are assigned whatever the
  // reads gave (-1 and 0 when a read left nothing).
  virtual VEXOResult ReadInterval(double& low, double& high);

  // Three ReadDouble or WriteDouble calls, all of them run, the results
  // folded with &=.
  VEXOResult Read3Doubles(double& x, double& y, double& z);
  VEXOResult Write3Doubles(double& x, double& y, double& z);

protected:
  // The handler, or null: what the typed reads go through.
  VEXOBufferManager* Handler() const { return handler.GetInstance(); }
  // The byte at the offset through the handler's fast path, else its
  // GetByte; the offset advances by one in any case.
  bool NextByte(unsigned char& byte) {
    VEXOBufferManager* const through = Handler();
    const std::int32_t position = static_cast<std::int32_t>(offset++);
    return through != nullptr && (through->GetByteInWindow(position, byte) || through->GetByte(position, byte));
  }

  std::uint32_t offset;
};

class VEXOBASE_API VEXODefaultBufferHandle : public VEXOTypedHandle<VEXODefaultBuffer> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
