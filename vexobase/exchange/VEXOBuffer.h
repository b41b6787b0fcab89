#ifndef VEXOBASE_EXCHANGE_VEXOBUFFER_H
#define VEXOBASE_EXCHANGE_VEXOBUFFER_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/exchange/VEXOBufferManager.h>
#include <vexobase/files/VEXOFile.h>

class VEXOPoint3D;
class VEXOString;
class VEXOVector;

// The typed buffer through which translators read and write the tokens of
// an exchange file: text tokens (VEXODefaultTxtBuffer) or binary values
// (VEXODefaultBinaryBuffer). It holds the file and the handler that serves
// its bytes; copies share both.
class VEXOBASE_API VEXOBuffer : public VEXOReferenceCount {
public:
  // No file: a buffer over memory.
  VEXOBuffer();
  explicit VEXOBuffer(const VEXOFileHandle& file);
  VEXOBuffer(const VEXOBuffer& other);
  ~VEXOBuffer() override;

  virtual VEXOResult IsValid() const = 0;
  virtual VEXOResult ReadString(VEXOString& s, int length) = 0;
  virtual VEXOResult ReadLngString(VEXOString& s, unsigned long length) = 0;
  virtual VEXOResult ReadChar(char& c) = 0;
  virtual VEXOResult ReadUChar(unsigned char& c) = 0;
  virtual VEXOResult ReadWideChar(unsigned short& c) = 0;
  virtual VEXOResult ReadShort(short& value) = 0;
  virtual VEXOResult WriteShort(short& value) = 0;
  virtual VEXOResult ReadInt(int& value) = 0;
  virtual VEXOResult ReadUInt(unsigned int& value) = 0;
  virtual VEXOResult ReadDouble(double& value) = 0;
  virtual VEXOResult WriteDouble(double& value) = 0;
  virtual VEXOResult ReadVector(VEXOVector& vector) = 0;
  virtual VEXOResult ReadPoint(VEXOPoint3D& point) = 0;
  virtual VEXOResult ReadLong(long& value) = 0;
  virtual VEXOResult ReadULong(unsigned long& value) = 0;
  virtual VEXOResult ReadLine(VEXOString& s) = 0;
  virtual VEXOResult SetOffset(unsigned long offset) = 0;
  virtual VEXOResult GetOffset(unsigned long& offset) const = 0;
  virtual VEXOResult ReadIntOrWhiteSpace(int& value) = 0;
  virtual VEXOResult ReadIntOrShort(int width, int& value) = 0;

  const VEXOFileHandle& GetFile() const { return file; }
  const VEXOBufferManagerHandle& GetHandler() const { return handler; }

protected:
  // Empty for a buffer over memory.
  VEXOFileHandle file;
  // Empty until a typed buffer installs one.
  VEXOBufferManagerHandle handler;

private:
  VEXOBuffer& operator=(const VEXOBuffer&) = delete;
};

class VEXOBASE_API VEXOBufferHandle : public VEXOTypedHandle<VEXOBuffer> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
