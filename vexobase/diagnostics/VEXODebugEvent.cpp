/*
 * Builds debug events, at debug level through either constructor, and sends Fire's event to the
 * bus.
 */
#include <vexobase/diagnostics/VEXODebugEvent.h>

#include <vexobase/common/VEXCEventBus.h>

VEXODebugEvent::VEXODebugEvent(const char* format, ...) : VEXODiagnosticEvent("VEXODebugEvent", VEXO_LEVEL_DEBUG) {
  va_list args;
  va_start(args, format);
  FormatText(format, args);
  va_end(args);
}

VEXODebugEvent::VEXODebugEvent(va_list args, const char* format) : VEXODiagnosticEvent("VEXODebugEvent", VEXO_LEVEL_DEBUG) {
  FormatText(format, args);
}

VEXODebugEvent::VEXODebugEvent(const VEXODebugEvent& other) : VEXODiagnosticEvent(other) {}

// With a null prefix and no text this writes only the line end.
void VEXODebugEvent::GetFormattedDescription(VEXOOutputStream* stream) { WriteLine(stream, nullptr); }

VEXCEvent* VEXODebugEvent::Clone() const { return new VEXODebugEvent(*this); }

void VEXODebugEvent::Fire(const char* format, ...) {
  if (format == nullptr)
    return;
  va_list args;
  va_start(args, format);
  VEXODebugEvent event(args, format);
  va_end(args);
  // The event is a local destroyed when Fire returns; Clone gives a heap copy with its own text
  // that can outlive it.
  VEXCEventBus::GetEventBus()->Send(event);
}
