#ifndef VEXOBASE_FILES_VEXOFILEDESCRIPTOR_H
#define VEXOBASE_FILES_VEXOFILEDESCRIPTOR_H

#include <cstdint>
#include <cstdio>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/files/VEXOFilePath.h>

// A shared low-level file descriptor with its I/O mode: the unbuffered
// reads, writes and seeks under the file streams.
//
// A descriptor opened from a path is owned and closed when the last copy of
// the object goes; copies share that ownership, so a descriptor is never
// closed twice. A descriptor or stream handed in is never closed. Reads,
// writes and seeks return the platform's counts and positions (-1 on error)
// and raise nothing.
class VEXOBASE_API VEXOFileDescriptor : public VEXOReferenceCount {
public:
  // Bit 0 stands for reading, bit 1 for writing.
  enum IOMode : std::int32_t {
    IOModeNone = 0,
    IOModeRead = 1,
    IOModeWrite = 2,
    IOModeReadWrite = 3,
  };

  // Opens the file. IOModeNone and IOModeRead open it for reading;
  // IOModeWrite and IOModeReadWrite open it for writing only, created
  // (readable and writable by its owner) or truncated. A file that cannot
  // be opened, a directory, or a path longer than VEXO_MAX_PATH raises
  // Gk_Exception "CANNOT_OPEN_FILE" through Gk_ErrMgr::raise.
  VEXOFileDescriptor(const VEXOFilePath& path, IOMode mode);
  // Wraps a descriptor owned elsewhere. With IOModeNone the mode is read
  // from the descriptor's own access mode.
  VEXOFileDescriptor(int descriptor, IOMode mode);
  // The same for the descriptor of a C stream.
  VEXOFileDescriptor(std::FILE* stream, IOMode mode);
  // Shares the descriptor and its ownership.
  VEXOFileDescriptor(const VEXOFileDescriptor& other);
  ~VEXOFileDescriptor() override;

  // Nothing to do: writes are not buffered here.
  void commit();
  // The size, from a move to the end and back; -1 when the descriptor
  // cannot seek or the size does not fit 32 bits.
  std::int32_t fileSize();
  // Moves by delta from the current position; the new position.
  long offset(long delta);
  // Moves to the absolute position; the new position.
  long seek(long position);
  // Moves to position first unless it is -1, then reads up to size bytes:
  // the count, 0 at the end, -1 on error.
  int readBytes(char* buffer, unsigned size, long position);
  // The same for writing: the count written.
  int writeBytes(const char* data, unsigned size, long position);

  int GetDescriptor() const { return descriptor_; }
  IOMode GetIOMode() const { return mode_; }
  bool IsOwner() const { return owner_.IsValid(); }

private:
  class Owner;
  class OwnerHandle : public VEXOTypedHandle<Owner> {
  public:
    using VEXOTypedHandle::VEXOTypedHandle;
  };

  // Assignment changes nothing.
  VEXOFileDescriptor& operator=(const VEXOFileDescriptor& other);

  long MoveTo(long position, int whence);

  std::int32_t descriptor_;
  IOMode mode_;
  // Holds the descriptor when this object opened it; empty otherwise.
  OwnerHandle owner_;
};

class VEXOBASE_API VEXOFileDescriptorHandle : public VEXOTypedHandle<VEXOFileDescriptor> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
