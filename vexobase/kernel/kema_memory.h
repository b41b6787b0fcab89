#ifndef VEXOBASE_KERNEL_KEMA_MEMORY_H
#define VEXOBASE_KERNEL_KEMA_MEMORY_H

#include <cstddef>
#include <cstdint>

// Internal to the library, like every header of the kernel stand-in but
// VEXOKemaKernel.h: not installed, not exported (see kema_export.h).

// The kernel's memory manager, as the library's stand-in provides it: blocks
// come from malloc, and the number of live blocks is kept so that callers
// can check that every block went back. A block taken with kema_allocate
// stays valid until KEMA_STD_TYPE_OBJECT::operator delete[] releases it, on
// whatever thread, whether or not the system is started.

// Start and stop the memory-manager system; the library does both, at load
// and at unload. Whether it is started is a test hook.
void initialize_mmgr_system();
void terminate_mmgr_system();
bool is_mmgr_system_initialized();

// A block of size bytes, or null when the heap is exhausted. The memory
// type, call kind, source position and bookkeeping integer describe the
// caller to the kernel's accounting, which this stand-in does not keep.
void* kema_allocate(std::size_t size, int memoryType, int callKind, const char* fileName, int line,
                    int* bookkeeping);

// Owner of the kernel's array deallocation.
struct KEMA_STD_TYPE_OBJECT {
  // Releases a block of kema_allocate; null is ignored.
  static void operator delete[](void* block);
};

// Test hooks. Blocks taken with kema_allocate and not yet released.
std::int64_t kema_live_block_count();

// Makes the next `count` calls of kema_allocate fail (return null), so that
// callers can exercise their handling of an exhausted kernel heap.
void kema_fail_next_allocations(int count);

#endif
