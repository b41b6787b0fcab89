#ifndef VEXOBASE_DIAGNOSTICS_VEXOWARNINGEVENT_H
#define VEXOBASE_DIAGNOSTICS_VEXOWARNINGEVENT_H

#include <cstdarg>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/diagnostics/VEXODiagnosticEvent.h>

// A warning, written as "Warning : " and the message. A warning built
// directly (as the warning print channel does) has level 70 and reaches the
// error stream of the console logger; one sent by Fire has level 50 and
// reaches its standard output.
class VEXOBASE_API VEXOWarningEvent : public VEXODiagnosticEvent {
public:
  // Formats the message by the printf rules; level 70.
  VEXOWarningEvent(const char* format, ...) __attribute__((format(printf, 2, 3)));

  void GetFormattedDescription(VEXOOutputStream* stream) override;
  VEXCEvent* Clone() const override;

  // Sends a warning of level 50 to the bus in force; a null format sends
  // nothing.
  static void Fire(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // The same for messages longer than the standard buffer: up to `length`
  // characters are kept.
  static void Fire(int length, const char* format, ...) __attribute__((format(printf, 2, 3)));

protected:
  VEXOWarningEvent(va_list args, const char* format) __attribute__((format(printf, 3, 0)));
  // Keeps up to `length` characters; the text is kept even when empty.
  VEXOWarningEvent(va_list args, const char* format, int length) __attribute__((format(printf, 3, 0)));
  VEXOWarningEvent(const VEXOWarningEvent& other);
};

#endif
