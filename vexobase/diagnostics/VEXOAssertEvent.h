#ifndef VEXOBASE_DIAGNOSTICS_VEXOASSERTEVENT_H
#define VEXOBASE_DIAGNOSTICS_VEXOASSERTEVENT_H

#include <cstdarg>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/diagnostics/VEXODiagnosticEvent.h>

// A failed internal check, written as "Assert : " and the message. Checks
// reported through the assert print channel have level 90; Fire gives 30,
// so an assert fired directly does not reach the error stream.
class VEXOBASE_API VEXOAssertEvent : public VEXODiagnosticEvent {
public:
  // Formats the message by the printf rules; level 90.
  VEXOAssertEvent(const char* format, ...) __attribute__((format(printf, 2, 3)));

  void GetFormattedDescription(VEXOOutputStream* stream) override;
  VEXCEvent* Clone() const override;

  // Sends a VEXOAssertEvent of level 30 to the bus in force; a null format sends
  // nothing.
  static void Fire(const char* format, ...) __attribute__((format(printf, 1, 2)));

protected:
  VEXOAssertEvent(va_list args, const char* format) __attribute__((format(printf, 3, 0)));
  VEXOAssertEvent(const VEXOAssertEvent& other);
};

#endif
