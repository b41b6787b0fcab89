/*
 * Answers reads at absolute positions from a window of bytes held in memory. A read outside the
 * window moves the window start to the wanted position, fills from there and looks once more;
 * moving and filling are virtual, so a derived handler decides where the bytes come from. The
 * start, the end and the readable span describe one window and have to change together.
 */
#include <vexobase/exchange/VEXOBufferManager.h>

#include <cstdio>

#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/diagnostics/VEXOErrorEvent.h>

VEXOBufferManager::VEXOBufferManager()
    : buffer(nullptr), dataSize(0), fillCount(0), writtenCount(0), bufferSize(0), windowStart(0), windowEnd(0),
      readable(nullptr), readableCount(0) {}

VEXOBufferManager::~VEXOBufferManager() { VEXOMemoryManager::Deallocate(buffer); }

VEXOResult VEXOBufferManager::CheckBuffer() const {
  if (buffer == nullptr) {
    VEXOErrorEvent::Fire("%s", "Buffer is NULL. Looks like allocation of buffer failed!!!");
    return VEXO_RESULT_BUFFER_NOT_ALLOCATED;
  }
  if (bufferSize == 0) {
    VEXOErrorEvent::Fire("%s", "Buffer is allocated of size 0!!!");
    return VEXO_RESULT_BUFFER_NOT_ALLOCATED;
  }
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOBufferManager::AllocateWorkingBuffer(std::uint32_t fallbackSize, const char* undefinedMessage,
                                                    const char* failedMessage) {
  if (bufferSize == 0) {
    Print(undefinedMessage);
    return VEXO_RESULT_BUFFER_SIZE_UNDEFINED;
  }
  ReleaseWorkingBuffer();
  buffer = static_cast<unsigned char*>(VEXOMemoryManager::Allocate(bufferSize));
  // The retry is made only when it asks for less: with a bufferSize of 4096 and a fallback of
  // 1024, a failed first attempt tries 1024, while a bufferSize of 500 fails at once. bufferSize
  // follows only a successful retry.
  if (buffer == nullptr && bufferSize > fallbackSize) {
    buffer = static_cast<unsigned char*>(VEXOMemoryManager::Allocate(fallbackSize));
    if (buffer != nullptr)
      bufferSize = fallbackSize;
  }
  if (buffer == nullptr) {
    Print(failedMessage);
    return VEXO_RESULT_BUFFER_NOT_ALLOCATED;
  }
  return VEXO_RESULT_SUCCESS;
}

void VEXOBufferManager::ReleaseWorkingBuffer() {
  VEXOMemoryManager::Deallocate(buffer);
  buffer = nullptr;
  // windowStart keeps its value, so a fill after a new allocation goes on from the same position.
  windowEnd = windowStart;
  readable = nullptr;
  readableCount = 0;
}

void VEXOBufferManager::OpenWindow(std::uint32_t count, const unsigned char* bytes) {
  windowEnd = windowStart + count;
  readable = buffer != nullptr ? bytes : nullptr;
  readableCount = readable != nullptr ? count : 0;
}

void VEXOBufferManager::MoveWindow(std::uint32_t position) {
  windowStart = position;
  // The bytes at readable still belong to the old start, so a nonzero count would serve them under
  // the wrong positions.
  readableCount = 0;
}

bool VEXOBufferManager::GetByteRefilling(std::int32_t position, unsigned char& byte, const char* failureMessage) {
  if (GetByteInWindow(position, byte))
    return true;
  if (!AdvancePointerPosition(static_cast<std::uint32_t>(position)).IsSuccess()) {
    VEXOErrorEvent::Fire("%s", failureMessage);
    return false;
  }
  // A failed fill has its own message, or none.
  if (!FillBuffer().IsSuccess())
    return false;
  return GetByteInWindow(position, byte);
}

VEXOResult VEXOBufferManager::GetBytesRefilling(std::int32_t position, int count, unsigned char* bytes) {
  // Byte by byte through GetByte, which moves the window; whatever is
  // left once it lies in the window is copied at once.
  for (int i = 0; i < count; ++i) {
    // For 4 bytes at 1022 with a window of 0 to 1023, bytes 1022 and 1023 come singly,
    // GetByte(1024) refills, and the last byte is copied from the new window. On a failure the
    // bytes already stored stay in the caller's array.
    if (GetBytesInWindow(position + i, count - i, bytes + i))
      return VEXO_RESULT_SUCCESS;
    if (!GetByte(position + i, bytes[i]))
      return VEXO_RESULT_FAILURE;
  }
  return VEXO_RESULT_SUCCESS;
}

void VEXOBufferManager::Print(const char* message) { std::fputs(message, stdout); }
