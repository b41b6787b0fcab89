/*
 * Formats a test line as soon as the event is built and writes it without a prefix. Fire builds
 * the event on the stack and sends it to the bus, which needs a Clone to keep it beyond that call.
 */
#include <vexobase/diagnostics/VEXOTestEvent.h>

#include <vexobase/common/VEXCEventBus.h>

VEXOTestEvent::VEXOTestEvent(const char* format, ...) : VEXODiagnosticEvent("VEXOTestEvent", VEXO_LEVEL_TEST) {
  va_list args;
  va_start(args, format);
  FormatText(format, args);
  va_end(args);
}

VEXOTestEvent::VEXOTestEvent(va_list args, const char* format) : VEXODiagnosticEvent("VEXOTestEvent", VEXO_LEVEL_TEST) {
  FormatText(format, args);
}

VEXOTestEvent::VEXOTestEvent(const VEXOTestEvent& other) : VEXODiagnosticEvent(other) {}

void VEXOTestEvent::GetFormattedDescription(VEXOOutputStream* stream) { WriteLine(stream, nullptr); }

VEXCEvent* VEXOTestEvent::Clone() const { return new VEXOTestEvent(*this); }

void VEXOTestEvent::Fire(const char* format, ...) {
  if (format == nullptr)
    return;
  va_list args;
  va_start(args, format);
  VEXOTestEvent event(args, format);
  // The event holds its finished text by now, so the argument list can end before Send.
  va_end(args);
  VEXCEventBus::GetEventBus()->Send(event);
}
