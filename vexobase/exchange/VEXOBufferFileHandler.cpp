/*
 * Moves file bytes through a working buffer that covers one window of the file. The shared base
 * picks the window size from the file's status, allocates the buffer and seeks. The input handler
 * loads a window with fread and serves bytes by position, while the output handler gathers bytes
 * at the cursor and writes them out when the buffer is full or on FlushBuffer. A null stream or
 * buffer marks a handler that can no longer work, so the methods test for these before touching
 * the file. Size must be decided before allocation, and allocation must precede filling.
 */
#include <vexobase/exchange/VEXOBufferFileHandler.h>

#include <climits>

#include <sys/stat.h>

#include <vexobase/diagnostics/VEXOErrorEvent.h>
#include <vexobase/files/VEXOFilePath.h>

namespace {

// The size a status record gives, within the 32 bits of a data position.
std::int32_t SizeOf(const struct stat& st) {
  // Clamping keeps the later conversions to unsigned and long in range: a 3 GiB file reports
  // 2147483647.
  if (st.st_size <= 0)
    return 0;
  return st.st_size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(st.st_size);
}

} // namespace

VEXOBufferFileHandler::VEXOBufferFileHandler(const VEXOFileHandle& file)
    : stream(nullptr), file(file), cursor(nullptr) {}

VEXOBufferFileHandler::~VEXOBufferFileHandler() = default;

VEXOResult VEXOBufferFileHandler::IsBufferValid() const { return CheckBuffer(); }

bool VEXOBufferFileHandler::GetByte(std::int32_t, unsigned char&) { return true; }

bool VEXOBufferFileHandler::SetByte(unsigned char&) { return true; }

VEXOResult VEXOBufferFileHandler::GetBytes(std::int32_t, int, unsigned char*) { return VEXO_RESULT_SUCCESS; }

VEXOResult VEXOBufferFileHandler::SetBytes(std::int32_t, int, unsigned char*) { return VEXO_RESULT_SUCCESS; }

VEXOResult VEXOBufferFileHandler::AllocateBuffer() {
  const VEXOResult result = AllocateWorkingBuffer(
      VEXO_BUFFER_FILE_WINDOW_MIN, "VEXOBufferFileHandler::AllocateBuffer: Buffer size undefined!!!!",
      "VEXOBufferFileHandler::AllocateBuffer: Buffer not allocated properly!!!!");
  // The cursor points into the buffer, so it has to follow every new allocation.
  cursor = buffer;
  return result;
}

// A position equal to the data size is refused, since no byte lies there. The window moves before
// the seek, so it has already changed when fseek fails.
VEXOResult VEXOBufferFileHandler::AdvancePointerPosition(std::uint32_t position) {
  if (stream == nullptr)
    return VEXO_RESULT_NO_VALUE;
  if (position >= static_cast<std::uint32_t>(dataSize))
    return VEXO_RESULT_POSITION_OUT_OF_RANGE;
  MoveWindow(position);
  return std::fseek(stream, static_cast<long>(position), SEEK_SET) == 0 ? VEXO_RESULT_SUCCESS
                                                                        : VEXO_RESULT_FAILURE;
}

VEXOResult VEXOBufferFileHandler::FillBuffer() { return VEXO_RESULT_SUCCESS; }

VEXOResult VEXOBufferFileHandler::FlushBuffer() { return VEXO_RESULT_SUCCESS; }

bool VEXOBufferFileHandler::IsPointerPositionValid(std::uint32_t position) const { return IsInWindow(position); }

// The stream's status is consulted only when no path is available; a path whose status cannot be
// read does not fall back to it. A file of 10000 bytes gets a buffer of 10000, one of 10 MiB gets
// 4 MiB, and an empty one gets 2048. Without a status, dataSize keeps its earlier value.
void VEXOBufferFileHandler::DecideFileBufferSize() {
  struct stat st;
  VEXOFilePath path;
  const bool known = file.IsValid() && file->GetFilePath(path).IsSuccess()
                         ? path.GetFileStats(st).IsSuccess()
                         : stream != nullptr && fstat(fileno(stream), &st) == 0;
  if (known) {
    dataSize = SizeOf(st);
    bufferSize = static_cast<std::uint32_t>(dataSize);
  }
  if (bufferSize == 0)
    bufferSize = VEXO_BUFFER_FILE_WINDOW_MIN;
  else if (bufferSize > VEXO_BUFFER_FILE_WINDOW_MAX)
    bufferSize = VEXO_BUFFER_FILE_WINDOW_MAX;
}

void VEXOBufferFileHandler::ReleaseBuffer() {
  ReleaseWorkingBuffer();
  // Keeps the cursor from pointing into released memory.
  cursor = nullptr;
}

VEXOBufferInputFileHandler::VEXOBufferInputFileHandler(const VEXOFileHandle& file) : VEXOBufferFileHandler(file) {
  if (!file.IsValid() || !this->file->GetFilePointer(stream).IsSuccess()) {
    // The other methods take a non-null stream as proof of a usable file, so a failed lookup must
    // leave it null.
    stream = nullptr;
    VEXOErrorEvent::Fire("%s", "File pointer is NULL!!!");
    return;
  }
  DecideFileBufferSize();
  if (AllocateBuffer().IsSuccess()) {
    // An empty file gives up its buffer here; IsBufferValid tells.
    static_cast<void>(FillBuffer());
  }
}

VEXOBufferInputFileHandler::~VEXOBufferInputFileHandler() = default;

