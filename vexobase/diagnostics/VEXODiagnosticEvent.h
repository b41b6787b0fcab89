#ifndef VEXOBASE_DIAGNOSTICS_VEXODIAGNOSTICEVENT_H
#define VEXOBASE_DIAGNOSTICS_VEXODIAGNOSTICEVENT_H

#include <cstdarg>
#include <string_view>

#include <vexobase/common/VEXCEvent.h>
#include <vexobase/core/VEXOExport.h>

// What the diagnostic events (debug, test, verbose, message, warning, error,
// assert) have in common: one line of message text, owned by the event and
// copied with it, and the way that line is written.
class VEXOBASE_API VEXODiagnosticEvent : public VEXCEvent {
public:
  // Messages are formatted into a buffer of this size: longer text is cut
  // to its first kMessageSize - 1 characters.
  static constexpr int kMessageSize = 1024;

  ~VEXODiagnosticEvent() override;

protected:
  VEXODiagnosticEvent(const char* name, VEXOEventLevel level);
  // The same for a name of known length (the events' own constant names).
  VEXODiagnosticEvent(std::string_view name, VEXOEventLevel level) : VEXCEvent(name, level), text(nullptr) {}
  VEXODiagnosticEvent(const VEXODiagnosticEvent& other);

  // Formats by the printf rules into the message buffer and keeps the result
  // when it is not empty. A null format gives no text.
  void FormatText(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
  // The same into a buffer of `length` + 1 characters; the text is kept
  // even when empty. A negative length counts as 0.
  void FormatLongText(const char* format, va_list args, int length) __attribute__((format(printf, 2, 0)));
  // Keeps a copy of `message` when it has at least one character.
  void KeepText(const char* message);
  // Formats as FormatText does, into a buffer on this call's stack that is
  // lent to the event (which has no text yet) while the bus in force sends
  // it: the Fire functions' events live only for that one send, so their
  // text needs no copy on the heap. A bus that keeps the event clones it,
  // and the clone copies the text. The loan ends with the send, also when
  // a listener throws.
  void SendWithLentText(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

  // Writes `prefix` (may be null), the text and the formatter's end of line.
  void WriteLine(VEXOOutputStream* stream, const char* prefix) const;

  // The message: owned, zero-terminated, null when the message is empty.
  char* text;
};

#endif
