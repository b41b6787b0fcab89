/*
 * Builds assert events in two ways: the public constructor formats its message into the event at
 * once, while Fire makes an event without text and hands the format and arguments to
 * SendWithLentText.
 */
#include <vexobase/diagnostics/VEXOAssertEvent.h>

#include <string_view>

#include <vexobase/common/VEXCEventBus.h>

namespace {
constexpr std::string_view kName = "VEXOAssertEvent";
}

VEXOAssertEvent::VEXOAssertEvent(const char* format, ...)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_ASSERT) {
  va_list args;
  va_start(args, format);
  FormatText(format, args);
  va_end(args);
}

VEXOAssertEvent::VEXOAssertEvent(va_list args, const char* format)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_VERBOSE) {
  if (format != nullptr)
    FormatText(format, args);
}

VEXOAssertEvent::VEXOAssertEvent(const VEXOAssertEvent& other) : VEXODiagnosticEvent(other) {}

void VEXOAssertEvent::GetFormattedDescription(VEXOOutputStream* stream) { WriteLine(stream, "Assert : "); }

VEXCEvent* VEXOAssertEvent::Clone() const { return new VEXOAssertEvent(*this); }

void VEXOAssertEvent::Fire(const char* format, ...) {
  if (format == nullptr)
    return;
  va_list args;
  va_start(args, format);
  // The null format leaves args unread, so the send below can still walk the list from its first
  // argument.
  VEXOAssertEvent event(args, nullptr);
  event.SendWithLentText(format, args);
  va_end(args);
}
