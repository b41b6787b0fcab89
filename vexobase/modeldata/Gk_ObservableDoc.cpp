#include <vexobase/modeldata/Gk_ObservableDoc.h>

#include <vexobase/concurrency/VEXOMutex.h>
#include <vexobase/modeldata/Gk_Nest.h>
#include <vexobase/modeldata/Gk_Observable.h>
#include <vexobase/text/Gk_ROString.h>
#include <vexobase/text/VEXOStringAsciiCharUtil.h>

namespace {

// The observable at path when the observer may attach to it (not null, of
// the observable's type); null otherwise. Called under the registry lock.
Gk_Observable* fittingObservable(const Gk_ROString& path, const Gk_Observer* observer) {
  Gk_Observable* observable = Gk_Nest::fetchObservable(path, false);
  if (observable == nullptr || observer == nullptr || observer->getType() != observable->getType())
    return nullptr;
  return observable;
}

} // namespace

Gk_ObsWraper Gk_ObservableDoc::addObservable(const Gk_ROString& path, Gk_Observer::Type type) {
  Gk_Observable* observable = nullptr;
  {
    VEXOMutex::LockGuard_t guard(Gk_Observable::registryLock());
    observable = Gk_Nest::fetchObservable(path, true);
    if (observable != nullptr)
      observable->setType(type);
  }
  return Gk_ObsWraper(observable, Gk_String(path));
}

Gk_ObsWraper Gk_ObservableDoc::addObservable(const VEXOString& path, Gk_Observer::Type type) {
  const VEXOStringAsciiCharUtil ascii(path, true, '_');
  return addObservable(static_cast<const char*>(ascii), type);
}

Gk_ObsWraper Gk_ObservableDoc::addObservable(const char* path, Gk_Observer::Type type) {
  return addObservable(Gk_ROString(path), type);
}

Gk_ObsWraper Gk_ObservableDoc::fetchObservable(const Gk_ROString& path, const char* leaf) {
  Gk_String name(path);
  if (leaf != nullptr) {
    name.append("/");
    name.append(leaf);
  }
  Gk_Observable* observable = nullptr;
  {
    VEXOMutex::LockGuard_t guard(Gk_Observable::registryLock());
    observable = Gk_Nest::fetchObservable(Gk_ROString(name), false);
  }
  return Gk_ObsWraper(observable, name);
}

bool Gk_ObservableDoc::attachObserver(const Gk_ROString& path, Gk_Observer* observer) {
  VEXOMutex::LockGuard_t guard(Gk_Observable::registryLock());
  Gk_Observable* observable = fittingObservable(path, observer);
  return observable != nullptr && observable->observers_.Insert(observer);
}

bool Gk_ObservableDoc::removeObserver(const Gk_ROString& path, Gk_Observer* observer) {
  VEXOMutex::LockGuard_t guard(Gk_Observable::registryLock());
  Gk_Observable* observable = fittingObservable(path, observer);
  return observable != nullptr && observable->observers_.Remove(observer);
}

void Gk_ObservableDoc::removeAllObserver(const Gk_ROString& path) {
  VEXOMutex::LockGuard_t guard(Gk_Observable::registryLock());
  if (Gk_Observable* observable = Gk_Nest::fetchObservable(path, false))
    observable->observers_.Reset(Gk_Observable::kExpectedObservers);
}
