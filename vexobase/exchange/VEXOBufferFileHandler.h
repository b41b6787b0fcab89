#ifndef VEXOBASE_EXCHANGE_VEXOBUFFERFILEHANDLER_H
#define VEXOBASE_EXCHANGE_VEXOBUFFERFILEHANDLER_H

#include <cstdint>
#include <cstdio>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/exchange/VEXOBufferManager.h>
#include <vexobase/files/VEXOFile.h>

// The window of a file handler: the whole file when it has at most 4 MiB,
// else 4 MiB at a time; 2048 bytes when the size is 0 or unknown, and
// always for output.
inline constexpr std::uint32_t VEXO_BUFFER_FILE_WINDOW_MAX = 0x400000;
inline constexpr std::uint32_t VEXO_BUFFER_FILE_WINDOW_MIN = 2048;

// What the input and output handlers over a file share: the stream, the
// file, the cursor into the working buffer, and the sizing of the window.
// Its own byte operations do nothing and succeed.
class VEXOBASE_API VEXOBufferFileHandler : public VEXOBufferManager {
public:
  explicit VEXOBufferFileHandler(const VEXOFileHandle& file);
  ~VEXOBufferFileHandler() override;

  VEXOResult IsBufferValid() const override;
  bool GetByte(std::int32_t position, unsigned char& byte) override;
  bool SetByte(unsigned char& byte) override;
  VEXOResult GetBytes(std::int32_t position, int count, unsigned char* bytes) override;
  VEXOResult SetBytes(std::int32_t position, int count, unsigned char* bytes) override;
  // VEXO_RESULT_BUFFER_SIZE_UNDEFINED for a size of 0; a buffer of the
  // decided size, or of 2048 bytes when that cannot be had.
  VEXOResult AllocateBuffer() override;
  // VEXO_RESULT_NO_VALUE without a stream, VEXO_RESULT_POSITION_OUT_OF_RANGE
  // at or past the data size; otherwise the window starts at position and
  // the stream is moved there.
  VEXOResult AdvancePointerPosition(std::uint32_t position) override;
  VEXOResult FillBuffer() override;
  VEXOResult FlushBuffer() override;
  bool IsPointerPositionValid(std::uint32_t position) const override;

protected:
  // Data size and buffer size from the status of the file's path (of the
  // stream when the file has no path); then 2048 for 0 and at most 4 MiB.
  void DecideFileBufferSize();
  void ReleaseBuffer();

  std::FILE* stream;
  VEXOFileHandle file;
  unsigned char* cursor;
};

// Reads a file through its window. The stream is the file's own, taken as
// it stands (the start of a freshly opened file), and stays the file's.
class VEXOBASE_API VEXOBufferInputFileHandler : public VEXOBufferFileHandler {
public:
  // Without a stream in the file, posts "File pointer is NULL!!!" and has
  // no buffer; otherwise fills the first window from position 0.
  explicit VEXOBufferInputFileHandler(const VEXOFileHandle& file);
  ~VEXOBufferInputFileHandler() override;

  bool GetByte(std::int32_t position, unsigned char& byte) override;
  VEXOResult GetBytes(std::int32_t position, int count, unsigned char* bytes) override;
  // Moves through the file's current stream: when the file has opened
  // itself anew meanwhile (for another buffer), its old stream is gone and
  // the new one is read from here on.
  VEXOResult AdvancePointerPosition(std::uint32_t position) override;
  // Reads up to a window of bytes at the window start. When nothing comes
  // the buffer is given up (VEXO_RESULT_READ_FAILED).
  VEXOResult FillBuffer() override;
};

// Collects written bytes and appends them to the file. It truncates the
// file and writes through a stream of its own ("wb"), which it closes when
// destroyed. Bytes still waiting then are not written: flush first.
class VEXOBASE_API VEXOBufferOutputFileHandler : public VEXOBufferFileHandler {
public:
  explicit VEXOBufferOutputFileHandler(const VEXOFileHandle& file);
  ~VEXOBufferOutputFileHandler() override;

  // Flushes a full buffer first; false when that fails or there is no
  // buffer.
  bool SetByte(unsigned char& byte) override;
  // Appends count bytes; the position is not used.
  VEXOResult SetBytes(std::int32_t position, int count, unsigned char* bytes) override;
  // Writes the waiting bytes. When they cannot all be written the stream
  // is closed and the buffer given up (VEXO_RESULT_READ_FAILED).
  VEXOResult FlushBuffer() override;
};

class VEXOBASE_API VEXOBufferFileHandlerHandle : public VEXOTypedHandle<VEXOBufferFileHandler> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

class VEXOBASE_API VEXOBufferInputFileHandlerHandle : public VEXOTypedHandle<VEXOBufferInputFileHandler> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

class VEXOBASE_API VEXOBufferOutputFileHandlerHandle : public VEXOTypedHandle<VEXOBufferOutputFileHandler> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
