/*
 * Builds a printf-style debug line and sends it to the listeners on the bus. The public
 * constructor and Fire each open the varargs and hand the list on, so the formatting itself
 * happens in FormatText.
 */
#include <vexobase/diagnostics/VEXODebugEvent.h>

#include <vexobase/diagnostics/VEXOLevelEvent.h>

using Level = VEXOLevelEvent<VEXODebugEvent>;

VEXODebugEvent::VEXODebugEvent(const char* format, ...) : VEXODiagnosticEvent(Level::kName, Level::kLevel) {
  va_list args;
  va_start(args, format);
  FormatText(format, args);
  va_end(args);
}

VEXODebugEvent::VEXODebugEvent(va_list args, const char* format)
    : VEXODiagnosticEvent(Level::kName, Level::kLevel) {
  FormatText(format, args);
}

VEXODebugEvent::VEXODebugEvent(const VEXODebugEvent& other) : VEXODiagnosticEvent(other) {}

// An event whose message came out empty still writes the end of line here.
void VEXODebugEvent::GetFormattedDescription(VEXOOutputStream* stream) { WriteLine(stream, nullptr); }

VEXCEvent* VEXODebugEvent::Clone() const { return new VEXODebugEvent(*this); }

void VEXODebugEvent::Fire(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VEXOFireLevelEvent(format, args, [](va_list a, const char* f) { return VEXODebugEvent(a, f); });
  va_end(args);
}
