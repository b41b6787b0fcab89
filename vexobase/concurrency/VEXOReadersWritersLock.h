#ifndef VEXOBASE_CONCURRENCY_VEXOREADERSWRITERSLOCK_H
#define VEXOBASE_CONCURRENCY_VEXOREADERSWRITERSLOCK_H

#include <shared_mutex>

#include <vexobase/core/VEXOExport.h>

// A shared/exclusive lock: any number of readers or one writer.
//
// The lock is neither re-entrant in either mode nor upgradable from shared
// to exclusive: a thread that holds it must not acquire it again. A release
// must match the mode acquired, on the thread that acquired it, and the lock
// must not be held when it is destroyed. The lock object is allocated
// through the library allocator; when that fails every operation does
// nothing.
class VEXOBASE_API VEXOReadersWritersLock {
public:
  // Holds the lock in shared mode for the lifetime of the guard.
  class VEXOBASE_API ReaderGuard_t {
  public:
    explicit ReaderGuard_t(VEXOReadersWritersLock& lock);
    ~ReaderGuard_t();

    ReaderGuard_t(const ReaderGuard_t&) = delete;
    ReaderGuard_t& operator=(const ReaderGuard_t&) = delete;

  private:
    VEXOReadersWritersLock* lock_;
  };

  // Holds the lock in exclusive mode for the lifetime of the guard.
  class VEXOBASE_API WriterGuard_t {
  public:
    explicit WriterGuard_t(VEXOReadersWritersLock& lock);
    ~WriterGuard_t();

    WriterGuard_t(const WriterGuard_t&) = delete;
    WriterGuard_t& operator=(const WriterGuard_t&) = delete;

  private:
    VEXOReadersWritersLock* lock_;
  };

  VEXOReadersWritersLock();
  ~VEXOReadersWritersLock();

  VEXOReadersWritersLock(const VEXOReadersWritersLock&) = delete;
  VEXOReadersWritersLock& operator=(const VEXOReadersWritersLock&) = delete;

  void AcquireReadLock();
  void ReleaseReadLock();
  void AcquireWriteLock();
  void ReleaseWriteLock();

private:
  std::shared_mutex* lock_;
};

#endif
