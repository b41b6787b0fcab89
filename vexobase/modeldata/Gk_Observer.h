#ifndef VEXOBASE_MODELDATA_GK_OBSERVER_H
#define VEXOBASE_MODELDATA_GK_OBSERVER_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

class Gk_String;

// What a host implements to watch the observable values that modules
// publish by path (Gk_ObservableDoc). An observer has one of five types,
// and attaches only to observables of its type. A host derives from the
// interface of the type it wants and overrides the notifications it cares
// about; every notification does nothing by default:
//
//   class Bar : public Gk_ProgressObserver {
//     void setMax(int n) override { ... }
//     void setDone(int n) override { ... }
//   };
//   Bar bar;
//   Gk_ObservableDoc::attachObserver("reader/progress", &bar);
//
// When a module sets a value, each attached observer of the value's type
// receives it; an observer of another type receives the plain notify().
// Notifications come on the thread that sets the value, which may be a
// worker thread of the pool: an observer shared by parallel jobs must be
// safe to call from several threads at once.
//
// The type an observer reports is fixed by the interface it derives from.
// A host may also implement Gk_Observer itself, for an observer that only
// reports a type and takes the plain notify(): the values of a type reach
// only observers that derive from the interface of that type, and any
// other observer reporting that type receives notify() in their place.
// The virtual operations come in this order: the type query, the plain
// notification, then those of the type's interface, then its destructor.
class VEXOBASE_API Gk_Observer : public VEXOAllocated {
public:
  enum Type : std::int32_t {
    IntValue = 0,
    RealValue = 1,
    TextValue = 2,
    Progress = 3,
    EntityCallback = 4,
  };

  virtual Type getType() const = 0;
  // Sent instead of a value the observer's type does not take.
  virtual void notify();

protected:
  Gk_Observer() = default;
  Gk_Observer(const Gk_Observer&) = default;
  Gk_Observer& operator=(const Gk_Observer&) = default;
  // Observers are owned by the host and deleted through the interface of
  // their type, whose destructor is virtual and follows its notifications.
  ~Gk_Observer();
};

// Receives Gk_ObsWraper::setInt.
class VEXOBASE_API Gk_IntObserver : public Gk_Observer {
public:
  Gk_IntObserver() = default;
  Type getType() const final;
  virtual void setInt(int value);
  virtual ~Gk_IntObserver();
};

// Receives Gk_ObsWraper::setDouble.
class VEXOBASE_API Gk_RealObserver : public Gk_Observer {
public:
  Gk_RealObserver() = default;
  Type getType() const final;
  virtual void setDouble(double value);
  virtual ~Gk_RealObserver();
};

// Receives Gk_ObsWraper::setString.
class VEXOBASE_API Gk_TextObserver : public Gk_Observer {
public:
  Gk_TextObserver() = default;
  Type getType() const final;
  virtual void setString(const Gk_String& value);
  virtual ~Gk_TextObserver();
};

// Receives the phases of a progress report: setMax opens a phase with the
// amount of work, setDone tells how much is done, setOver closes the phase
// with its duration in seconds (measured on the pool's main thread only,
// 0 elsewhere); the three info notifications carry side information.
class VEXOBASE_API Gk_ProgressObserver : public Gk_Observer {
public:
  Gk_ProgressObserver() = default;
  Type getType() const final;
  virtual void setMax(int max);
  virtual void setDone(int done);
  virtual void setOver(double seconds);
  virtual void setIntInfo(int value);
  virtual void setDoubleInfo(double value);
  virtual void setStringInfo(const Gk_String& value);
  virtual ~Gk_ProgressObserver();
};

// Receives Gk_ObsWraper::setEntityCallback: two pointers whose meaning the
// module and the host agree on.
class VEXOBASE_API Gk_EntityObserver : public Gk_Observer {
public:
  Gk_EntityObserver() = default;
  Type getType() const final;
  virtual void setEntityCallback(void* first, void* second);
  virtual ~Gk_EntityObserver();
};

#endif
