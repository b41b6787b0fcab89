/*
 * Supplies the do-nothing handler and the destructor that unregisters the listener.
 */
#include <vexobase/common/VEXCEventListener.h>

#include <vexobase/common/VEXCEventBus.h>

void VEXCEventListener::HandleEvent(VEXCEvent&) {}

VEXCEventListener::~VEXCEventListener() { VEXCEventBus::Unregister(this); }
