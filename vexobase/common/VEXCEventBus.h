#ifndef VEXOBASE_COMMON_VEXCEVENTBUS_H
#define VEXOBASE_COMMON_VEXCEVENTBUS_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

class VEXCEvent;
class VEXCEventListener;

// The process-wide event bus: code sends events, listeners receive them.
//
// One bus is in force at a time. At load it is a plain synchronous bus whose
// Send delivers on the calling thread before returning; a derived bus (the
// multi-threaded bus) may be put in force with RegisterEventBus and change
// how events travel. All buses share one listener list, so listeners added
// before a bus is put in force keep receiving events through it.
//
// The list is guarded by a lock held during delivery: Send may be called
// from any thread, deliveries do not overlap, and once RemoveListener
// returns the listener is not called again. A listener may send events and
// add or remove listeners from inside HandleEvent on the same thread; a
// listener added during a delivery receives the events sent after it.
// Adding a listener twice, removing one not added, or a null listener
// changes nothing.
class VEXOBASE_API VEXCEventBus : public VEXOAllocated {
public:
  // Stamps a timed event with clock and time, then hands it to every
  // listener, first registered first. The event stays the sender's.
  virtual void Send(VEXCEvent& event);
  virtual void AddListener(VEXCEventListener* listener);
  virtual void RemoveListener(VEXCEventListener* listener);
  // A bus destroyed while in force puts the plain bus back in force.
  virtual ~VEXCEventBus();

  VEXCEventBus(const VEXCEventBus&) = delete;
  VEXCEventBus& operator=(const VEXCEventBus&) = delete;

  // The bus in force; never null.
  static VEXCEventBus* GetEventBus();
  // Puts `bus` in force; null puts the plain bus back in force.
  static void RegisterEventBus(VEXCEventBus* bus);
  // The Send of the bus in force.
  static void Fire(VEXCEvent& event);

protected:
  VEXCEventBus() = default;

  // Sets the event's clock to the library clock (VEXOClock) and its time to
  // the calendar time.
  static void StampEvent(VEXCEvent& event);
  // Hands the event to every registered listener, first to last, without
  // stamping it.
  static void DeliverToListeners(VEXCEvent& event);

  // Holds the listener list's lock on this thread for as long as it lives,
  // so that a run of DeliverToListeners takes it again without waiting for
  // it or an atomic step each time.
  class VEXOBASE_API ListenerHold {
  public:
    ListenerHold();
    ~ListenerHold();
    ListenerHold(const ListenerHold&) = delete;
    ListenerHold& operator=(const ListenerHold&) = delete;
  };

private:
  friend class VEXCEventListener;

  // Takes a listener off the list whatever bus is in force: a bus that
  // refuses RemoveListener must not keep a destroyed listener.
  static void Unregister(VEXCEventListener* listener);
};

#endif
