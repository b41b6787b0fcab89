/*
 * Serves reads from a private copy of the caller's block. The constructor copies the block, sets
 * the data and window sizes, allocates the working buffer and fills the first window; later reads
 * go through the base's refill, which calls back into AdvancePointerPosition and FillBuffer here.
 * A window is a pointer into the copy with a count, so moving it copies no bytes. The working
 * buffer receives no data, but it must exist, because FillBuffer and OpenWindow serve nothing
 * without it.
 */
#include <vexobase/exchange/VEXOBufferMemoryHandler.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/diagnostics/VEXOErrorEvent.h>

VEXOBufferMemoryHandler::VEXOBufferMemoryHandler(const unsigned char* data, unsigned int length) : data_(nullptr) {
  if (data == nullptr) {
    VEXOErrorEvent::Fire("%s", "MemoryBuffer pointer is NULL!!!");
    return;
  }
  // Positions are 32-bit signed: a longer block is served up to there.
  const std::uint32_t size = std::min<std::uint32_t>(length, INT32_MAX);
  dataSize = static_cast<std::int32_t>(size);
  // A block of 300 bytes gets a window of 300, one of 5000 a window of 1024. This must be set
  // before AllocateBuffer, which refuses a size of 0.
  bufferSize = std::min(size, VEXO_BUFFER_MEMORY_WINDOW);
  if (size > 0) {
    data_ = static_cast<unsigned char*>(VEXOMemoryManager::Allocate(size));
    if (data_ == nullptr)
      throw VEXOAllocException();
    std::memcpy(data_, data, size);
  }
  // An empty block prints that its size is undefined; IsBufferValid tells.
  if (AllocateBuffer().IsSuccess())
    static_cast<void>(FillBuffer());
}

VEXOBufferMemoryHandler::~VEXOBufferMemoryHandler() { VEXOMemoryManager::Deallocate(data_); }

VEXOResult VEXOBufferMemoryHandler::IsBufferValid() const { return CheckBuffer(); }

bool VEXOBufferMemoryHandler::GetByte(std::int32_t position, unsigned char& byte) {
  return GetByteRefilling(position, byte,
                          "VEXOBufferMemoryHandler::GetChar: Unable to get next info from buffer!!!");
}

bool VEXOBufferMemoryHandler::SetByte(unsigned char&) { return true; }

VEXOResult VEXOBufferMemoryHandler::GetBytes(std::int32_t position, int count, unsigned char* bytes) {
  // Zero is refused like a negative count. A read running past the end fails too, but only after
  // the bytes before the end have been stored.
  if (count <= 0) {
    VEXOErrorEvent::Fire("%s", "VEXOBufferMemoryHandler::GetBytes: Negative Number Of Bytes !!!");
    return VEXO_RESULT_INVALID_ARGUMENT;
  }
  return GetBytesRefilling(position, count, bytes);
}

VEXOResult VEXOBufferMemoryHandler::SetBytes(std::int32_t, int, unsigned char*) { return VEXO_RESULT_SUCCESS; }

VEXOResult VEXOBufferMemoryHandler::AllocateBuffer() {
  // bufferSize is at most the fallback given here, so the smaller retry does not take place for
  // this handler.
  return AllocateWorkingBuffer(VEXO_BUFFER_MEMORY_WINDOW,
                               "VEXOBufferMemoryHandler::AllocateBuffer: Buffer size undefined!!!!",
                               "VEXOBufferMemoryHandler::AllocateBuffer: Buffer not allocated properly!!!!");
}

VEXOResult VEXOBufferMemoryHandler::AdvancePointerPosition(std::uint32_t position) {
  if (data_ == nullptr)
    return VEXO_RESULT_NO_VALUE;
  // A negative position arrives as 2^31 or more, beyond any dataSize, so this one compare refuses
  // it too. The window is left as it was and goes on serving reads.
  if (position >= static_cast<std::uint32_t>(dataSize))
    return VEXO_RESULT_POSITION_OUT_OF_RANGE;
  MoveWindow(position);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOBufferMemoryHandler::FillBuffer() {
  if (data_ == nullptr)
    return VEXO_RESULT_NO_VALUE;
  if (buffer == nullptr)
    return VEXO_RESULT_BUFFER_NOT_ALLOCATED;
  const std::uint32_t size = static_cast<std::uint32_t>(dataSize);
  // The difference is unsigned and would wrap to a huge count for a start past the end. With 5000
  // bytes and a start of 4096, 904 are left and the window ends at 5000.
  const std::uint32_t left = windowStart < size ? size - windowStart : 0;
  const std::uint32_t count = std::min(left, bufferSize);
  fillCount = static_cast<std::int32_t>(count);
  // The window's bytes are served from the copy itself: they are the
  // bytes a fill would place in the working buffer, without copying them
  // once more.
  OpenWindow(count, data_ + windowStart);
  if (count == 0) {
    Print("VEXOBufferMemoryHandler::FillBuffer: Reached end of MemoryBuffer !!!!");
    return VEXO_RESULT_END_OF_DATA;
  }
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOBufferMemoryHandler::FlushBuffer() { return VEXO_RESULT_SUCCESS; }

bool VEXOBufferMemoryHandler::IsPointerPositionValid(std::uint32_t position) const { return IsInWindow(position); }
