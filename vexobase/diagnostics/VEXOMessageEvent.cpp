/*
 * Builds message events from a printf format, from finished text, or from an argument list the
 * caller has already opened. The base class holds the text, and this class adds only the prefix
 * choice, which GetFormattedDescription reads when the line is written. Clone copies both, so a
 * queued copy prints like the event it came from.
 */
#include <vexobase/diagnostics/VEXOMessageEvent.h>

#include <string_view>

#include <vexobase/common/VEXCEventBus.h>

namespace {
constexpr std::string_view kName = "VEXOMessageEvent";
}

VEXOMessageEvent::VEXOMessageEvent(const char* format, ...)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_MESSAGE), prefixed(true) {
  va_list args;
  va_start(args, format);
  FormatText(format, args);
  va_end(args);
}

VEXOMessageEvent::VEXOMessageEvent(const char* format, Bool prefixed, ...)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_MESSAGE), prefixed(prefixed) {
  va_list args;
  // A class argument is not promoted, so va_start may follow it.
  va_start(args, prefixed);
  FormatText(format, args);
  va_end(args);
}

VEXOMessageEvent::VEXOMessageEvent(const char* message, Bool prefixed, Bool)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_MESSAGE), prefixed(prefixed) {
  KeepText(message);
}

VEXOMessageEvent::VEXOMessageEvent(va_list args, const char* format)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_MESSAGE), prefixed(true) {
  if (format != nullptr)
    FormatText(format, args);
}

VEXOMessageEvent::VEXOMessageEvent(const VEXOMessageEvent& other)
    : VEXODiagnosticEvent(other), prefixed(other.prefixed) {}

void VEXOMessageEvent::GetFormattedDescription(VEXOOutputStream* stream) {
  WriteLine(stream, prefixed ? "Message : " : nullptr);
}

VEXCEvent* VEXOMessageEvent::Clone() const { return new VEXOMessageEvent(*this); }

void VEXOMessageEvent::Fire(const char* format, ...) {
  if (format == nullptr)
    return;
  va_list args;
  va_start(args, format);
  // The null format makes this constructor leave args unread, so SendWithLentText receives the
  // list still at its first argument.
  VEXOMessageEvent event(args, nullptr);
  event.SendWithLentText(format, args);
  va_end(args);
}
