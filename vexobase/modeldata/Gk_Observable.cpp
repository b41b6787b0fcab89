#include <vexobase/modeldata/Gk_Observable.h>

#include <vexobase/concurrency/VEXOMutex.h>
#include <vexobase/modeldata/Gk_Nest.h>

Gk_Observable::Gk_Observable() : type_(NoType), observers_(kExpectedObservers), name_() {}

Gk_Observable::Gk_Observable(const Gk_String& name) : type_(NoType), observers_(kExpectedObservers), name_(name) {}

Gk_Observable::~Gk_Observable() = default;

VEXOMutex& Gk_Observable::registryLock() {
  static VEXOMutex lock;
  return lock;
}

Gk_Observable* Gk_Observable::fetch(const Gk_ROString& path, bool create) {
  VEXOMutex::LockGuard_t guard(registryLock());
  return Gk_Nest::fetchObservable(path, create);
}
