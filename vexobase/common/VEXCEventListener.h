#ifndef VEXOBASE_COMMON_VEXCEVENTLISTENER_H
#define VEXOBASE_COMMON_VEXCEVENTLISTENER_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

class VEXCEvent;

// Receives the events sent on the event bus once it has been added with
// VEXCEventBus::AddListener. The event belongs to the sender and lives only
// for the call; a listener that needs it later keeps a Clone.
class VEXOBASE_API VEXCEventListener : public VEXOAllocated {
public:
  VEXCEventListener() = default;
  VEXCEventListener(const VEXCEventListener&) = default;
  VEXCEventListener& operator=(const VEXCEventListener&) = default;

  // The base listener ignores every event.
  virtual void HandleEvent(VEXCEvent& event);
  // A listener destroyed while registered leaves the bus first, so that no
  // event reaches a destroyed object.
  virtual ~VEXCEventListener();
};

#endif
