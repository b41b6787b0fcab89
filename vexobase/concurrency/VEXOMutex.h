#ifndef VEXOBASE_CONCURRENCY_VEXOMUTEX_H
#define VEXOBASE_CONCURRENCY_VEXOMUTEX_H

#include <vexobase/core/VEXOExport.h>

class mutex_resource;

// A mutual-exclusion lock built on the modeling kernel's own lock object,
// so that library and kernel code agree on one locking mechanism.
//
// The kernel lock is allocated through the library allocator; when that
// allocation fails the mutex holds nothing and Acquire/Release do nothing.
// Whether the thread holding the lock may acquire it again is the kernel's
// business: do not rely on it. Lock through LockGuard_t, which releases on
// every path out of its scope, exceptions included.
//
// One-time set-up under a process-wide mutex is double-checked: test a flag
// without the lock, take a LockGuard_t, test again, initialise, set the flag.
class VEXOBASE_API VEXOMutex {
public:
  // Holds a VEXOMutex for the lifetime of the guard.
  class VEXOBASE_API LockGuard_t {
  public:
    explicit LockGuard_t(VEXOMutex& mutex);
    ~LockGuard_t();

    LockGuard_t(const LockGuard_t&) = delete;
    LockGuard_t& operator=(const LockGuard_t&) = delete;

  private:
    VEXOMutex* mutex_;
  };

  VEXOMutex();
  ~VEXOMutex();

  VEXOMutex(const VEXOMutex&) = delete;
  VEXOMutex& operator=(const VEXOMutex&) = delete;

  // Blocks until the calling thread owns the lock exclusively.
  void Acquire();
  void Release();

private:
  mutex_resource* lock_;
};

#endif
