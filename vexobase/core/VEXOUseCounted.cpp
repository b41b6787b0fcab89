#include <vexobase/core/VEXOUseCounted.h>

VEXOUseCounted::~VEXOUseCounted() = default;

void VEXOUseCounted::Release() {
  if (--count_ == 0)
    delete this;
}

// The holder keeps what it is given as a mutable owner: taking a reference
// changes the count even of an object reached through a const pointer.
VEXOUseCountedHolder::VEXOUseCountedHolder(const VEXOUseCounted* impl) : impl_(const_cast<VEXOUseCounted*>(impl)) {
  if (impl_ != nullptr)
    impl_->AddRef();
}

VEXOUseCountedHolder::VEXOUseCountedHolder(const VEXOUseCountedHolder& other)
    : VEXOUseCountedHolder(other.impl_) {}

VEXOUseCountedHolder::~VEXOUseCountedHolder() {
  if (impl_ != nullptr)
    impl_->Release();
}

VEXOUseCountedHolder& VEXOUseCountedHolder::operator=(const VEXOUseCountedHolder& other) {
  SetImpl(other.impl_);
  return *this;
}

void VEXOUseCountedHolder::SetImpl(const VEXOUseCounted* impl) {
  if (impl == impl_)
    return;
  // AddRef before Release: releasing the old object may destroy the new
  // one's last other owner.
  VEXOUseCounted* incoming = const_cast<VEXOUseCounted*>(impl);
  if (incoming != nullptr)
    incoming->AddRef();
  if (impl_ != nullptr)
    impl_->Release();
  impl_ = incoming;
}
