/*
 * Takes the text of a user message when the event is built and writes it later, with or without
 * "Message : " in front. Fire goes through the va_list constructor, which sets the prefix, and
 * sends the event from the stack.
 */
#include <vexobase/diagnostics/VEXOMessageEvent.h>

#include <vexobase/common/VEXCEventBus.h>

namespace {
constexpr const char* kName = "VEXOMessageEvent";
}

VEXOMessageEvent::VEXOMessageEvent(const char* format, ...)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_MESSAGE), prefixed(true) {
  va_list args;
  va_start(args, format);
  FormatText(format, args);
  va_end(args);
}

// Reached when nothing follows prefixed, or when another bool follows it with more arguments after
// that; other calls with arguments go to the templates in the header.
VEXOMessageEvent::VEXOMessageEvent(const char* format, bool prefixed, ...)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_MESSAGE), prefixed(prefixed) {
  va_list args;
  // The language leaves va_start after a bool parameter undefined, because
  // the bool is promoted; GCC and Clang locate the variable arguments by the
  // number of named parameters, which is what this signature needs.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
  va_start(args, prefixed);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
  FormatText(format, args);
  va_end(args);
}

VEXOMessageEvent::VEXOMessageEvent(const char* message, bool prefixed, bool)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_MESSAGE), prefixed(prefixed) {
  // Percent signs stay literal on this path: "50% done" is kept unchanged.
  KeepText(message);
}

// The header's templates delegate to this form. With format as the last named parameter, va_start
// names a pointer and not a bool. VEXOMessageEvent("%d items", 3) arrives with prefixed true and
// is written as "Message : 3 items".
VEXOMessageEvent::VEXOMessageEvent(FormatArguments, bool prefixed, const char* format, ...)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_MESSAGE), prefixed(prefixed) {
  va_list args;
  va_start(args, format);
  FormatText(format, args);
  va_end(args);
}

VEXOMessageEvent::VEXOMessageEvent(va_list args, const char* format)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_MESSAGE), prefixed(true) {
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
  VEXOMessageEvent event(args, format);
  va_end(args);
  VEXCEventBus::GetEventBus()->Send(event);
}
