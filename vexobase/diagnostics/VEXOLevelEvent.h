#ifndef VEXOBASE_DIAGNOSTICS_VEXOLEVELEVENT_H
#define VEXOBASE_DIAGNOSTICS_VEXOLEVELEVENT_H

#include <cstdarg>
#include <string_view>

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/diagnostics/VEXODebugEvent.h>
#include <vexobase/diagnostics/VEXOTestEvent.h>
#include <vexobase/diagnostics/VEXOVerboseEvent.h>

// The debug, test and verbose events are one event at three levels: a
// message written as its bare text. What tells them apart is here, and so
// is what they do; their own files keep only the entry points that C
// varargs and their protected constructors tie to each class, and those
// hand their arguments on at once.
//
// Internal to the library: neither installed nor exported.
template <class Event>
struct VEXOLevelEvent;

template <>
struct VEXOLevelEvent<VEXODebugEvent> {
  static constexpr std::string_view kName = "VEXODebugEvent";
  static constexpr VEXOEventLevel kLevel = VEXO_LEVEL_DEBUG;
};

template <>
struct VEXOLevelEvent<VEXOTestEvent> {
  static constexpr std::string_view kName = "VEXOTestEvent";
  static constexpr VEXOEventLevel kLevel = VEXO_LEVEL_TEST;
};

template <>
struct VEXOLevelEvent<VEXOVerboseEvent> {
  static constexpr std::string_view kName = "VEXOVerboseEvent";
  static constexpr VEXOEventLevel kLevel = VEXO_LEVEL_VERBOSE;
};

// Fire of a level event: nothing for a null format, otherwise the event
// that `make` builds from the arguments goes to the bus in force. `make` is
// written inside the class's Fire, where its protected constructor is open.
template <class Make>
void VEXOFireLevelEvent(const char* format, va_list args, Make make) {
  if (format == nullptr)
    return;
  auto event = make(args, format);
  VEXCEventBus::GetEventBus()->Send(event);
}

#endif
