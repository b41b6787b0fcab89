/*
 * Formats warnings and sends them on by two routes. The short Fire builds an event without text
 * and passes the format and arguments to SendWithLentText, while the Fire with a length formats
 * the text into the event first and then sends it over the bus. Both do nothing for a null format.
 */
#include <vexobase/diagnostics/VEXOWarningEvent.h>

#include <string_view>

#include <vexobase/common/VEXCEventBus.h>

namespace {
constexpr std::string_view kName = "VEXOWarningEvent";
}

VEXOWarningEvent::VEXOWarningEvent(const char* format, ...) : VEXODiagnosticEvent(kName, VEXO_LEVEL_WARNING) {
  va_list args;
  va_start(args, format);
  FormatText(format, args);
  va_end(args);
}

VEXOWarningEvent::VEXOWarningEvent(va_list args, const char* format)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_MESSAGE) {
  if (format != nullptr)
    FormatText(format, args);
}

VEXOWarningEvent::VEXOWarningEvent(va_list args, const char* format, int length)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_MESSAGE) {
  FormatLongText(format, args, length);
}

VEXOWarningEvent::VEXOWarningEvent(const VEXOWarningEvent& other) : VEXODiagnosticEvent(other) {}

void VEXOWarningEvent::GetFormattedDescription(VEXOOutputStream* stream) { WriteLine(stream, "Warning : "); }

VEXCEvent* VEXOWarningEvent::Clone() const { return new VEXOWarningEvent(*this); }

void VEXOWarningEvent::Fire(const char* format, ...) {
  if (format == nullptr)
    return;
  va_list args;
  va_start(args, format);
  // The null format makes the constructor leave args unread, so SendWithLentText still gets the
  // whole list.
  VEXOWarningEvent event(args, nullptr);
  event.SendWithLentText(format, args);
  va_end(args);
}

void VEXOWarningEvent::Fire(int length, const char* format, ...) {
  if (format == nullptr)
    return;
  va_list args;
  va_start(args, format);
  VEXOWarningEvent event(args, format, length);
  va_end(args);
  VEXCEventBus::GetEventBus()->Send(event);
}
