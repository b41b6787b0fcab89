#ifndef VEXOBASE_KERNEL_MUTEX_RESOURCE_H
#define VEXOBASE_KERNEL_MUTEX_RESOURCE_H

#include <mutex>

#include <vexobase/kernel/kema_export.h>

// Public, like every header of the kernel stand-in (see kema_export.h).

// The modeling kernel's lock object, as the library's stand-in for the
// kernel provides it: an exclusive, non-re-entrant lock.
class KEMA_API mutex_resource {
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
