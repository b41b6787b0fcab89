/*
 * Keeps a shared object alive through counted handles. Taking an object raises its atomic count
 * and letGo lowers it, so destruction and assignment share one place where the object is deleted.
 */
#include <vexobase/core/VEXOReferenceCount.h>

VEXOReferenceCount::~VEXOReferenceCount() = default;

std::int64_t VEXOReferenceCount::RaiseReference() { return count_.AtomicIncrement(); }

std::int64_t VEXOReferenceCount::LowerReference() { return count_.AtomicDecrement(); }

const char* VEXOReferenceCount::GetName() const { return nullptr; }

VEXOReferenceHandle::VEXOReferenceHandle(VEXOReferenceCount* object) : object_(object) {
  if (object_ != nullptr)
    object_->RaiseReference();
}

VEXOReferenceHandle::VEXOReferenceHandle(const VEXOReferenceHandle& other) : VEXOReferenceHandle(other.object_) {}

VEXOReferenceHandle::~VEXOReferenceHandle() { letGo(); }

VEXOReferenceHandle& VEXOReferenceHandle::operator=(const VEXOReferenceHandle& other) {
  if (object_ == other.object_)
    return *this;
  // Take the new object before letting go of the old one: deleting the old
  // object may destroy the handle we are copying from.
  VEXOReferenceCount* incoming = other.object_;
  if (incoming != nullptr)
    incoming->RaiseReference();
  letGo();
  object_ = incoming;
  return *this;
}

bool VEXOReferenceHandle::IsValid() const { return object_ != nullptr; }

void VEXOReferenceHandle::letGo() {
  // The test uses the value returned by the decrement, not a second read of the count, so when two
  // threads drop the last two handles only one of them sees 0 and deletes.
  if (object_ != nullptr && object_->LowerReference() == 0)
    delete object_;
  object_ = nullptr;
}
