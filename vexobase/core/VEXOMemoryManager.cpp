#include <vexobase/core/VEXOMemoryManager.h>

#include <cstdlib>
#include <cstring>

#include <vexobase/core/VEXONewHandler.h>
#include <vexobase/kernel/VEXOKemaKernel.h>
#include <vexobase/kernel/kema_memory.h>

VEXOMemoryManager::AllocationType VEXOMemoryManager::_allocType = VEXOMemoryManager::VEXO_ALLOC_C_RUNTIME;

namespace {

// The kernel-mode header in front of every block: the size taken from the
// kernel, or this mark for a block of the C runtime.
constexpr std::int64_t kCRuntimeBlock = -1;
constexpr std::size_t kHeaderSize = sizeof(std::int64_t);

// What the kernel's allocation function is told about this caller.
constexpr int kKernelMemoryType = 1;
constexpr int kKernelCallKind = 8;
constexpr const char* kKernelCallerFile = "vexobase/concurrency/VEXOMemoryManager.cpp";
constexpr int kKernelCallerLine = 32;
int kernelBookkeeping = 0;

// realloc (malloc for a null block) as the original C runtime has it: with
// the new mode at 1, a failure calls the installed new handler, which either
// makes memory available (and the request is retried) or throws.
void* cRuntimeReallocate(void* block, std::size_t size) {
  for (;;) {
    if (void* result = std::realloc(block, size))
      return result;
    if (VEXOGetNewMode() != 1)
      return nullptr;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr)
      return nullptr;
    handler();
  }
}

// Out of line: where Reallocate frees the block it has just moved, the
// compiler would otherwise see this branch release a block that came from
// realloc and warn, not knowing that the header tells the two kinds apart.
__attribute__((noinline)) void releaseKernelBlock(char* start) { KEMA_STD_TYPE_OBJECT::operator delete[](start); }

void* cRuntimeAllocate(std::size_t size) { return cRuntimeReallocate(nullptr, size); }

void* withHeader(void* block, std::int64_t header) {
  if (block == nullptr)
    return nullptr;
  std::memcpy(block, &header, kHeaderSize);
  return static_cast<char*>(block) + kHeaderSize;
}

// The kernel's memory manager runs from load to unload. Nothing else
// depends on the order in which this starts: the kernel allocator works
// before and after its system is started.
struct KernelMemorySystem {
  KernelMemorySystem() { initialize_mmgr_system(); }
  ~KernelMemorySystem() { terminate_mmgr_system(); }
} kernelMemorySystem;

} // namespace

void* VEXOMemoryManager::Allocate(std::size_t size) {
  if (size == 0)
    size = 1;
  if (_allocType != VEXO_ALLOC_KERNEL)
    return cRuntimeAllocate(size);
  if (size > SIZE_MAX - kHeaderSize)
    return nullptr;
  const std::size_t total = size + kHeaderSize;
  if (VEXOKemaKernel::IsReadyForUse())
    return withHeader(kema_allocate(total, kKernelMemoryType, kKernelCallKind, kKernelCallerFile,
                                    kKernelCallerLine, &kernelBookkeeping),
                      static_cast<std::int64_t>(total));
  return withHeader(cRuntimeAllocate(total), kCRuntimeBlock);
}

void VEXOMemoryManager::Deallocate(void* block) {
  if (block == nullptr)
    return;
  if (_allocType != VEXO_ALLOC_KERNEL) {
    std::free(block);
    return;
  }
  char* start = static_cast<char*>(block) - kHeaderSize;
  std::int64_t header;
  std::memcpy(&header, start, kHeaderSize);
  if (header == kCRuntimeBlock)
    std::free(start);
  else
    releaseKernelBlock(start);
}

void* VEXOMemoryManager::Reallocate(void* block, std::size_t oldSize, std::size_t size) {
  if (block == nullptr)
    return Allocate(size);
  if (size == 0)
    size = 1;
  if (_allocType != VEXO_ALLOC_KERNEL)
    return cRuntimeReallocate(block, size);
  void* moved = Allocate(size);
  if (moved == nullptr)
    return nullptr;
  std::memcpy(moved, block, oldSize < size ? oldSize : size);
  Deallocate(block);
  return moved;
}

void VEXOMemoryManager::Initialize(AllocationType type) { _allocType = type; }

void VEXOMemoryManager::SetAllocType(AllocationType type) { _allocType = type; }

void VEXOMemoryManager::Shutdown() {}

namespace {

void* allocateOrThrow(std::size_t size) {
  void* block = VEXOMemoryManager::Allocate(size);
  if (block == nullptr)
    throw VEXOAllocException();
  return block;
}

} // namespace

void* VEXOAllocated::operator new(std::size_t size) { return allocateOrThrow(size); }

void* VEXOAllocated::operator new[](std::size_t size) { return allocateOrThrow(size); }

void* VEXOAllocated::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return VEXOMemoryManager::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}

void* VEXOAllocated::operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return VEXOAllocated::operator new(size, tag);
}

void VEXOAllocated::operator delete(void* block) noexcept { VEXOMemoryManager::Deallocate(block); }

void VEXOAllocated::operator delete[](void* block) noexcept { VEXOMemoryManager::Deallocate(block); }

void VEXOAllocated::operator delete(void* block, const std::nothrow_t&) noexcept {
  VEXOMemoryManager::Deallocate(block);
}

void VEXOAllocated::operator delete[](void* block, const std::nothrow_t&) noexcept {
  VEXOMemoryManager::Deallocate(block);
}
