/*
 * Keeps a std::shared_mutex in memory from the library allocator and forwards shared and exclusive
 * calls to it; each guard takes its mode on construction and gives up that same mode on
 * destruction.
 */
#include <vexobase/concurrency/VEXOReadersWritersLock.h>

#include <new>

#include <vexobase/core/VEXOMemoryManager.h>

VEXOReadersWritersLock::VEXOReadersWritersLock() : lock_(nullptr) {
  if (void* block = VEXOMemoryManager::Allocate(sizeof(std::shared_mutex)))
    lock_ = new (block) std::shared_mutex();
}

VEXOReadersWritersLock::~VEXOReadersWritersLock() {
  if (lock_ != nullptr) {
    // Ends the object's lifetime before its block is returned; the reverse order would destroy
    // freed memory.
    lock_->~shared_mutex();
    VEXOMemoryManager::Deallocate(lock_);
    lock_ = nullptr;
  }
}

void VEXOReadersWritersLock::AcquireReadLock() {
  if (lock_ != nullptr)
    lock_->lock_shared();
}

void VEXOReadersWritersLock::ReleaseReadLock() {
  if (lock_ != nullptr)
    lock_->unlock_shared();
}

void VEXOReadersWritersLock::AcquireWriteLock() {
  if (lock_ != nullptr)
    lock_->lock();
}

void VEXOReadersWritersLock::ReleaseWriteLock() {
  if (lock_ != nullptr)
    lock_->unlock();
}

// Stores only the address, so the lock must outlive the guard.
VEXOReadersWritersLock::ReaderGuard_t::ReaderGuard_t(VEXOReadersWritersLock& lock) : lock_(&lock) {
  lock_->AcquireReadLock();
}

VEXOReadersWritersLock::ReaderGuard_t::~ReaderGuard_t() { lock_->ReleaseReadLock(); }

VEXOReadersWritersLock::WriterGuard_t::WriterGuard_t(VEXOReadersWritersLock& lock) : lock_(&lock) {
  // If this throws, the guard's destructor never runs, so no unmatched release follows.
  lock_->AcquireWriteLock();
}

VEXOReadersWritersLock::WriterGuard_t::~WriterGuard_t() { lock_->ReleaseWriteLock(); }