bool VEXOBufferInputFileHandler::GetByte(std::int32_t position, unsigned char& byte) {
  return GetByteRefilling(position, byte,
                          "VEXOBufferInputFileHandler::GetChar: Unable to get next info from buffer!!!");
}

VEXOResult VEXOBufferInputFileHandler::GetBytes(std::int32_t position, int count, unsigned char* bytes) {
  // A count of 0 is refused as well, despite the wording of the message.
  if (count <= 0) {
    Print("VEXOBufferInputFileHandler::GetBytes: Negative Number Of Bytes !!!");
    return VEXO_RESULT_INVALID_ARGUMENT;
  }
  return GetBytesRefilling(position, count, bytes);
}

VEXOResult VEXOBufferInputFileHandler::AdvancePointerPosition(std::uint32_t position) {
  // A non-null stream implies a valid file handle, so file can be used here. If the lookup fails,
  // the null stream makes the base method answer VEXO_RESULT_NO_VALUE. Once null, the stream is
  // not looked up again.
  if (stream != nullptr && !file->GetFilePointer(stream).IsSuccess())
    stream = nullptr;
  return VEXOBufferFileHandler::AdvancePointerPosition(position);
}

// Reads from wherever the stream stands, so the stream and the window start must already agree;
// AdvancePointerPosition sets both.
VEXOResult VEXOBufferInputFileHandler::FillBuffer() {
  if (stream == nullptr)
    return VEXO_RESULT_NO_VALUE;
  if (buffer == nullptr)
    return VEXO_RESULT_BUFFER_NOT_ALLOCATED;
  const std::size_t got = std::fread(buffer, 1, bufferSize, stream);
  fillCount = static_cast<std::int32_t>(got);
  if (got > 0) {
    // The window covers only the bytes that came: after a full 4 MiB window of a 5 MiB file, the
    // next holds 1 MiB.
    OpenWindow(static_cast<std::uint32_t>(got), buffer);
    return VEXO_RESULT_SUCCESS;
  }
  // Separates a read error, which prints a message, from a plain end of file, which gives up the
  // buffer silently.
  const bool failed = std::ferror(stream) != 0;
  ReleaseBuffer();
  if (failed)
    Print("VEXOBufferInputFileHandler::FillBuffer: Error has occured !!!!");
  return VEXO_RESULT_READ_FAILED;
}

VEXOBufferOutputFileHandler::VEXOBufferOutputFileHandler(const VEXOFileHandle& file)
    : VEXOBufferFileHandler(file) {
  VEXOFilePath path;
  if (file.IsValid() && this->file->GetFilePath(path).IsSuccess())
    stream = path.OpenFile("wb");
  if (stream == nullptr) {
    VEXOErrorEvent::Fire("%s", "File pointer is NULL!!!");
    return;
  }
  // Opening with "wb" has already truncated the file, so its size reads as 0 and the buffer gets
  // 2048 bytes.
  DecideFileBufferSize();
  // A failure has printed its message; IsBufferValid tells.
  static_cast<void>(AllocateBuffer());
}

VEXOBufferOutputFileHandler::~VEXOBufferOutputFileHandler() {
  // A failed flush has closed the stream and set it to null, so it is not closed twice.
  if (stream != nullptr)
    std::fclose(stream);
}

bool VEXOBufferOutputFileHandler::SetByte(unsigned char& byte) {
  if (buffer == nullptr)
    return false;
  // Here windowEnd counts the bytes waiting. With a 2048-byte buffer, byte 2049 triggers the
  // flush, which sets windowEnd to 0 and the cursor to the start. A failed flush has released the
  // buffer, so the return must come before the store through the cursor.
  if (windowEnd >= bufferSize && !FlushBuffer().IsSuccess())
    return false;
  *cursor++ = byte;
  ++windowEnd;
  return true;
}

VEXOResult VEXOBufferOutputFileHandler::SetBytes(std::int32_t, int count, unsigned char* bytes) {
  if (count <= 0) {
    Print("VEXOBufferInputFileHandler::SetBytes: Negative Number Of Bytes !!!");
    return VEXO_RESULT_INVALID_ARGUMENT;
  }
  // Stops at the first byte that cannot be stored; the bytes before it are not taken back.
  for (int i = 0; i < count; ++i) {
    if (!SetByte(bytes[i]))
      return VEXO_RESULT_FAILURE;
  }
  return VEXO_RESULT_SUCCESS;
}

// Without a stream this fails even when no bytes are waiting.
VEXOResult VEXOBufferOutputFileHandler::FlushBuffer() {
  if (stream == nullptr)
    return VEXO_RESULT_NO_VALUE;
  if (windowEnd == 0)
    return VEXO_RESULT_SUCCESS;
  const std::size_t put = std::fwrite(buffer, 1, windowEnd, stream);
  // Set for a partial write too, before success is judged.
  writtenCount = static_cast<std::int32_t>(put);
  // The bytes reach the file now, and a full disk is seen here rather
  // than lost at close.
  if (put == windowEnd && std::fflush(stream) == 0) {
    // The cursor stands windowEnd bytes into the buffer, so both must be reset together or the
    // next flush would write the wrong bytes.
    windowEnd = 0;
    windowStart = 0;
    cursor = buffer;
    return VEXO_RESULT_SUCCESS;
  }
  Print("VEXOBufferOutputFileHandler::FillBuffer: Error has occured !!!!");
  std::fclose(stream);
  // Must be null after the close, because the destructor and later flushes test it.
  stream = nullptr;
  ReleaseBuffer();
  return VEXO_RESULT_READ_FAILED;
}
