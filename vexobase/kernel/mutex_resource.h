#ifndef VEXOBASE_KERNEL_MUTEX_RESOURCE_H
#define VEXOBASE_KERNEL_MUTEX_RESOURCE_H

#include <mutex>

// Internal to the library, like every header of the kernel stand-in but
// VEXOKemaKernel.h: not installed, not exported (see kema_export.h).

// The modeling kernel's lock object, as the library's stand-in for the
// kernel provides it: an exclusive, non-re-entrant lock.
class mutex_resource {
public:
  // The kernel distinguishes kinds of lock by this argument; the library
  // always asks for kind 1, the only kind this stand-in has.
  explicit mutex_resource(int kind);

  mutex_resource(const mutex_resource&) = delete;
  mutex_resource& operator=(const mutex_resource&) = delete;

  // Blocks until the calling thread owns the lock exclusively.
  void acquire();
  void release();

private:
  std::mutex mutex_;
};

#endif
