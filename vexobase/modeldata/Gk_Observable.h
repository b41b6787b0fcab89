#ifndef VEXOBASE_MODELDATA_GK_OBSERVABLE_H
#define VEXOBASE_MODELDATA_GK_OBSERVABLE_H

#include <cstdint>

#include <vexobase/containers/VEXOHashList.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/modeldata/Gk_Observer.h>
#include <vexobase/text/Gk_String.h>

class Gk_ROString;
class VEXOMutex;

// A named value in a folder of the observable tree (Gk_Nest) and the set of
// observers attached to it. The value itself is not kept: a module sends it
// through a Gk_ObsWraper straight to the observers.
//
// The name is the observable's text within its folder (getValue); lookups
// by name compare that text, so after setValue the observable is found
// under its new name. Only observers of the observable's type attach. A
// new observable has no type and accepts no observer until
// Gk_ObservableDoc::addObservable gives it one.
//
// Observables belong to the folder that holds them and live until the
// library unloads. The tree and the observer sets change only under the
// registry lock, through Gk_ObservableDoc.
class VEXOBASE_API Gk_Observable : public VEXOAllocated {
public:
  // The type of an observable that has none yet: no observer reports it.
  static constexpr Gk_Observer::Type NoType = static_cast<Gk_Observer::Type>(-1);

  // No name, no type, no observers.
  Gk_Observable();
  explicit Gk_Observable(const Gk_String& name);
  virtual ~Gk_Observable();

  Gk_Observable(const Gk_Observable&) = delete;
  Gk_Observable& operator=(const Gk_Observable&) = delete;

  const Gk_String& getValue() const { return name_; }
  void setValue(const Gk_String& name) { name_ = name; }

  Gk_Observer::Type getType() const { return type_; }
  void setType(Gk_Observer::Type type) { type_ = type; }

  // The attached observers; walk them in slot order.
  const VEXOHashList<Gk_Observer*>& getObservers() const { return observers_; }

protected:
  // Gk_Nest::fetchObservable under the registry lock.
  static Gk_Observable* fetch(const Gk_ROString& path, bool create);

private:
  friend class Gk_ObservableDoc;

  // The one lock of the tree and its observer sets.
  static VEXOMutex& registryLock();

  // An observer set is built for this many (17 slots) and grows past them.
  static constexpr int kExpectedObservers = 12;

  Gk_Observer::Type type_;
  VEXOHashList<Gk_Observer*> observers_;
  Gk_String name_;
};

#endif
