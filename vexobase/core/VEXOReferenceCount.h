#ifndef VEXOBASE_CORE_VEXOREFERENCECOUNT_H
#define VEXOBASE_CORE_VEXOREFERENCECOUNT_H

#include <cstdint>
#include <functional>

#include <vexobase/core/VEXOAtomicCounter.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

// Base of objects shared by several owners through handles. The count is
// atomic, so handles to one object may be copied and dropped on different
// threads; the object's own state is not protected.
//
// An object starts with count 0 and lives while a handle holds it: the
// handle whose LowerReference brings the count to 0 deletes it. A plain
// pointer does not keep it alive. A copy of an object starts with no owners
// (count 0). Assignment is not available: a derived class that needs one
// writes its own, which leaves the count alone.
class VEXOBASE_API VEXOReferenceCount : public VEXOAllocated {
public:
  VEXOReferenceCount(std::uint64_t start = 0) : count_(static_cast<std::int64_t>(start)) {}
  VEXOReferenceCount(const VEXOReferenceCount&) : count_(0) {}
  virtual ~VEXOReferenceCount();

  // Return the new count.
  virtual std::int64_t RaiseReference();
  virtual std::int64_t LowerReference();
  // Null; derived classes may name themselves.
  virtual const char* GetName() const;

  bool IsLastCall() const { return count_.GetCount() == 1; }
  std::int64_t GetReferenceCount() const { return count_.GetCount(); }

private:
  VEXOReferenceCount& operator=(const VEXOReferenceCount&) = delete;

  VEXOAtomicCounter count_;
};

// Holds one VEXOReferenceCount object and keeps it alive: taking an object
// raises its count, letting it go lowers it, and the last handle deletes it
// through its virtual destructor.
//
// The untyped handle is not used directly: its constructors, assignment,
// comparisons, IsLastCall and GetInstance are protected, and typed handles
// (VEXOTypedHandle) make them public for one held type.
class VEXOBASE_API VEXOReferenceHandle : public VEXOAllocated {
public:
  virtual ~VEXOReferenceHandle();

  // An object is held.
  virtual bool IsValid() const;

protected:
  VEXOReferenceHandle(VEXOReferenceCount* object = nullptr);
  VEXOReferenceHandle(const VEXOReferenceHandle& other);
  VEXOReferenceHandle& operator=(const VEXOReferenceHandle& other);

  // Compare the held pointers.
  bool operator==(const VEXOReferenceHandle& other) const { return object_ == other.object_; }
  bool operator<(const VEXOReferenceHandle& other) const {
    return std::less<const VEXOReferenceCount*>()(object_, other.object_);
  }

  // An object is held and this is its only owner.
  bool IsLastCall() const { return object_ != nullptr && object_->IsLastCall(); }
  VEXOReferenceCount* GetInstance() const { return object_; }

private:
  void letGo();

  VEXOReferenceCount* object_;
};

// The handle of one shared type T (T derives from VEXOReferenceCount). It
// adds no data to VEXOReferenceHandle. Each handle class is declared beside
// its type by deriving from this template and inheriting its constructors:
//
//   class VEXOBASE_API VEXOPointHandle : public VEXOTypedHandle<VEXOPoint> {
//   public:
//     using VEXOTypedHandle::VEXOTypedHandle;
//   };
//
// The derived class then has the default constructor (empty handle), the
// constructor from a T pointer, copy, a public virtual destructor,
// assignment, comparisons, conversion to T* and operator->. T may be
// incomplete where the handle class is declared, as long as it is complete
// where the handle is used.
template <class T>
class VEXOTypedHandle : public VEXOReferenceHandle {
public:
  VEXOTypedHandle() : VEXOReferenceHandle(nullptr) {}
  VEXOTypedHandle(T* object) : VEXOReferenceHandle(object) {}
  VEXOTypedHandle(const VEXOTypedHandle& other) = default;
  ~VEXOTypedHandle() override = default;
  VEXOTypedHandle& operator=(const VEXOTypedHandle& other) = default;

  bool operator==(const VEXOTypedHandle& other) const { return VEXOReferenceHandle::operator==(other); }
  bool operator<(const VEXOTypedHandle& other) const { return VEXOReferenceHandle::operator<(other); }

  using VEXOReferenceHandle::IsLastCall;
  T* GetInstance() const { return static_cast<T*>(VEXOReferenceHandle::GetInstance()); }

  operator T*() const { return GetInstance(); }
  T* operator->() { return GetInstance(); }
  const T* operator->() const { return GetInstance(); }
};

#endif
