#ifndef VEXOBASE_CORE_VEXOMEMORYMANAGER_H
#define VEXOBASE_CORE_VEXOMEMORYMANAGER_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOExport.h>

// The allocator every object of the library is created with. It forwards
// either to the C runtime or to the modeling kernel's allocator, so that a
// translator can hand its memory to the kernel and both share one heap.
//
// In kernel mode every block carries an 8-byte header in front of the
// address handed out: the size taken from the kernel (request + 8) for a
// kernel block, -1 for a block that had to come from the C runtime because
// the kernel was not started on the calling thread. Release reads the
// header, so blocks taken before the kernel starts or after it stops still
// go back where they came from. Blocks of kernel mode are 8-byte aligned.
//
// A request of 0 bytes is served as 1 byte (a valid, distinct block), and
// releasing a null pointer does nothing. Allocate returns null when the
// chosen allocator fails: throwing is left to the callers (VEXOAllocated,
// VEXOStdAllocator) and to the new handler (VEXONewHandler).
class VEXOBASE_API VEXOMemoryManager {
public:
  // Only the value 1 (VEXO_ALLOC_KERNEL) selects the kernel; every other
  // value selects the C runtime.
  enum AllocationType : std::int32_t {
    VEXO_ALLOC_C_RUNTIME = 0,
    VEXO_ALLOC_KERNEL = 1,
  };

  // The current allocation type, 0 at load. Set it once during start-up,
  // before objects are created: kernel-mode release recognises C-runtime
  // blocks, but C-runtime release does not recognise kernel blocks, so never
  // switch back from kernel mode while kernel-mode blocks are alive.
  static AllocationType _allocType;

  static void* Allocate(std::size_t size);
  static void Deallocate(void* block);
  // The block resized to size bytes, keeping its first min(oldSize, size)
  // bytes; a null block is a plain Allocate. In C-runtime mode this is
  // realloc, which moves large blocks by remapping pages instead of copying
  // them; a kernel-mode block is allocated anew, copied and released. On
  // failure the result is null and the block is untouched.
  static void* Reallocate(void* block, std::size_t oldSize, std::size_t size);

  static void Initialize(AllocationType type);
  static void SetAllocType(AllocationType type);
  // The same with the type's number, as hosts pass it from their settings.
  static void Initialize(int type) { Initialize(static_cast<AllocationType>(type)); }
  static void SetAllocType(int type) { SetAllocType(static_cast<AllocationType>(type)); }
  // Nothing to release: blocks belong to their owners.
  static void Shutdown();
};

// Empty mixin that routes `new` and `delete` of a class hierarchy through
// VEXOMemoryManager. Derive the root class of the hierarchy from it:
//
//   class VEXOBASE_API VEXOFoo : public VEXOAllocated { ... };
//
// A failed allocation throws VEXOAllocException (the nothrow forms return
// null instead). Placement new is provided because a class-specific
// operator new hides the global forms.
class VEXOBASE_API VEXOAllocated {
public:
  static void* operator new(std::size_t size);
  static void* operator new[](std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void* operator new[](std::size_t size, const std::nothrow_t&) noexcept;
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void* operator new[](std::size_t, void* where) noexcept { return where; }

  static void operator delete(void* block) noexcept;
  static void operator delete[](void* block) noexcept;
  static void operator delete(void* block, const std::nothrow_t&) noexcept;
  static void operator delete[](void* block, const std::nothrow_t&) noexcept;
  static void operator delete(void*, void*) noexcept {}
  static void operator delete[](void*, void*) noexcept {}
};

// A standard allocator over VEXOMemoryManager for the std containers used
// inside the library. All instances are interchangeable. Exhaustion throws
// VEXOAllocException.
template <class T>
class VEXOStdAllocator {
public:
  using value_type = T;

  VEXOStdAllocator() noexcept = default;
  template <class U>
  VEXOStdAllocator(const VEXOStdAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T))
      throw VEXOAllocException();
    void* block = VEXOMemoryManager::Allocate(n * sizeof(T));
    if (block == nullptr)
      throw VEXOAllocException();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t) noexcept { VEXOMemoryManager::Deallocate(block); }

  template <class U>
  bool operator==(const VEXOStdAllocator<U>&) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const VEXOStdAllocator<U>&) const noexcept {
    return false;
  }
};

#endif
