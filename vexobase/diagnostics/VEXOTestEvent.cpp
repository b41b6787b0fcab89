/*
 * Builds diagnostic events of the test level, written without a prefix, either from printf
 * arguments directly or through Fire, whose va_list ends up in the protected constructor.
 */
#include <vexobase/diagnostics/VEXOTestEvent.h>

#include <vexobase/diagnostics/VEXOLevelEvent.h>

using Level = VEXOLevelEvent<VEXOTestEvent>;

VEXOTestEvent::VEXOTestEvent(const char* format, ...) : VEXODiagnosticEvent(Level::kName, Level::kLevel) {
  va_list args;
  va_start(args, format);
  FormatText(format, args);
  va_end(args);
}

VEXOTestEvent::VEXOTestEvent(va_list args, const char* format) : VEXODiagnosticEvent(Level::kName, Level::kLevel) {
  FormatText(format, args);
}

VEXOTestEvent::VEXOTestEvent(const VEXOTestEvent& other) : VEXODiagnosticEvent(other) {}

void VEXOTestEvent::GetFormattedDescription(VEXOOutputStream* stream) { WriteLine(stream, nullptr); }

VEXCEvent* VEXOTestEvent::Clone() const { return new VEXOTestEvent(*this); }

void VEXOTestEvent::Fire(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The lambda stands inside a member so that it may call the protected va_list constructor on the
  // helper's behalf.
  VEXOFireLevelEvent(format, args, [](va_list a, const char* f) { return VEXOTestEvent(a, f); });
  va_end(args);
}
