/*
 * Copies a text into a block of the memory manager, counting the terminator in the size, so "abc"
 * takes 4 bytes.
 */
#include <vexobase/core/VEXOTextCopy.h>

#include <cstring>

#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOMemoryManager.h>

char* VEXOCopyText(const char* text) {
  if (text == nullptr || text[0] == '\0')
    return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(VEXOMemoryManager::Allocate(size));
  if (copy == nullptr)
    throw VEXOAllocException();
  std::memcpy(copy, text, size);
  return copy;
}
