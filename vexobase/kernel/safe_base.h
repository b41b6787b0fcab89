#ifndef VEXOBASE_KERNEL_SAFE_BASE_H
#define VEXOBASE_KERNEL_SAFE_BASE_H

#include <cstddef>

// Internal to the library, like every header of the kernel stand-in but
// VEXOKemaKernel.h: not installed, not exported (see kema_export.h).

// A per-thread variable of the kernel: every thread sees its own cell, a
// pointer that starts null. What the cell points to belongs to the thread
// that stored it.
class safe_base {
public:
  safe_base();

  safe_base(const safe_base&) = delete;
  safe_base& operator=(const safe_base&) = delete;

  // The calling thread's own cell of this variable.
  void** address();

private:
  // Each variable owns one slot index, the same in every thread; indices
  // are not reused, so a new variable never sees an old variable's cells.
  std::size_t slot_;
};

#endif
