/*
 * Turns printf-style text into events of the verbose level; direct construction formats the text
 * at once, while Fire leaves building the event to a factory passed to VEXOFireLevelEvent.
 */
#include <vexobase/diagnostics/VEXOVerboseEvent.h>

#include <vexobase/diagnostics/VEXOLevelEvent.h>

using Level = VEXOLevelEvent<VEXOVerboseEvent>;

VEXOVerboseEvent::VEXOVerboseEvent(const char* format, ...) : VEXODiagnosticEvent(Level::kName, Level::kLevel) {
  va_list args;
  va_start(args, format);
  FormatText(format, args);
  va_end(args);
}

// With the va_list first, a call cannot be mistaken for the variadic constructor, which would take
// a va_list behind the format as one more argument.
VEXOVerboseEvent::VEXOVerboseEvent(va_list args, const char* format)
    : VEXODiagnosticEvent(Level::kName, Level::kLevel) {
  FormatText(format, args);
}

VEXOVerboseEvent::VEXOVerboseEvent(const VEXOVerboseEvent& other) : VEXODiagnosticEvent(other) {}

void VEXOVerboseEvent::GetFormattedDescription(VEXOOutputStream* stream) { WriteLine(stream, nullptr); }

VEXCEvent* VEXOVerboseEvent::Clone() const { return new VEXOVerboseEvent(*this); }

void VEXOVerboseEvent::Fire(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VEXOFireLevelEvent(format, args, [](va_list a, const char* f) { return VEXOVerboseEvent(a, f); });
  va_end(args);
}
