/*
 * Builds a detail line from a format and its arguments, and writes it without a prefix. Fire
 * returns before building an event when the format is null; otherwise it sends one from the stack,
 * so a bus that delivers later works on a Clone.
 */
#include <vexobase/diagnostics/VEXOVerboseEvent.h>

#include <vexobase/common/VEXCEventBus.h>

VEXOVerboseEvent::VEXOVerboseEvent(const char* format, ...) : VEXODiagnosticEvent("VEXOVerboseEvent", VEXO_LEVEL_VERBOSE) {
  va_list args;
  va_start(args, format);
  FormatText(format, args);
  va_end(args);
}

VEXOVerboseEvent::VEXOVerboseEvent(va_list args, const char* format) : VEXODiagnosticEvent("VEXOVerboseEvent", VEXO_LEVEL_VERBOSE) {
  FormatText(format, args);
}

VEXOVerboseEvent::VEXOVerboseEvent(const VEXOVerboseEvent& other) : VEXODiagnosticEvent(other) {}

void VEXOVerboseEvent::GetFormattedDescription(VEXOOutputStream* stream) { WriteLine(stream, nullptr); }

VEXCEvent* VEXOVerboseEvent::Clone() const { return new VEXOVerboseEvent(*this); }

void VEXOVerboseEvent::Fire(const char* format, ...) {
  if (format == nullptr)
    return;
  va_list args;
  va_start(args, format);
  VEXOVerboseEvent event(args, format);
  // Nothing reads the arguments after the constructor has formatted them, so the list ends here.
  va_end(args);
  VEXCEventBus::GetEventBus()->Send(event);
}
