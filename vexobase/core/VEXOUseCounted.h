#ifndef VEXOBASE_CORE_VEXOUSECOUNTED_H
#define VEXOBASE_CORE_VEXOUSECOUNTED_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

// Base of shared objects of the light scheme: a plain 32-bit count, changed
// by one thread at a time. Objects are deleted by the Release that brings
// the count to 0, never directly (the destructor is protected).
class VEXOBASE_API VEXOUseCounted : public VEXOAllocated {
public:
  VEXOUseCounted() : count_(0) {}
  // Copies take the count of the other object, as the scheme always has.
  VEXOUseCounted(const VEXOUseCounted& other) : count_(other.count_) {}
  VEXOUseCounted& operator=(const VEXOUseCounted& other) {
    count_ = other.count_;
    return *this;
  }

  void AddRef() { ++count_; }
  // Deletes the object when the count reaches 0.
  void Release();
  std::int32_t GetCount() const { return count_; }

protected:
  virtual ~VEXOUseCounted();

private:
  std::int32_t count_;
};

// Holds one VEXOUseCounted object: AddRef when it takes the object, Release
// when it lets it go.
class VEXOBASE_API VEXOUseCountedHolder : public VEXOAllocated {
public:
  VEXOUseCountedHolder() : impl_(nullptr) {}
  VEXOUseCountedHolder(const VEXOUseCounted* impl);
  VEXOUseCountedHolder(const VEXOUseCountedHolder& other);
  ~VEXOUseCountedHolder();
  VEXOUseCountedHolder& operator=(const VEXOUseCountedHolder& other);

  VEXOUseCounted* GetImpl() { return impl_; }
  const VEXOUseCounted* GetImpl() const { return impl_; }
  // Nothing when impl is already held; otherwise as assignment.
  void SetImpl(const VEXOUseCounted* impl);

private:
  VEXOUseCounted* impl_;
};

#endif
