/*
 * Builds the kernel lock in memory from the library allocator and forwards locking to it, with the
 * guard pairing the two calls.
 */
#include <vexobase/concurrency/VEXOMutex.h>

#include <new>

#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/kernel/mutex_resource.h>

VEXOMutex::VEXOMutex() : lock_(nullptr) {
  if (void* block = VEXOMemoryManager::Allocate(sizeof(mutex_resource)))
    lock_ = new (block) mutex_resource(1);
}

VEXOMutex::~VEXOMutex() {
  if (lock_ != nullptr) {
    // Placement new built the lock, so its destructor is called by hand, before the memory goes
    // back.
    lock_->~mutex_resource();
    VEXOMemoryManager::Deallocate(lock_);
    lock_ = nullptr;
  }
}

void VEXOMutex::Acquire() {
  if (lock_ != nullptr)
    lock_->acquire();
}

void VEXOMutex::Release() {
  if (lock_ != nullptr)
    lock_->release();
}

VEXOMutex::LockGuard_t::LockGuard_t(VEXOMutex& mutex) : mutex_(&mutex) { mutex_->Acquire(); }

VEXOMutex::LockGuard_t::~LockGuard_t() { mutex_->Release(); }
