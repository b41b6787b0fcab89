#ifndef VEXOBASE_EXCHANGE_VEXOBUFFERMEMORYHANDLER_H
#define VEXOBASE_EXCHANGE_VEXOBUFFERMEMORYHANDLER_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/exchange/VEXOBufferManager.h>

// The window of the memory handler: the whole block up to 1024 bytes.
inline constexpr std::uint32_t VEXO_BUFFER_MEMORY_WINDOW = 1024;

// Reads a block of memory through a window, as the file handler reads a
// file. The handler keeps its own copy of the block, so the caller's memory
// may go away at once. It writes nothing: its write operations do nothing
// and succeed.
class VEXOBASE_API VEXOBufferMemoryHandler : public VEXOBufferManager {
public:
  // A null block posts "MemoryBuffer pointer is NULL!!!" and leaves the
  // handler without data; an empty one has no buffer. Otherwise the first
  // window is filled from position 0.
  VEXOBufferMemoryHandler(const unsigned char* data, unsigned int length);
  ~VEXOBufferMemoryHandler() override;

  VEXOBufferMemoryHandler(const VEXOBufferMemoryHandler&) = delete;
  VEXOBufferMemoryHandler& operator=(const VEXOBufferMemoryHandler&) = delete;

  VEXOResult IsBufferValid() const override;
  bool GetByte(std::int32_t position, unsigned char& byte) override;
  bool SetByte(unsigned char& byte) override;
  VEXOResult GetBytes(std::int32_t position, int count, unsigned char* bytes) override;
  VEXOResult SetBytes(std::int32_t position, int count, unsigned char* bytes) override;
  VEXOResult AllocateBuffer() override;
  // VEXO_RESULT_NO_VALUE without data, VEXO_RESULT_POSITION_OUT_OF_RANGE at
  // or past its end; otherwise the next fill starts at position.
  VEXOResult AdvancePointerPosition(std::uint32_t position) override;
  // Copies up to a window of bytes from the window start;
  // VEXO_RESULT_END_OF_DATA when none is left.
  VEXOResult FillBuffer() override;
  VEXOResult FlushBuffer() override;
  bool IsPointerPositionValid(std::uint32_t position) const override;

private:
  // The caller's block, copied whole; null without data.
  unsigned char* data_;
};

class VEXOBASE_API VEXOBufferMemoryHandlerHandle : public VEXOTypedHandle<VEXOBufferMemoryHandler> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
