#ifndef VEXOBASE_EXCHANGE_VEXOBUFFERMANAGER_H
#define VEXOBASE_EXCHANGE_VEXOBUFFERMANAGER_H

#include <cstdint>
#include <cstring>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/core/VEXOResult.h>

// Results of the buffer handlers. They have no message text of their own.
inline constexpr long VEXO_RESULT_BUFFER_NOT_ALLOCATED = 0x01000051L;
inline constexpr long VEXO_RESULT_POSITION_OUT_OF_RANGE = 0x01000052L;
inline constexpr long VEXO_RESULT_BUFFER_SIZE_UNDEFINED = 0x01000053L;
inline constexpr long VEXO_RESULT_END_OF_DATA = 0x01000054L;
inline constexpr long VEXO_RESULT_READ_FAILED = 0x01000055L;

// The base of the buffer handlers, which answer requests for bytes at
// absolute positions of the data from a window held in memory (input), or
// collect bytes and flush them to a file (output).
//
// Problems are reported on two channels, each message on its own: failures
// of allocation, fills, flushes and the counts of the file handlers are
// printed on standard output without a line end; a missing stream or
// memory block, an invalid buffer and a position that cannot be reached
// are posted as error events. Nothing throws.
//
// A handler without a working buffer has an empty window: no position
// lies in it, so nothing is ever read through a released buffer.
class VEXOBASE_API VEXOBufferManager : public VEXOReferenceCount {
public:
  ~VEXOBufferManager() override;

  // VEXO_RESULT_SUCCESS, or VEXO_RESULT_BUFFER_NOT_ALLOCATED after an error
  // event when there is no working buffer or its size is 0.
  virtual VEXOResult IsBufferValid() const = 0;
  // The byte at position, moving the window there when it lies outside.
  virtual bool GetByte(std::int32_t position, unsigned char& byte) = 0;
  // Appends one byte (output handlers).
  virtual bool SetByte(unsigned char& byte) = 0;
  virtual VEXOResult GetBytes(std::int32_t position, int count, unsigned char* bytes) = 0;
  virtual VEXOResult SetBytes(std::int32_t position, int count, unsigned char* bytes) = 0;
  virtual VEXOResult AllocateBuffer() = 0;
  // Makes position the start of the next fill.
  virtual VEXOResult AdvancePointerPosition(std::uint32_t position) = 0;
  virtual VEXOResult FillBuffer() = 0;
  virtual VEXOResult FlushBuffer() = 0;
  // window start <= position < window end.
  virtual bool IsPointerPositionValid(std::uint32_t position) const = 0;

  // The fast path of the typed buffers: the byte at position when it lies
  // in the window of an input handler, without a virtual call or an event;
  // false otherwise, and the caller asks GetByte.
  bool GetByteInWindow(std::int32_t position, unsigned char& byte) const {
    const std::uint32_t index = static_cast<std::uint32_t>(position) - windowStart;
    if (index >= readableCount)
      return false;
    byte = readable[index];
    return true;
  }
  // The bytes of the window from position on: their number, 0 when
  // position lies outside, with bytes pointing at the first. They stay
  // valid until the handler is next asked for a byte outside the window.
  std::uint32_t GetWindowFrom(std::int32_t position, const unsigned char*& bytes) const {
    const std::uint32_t index = static_cast<std::uint32_t>(position) - windowStart;
    if (index >= readableCount)
      return 0;
    bytes = readable + index;
    return readableCount - index;
  }
  // Whether the count bytes at position all lie in the window, with bytes
  // pointing at the first. One compare covers both ends: a position before
  // the window start gives an index of 2^32 - distance, beyond any window.
  bool GetSpanInWindow(std::int32_t position, std::uint32_t count, const unsigned char*& bytes) const {
    const std::uint64_t index = static_cast<std::uint32_t>(position) - windowStart;
    if (index + count > readableCount)
      return false;
    bytes = readable + index;
    return true;
  }
  // Copies the count bytes at position when they all lie in the window.
  bool GetBytesInWindow(std::int32_t position, int count, unsigned char* bytes) const {
    const unsigned char* span = nullptr;
    if (count <= 0 || !GetSpanInWindow(position, static_cast<std::uint32_t>(count), span))
      return false;
    std::memcpy(bytes, span, static_cast<std::size_t>(count));
    return true;
  }

  // The size of the whole data: the file's size or the memory block's
  // length.
  std::int32_t GetDataSize() const { return dataSize; }
  std::uint32_t GetBufferSize() const { return bufferSize; }
  std::uint32_t GetWindowStart() const { return windowStart; }
  std::uint32_t GetWindowEnd() const { return windowEnd; }
  // Bytes placed by the last fill, and written by the last flush.
  std::int32_t GetFillCount() const { return fillCount; }
  std::int32_t GetWrittenCount() const { return writtenCount; }
  bool HasBuffer() const { return buffer != nullptr; }

protected:
  VEXOBufferManager();

  // Shared forms of the operations the handlers implement alike; the
  // message texts are each handler's own.
  VEXOResult CheckBuffer() const;
  bool IsInWindow(std::uint32_t position) const { return windowStart <= position && position < windowEnd; }
  // Allocates bufferSize bytes, or fallbackSize bytes when that many cannot
  // be had (bufferSize then follows).
  VEXOResult AllocateWorkingBuffer(std::uint32_t fallbackSize, const char* undefinedMessage,
                                   const char* failedMessage);
  // Gives the working buffer up; the window becomes empty.
  void ReleaseWorkingBuffer();
  // The window after a fill of count bytes at the window start, served
  // from bytes (the working buffer unless a handler has them elsewhere).
  void OpenWindow(std::uint32_t count, const unsigned char* bytes);
  // Moves the window start; nothing is served until the next fill.
  void MoveWindow(std::uint32_t position);
  // GetByte of the input handlers: from the window, else from a fill at
  // the position; an unreachable position posts failureMessage.
  bool GetByteRefilling(std::int32_t position, unsigned char& byte, const char* failureMessage);
  // GetBytes of the input handlers once the count is checked.
  VEXOResult GetBytesRefilling(std::int32_t position, int count, unsigned char* bytes);

  // Printed on standard output as it stands, without a line end.
  static void Print(const char* message);

  unsigned char* buffer;
  std::int32_t dataSize;
  std::int32_t fillCount;
  std::int32_t writtenCount;
  std::uint32_t bufferSize;
  std::uint32_t windowStart;
  std::uint32_t windowEnd;
  // The bytes of the window that serve reads: windowEnd - windowStart of
  // them at readable for an input handler with a buffer, none otherwise.
  const unsigned char* readable;
  std::uint32_t readableCount;
};

class VEXOBASE_API VEXOBufferManagerHandle : public VEXOTypedHandle<VEXOBufferManager> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
