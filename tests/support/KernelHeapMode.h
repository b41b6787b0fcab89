#ifndef VEXOBASE_TESTS_SUPPORT_KERNELHEAPMODE_H
#define VEXOBASE_TESTS_SUPPORT_KERNELHEAPMODE_H

#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/kernel/VEXOKemaKernel.h>
#include <vexobase/kernel/kema_memory.h>

// Puts the library allocator in kernel mode with the kernel started on the
// calling thread for one scope, so that a test can count the blocks the
// library takes (kema_live_block_count) and make the kernel heap fail
// (kema_fail_next_allocations). Blocks taken inside the scope must be
// released inside it: C-runtime mode does not recognise kernel blocks.
class KernelHeapMode {
public:
  KernelHeapMode() {
    VEXOMemoryManager::SetAllocType(VEXOMemoryManager::VEXO_ALLOC_KERNEL);
    VEXOKemaKernel::StartMainThread();
  }
  ~KernelHeapMode() {
    kema_fail_next_allocations(0);
    VEXOKemaKernel::StopMainThread();
    VEXOMemoryManager::SetAllocType(VEXOMemoryManager::VEXO_ALLOC_C_RUNTIME);
  }
  KernelHeapMode(const KernelHeapMode&) = delete;
  KernelHeapMode& operator=(const KernelHeapMode&) = delete;
};

#endif
