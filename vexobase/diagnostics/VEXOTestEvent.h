#ifndef VEXOBASE_DIAGNOSTICS_VEXOTESTEVENT_H
#define VEXOBASE_DIAGNOSTICS_VEXOTESTEVENT_H

#include <cstdarg>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/diagnostics/VEXODiagnosticEvent.h>

// A line meant for test runs, written as the bare message text.
class VEXOBASE_API VEXOTestEvent : public VEXODiagnosticEvent {
public:
  // Formats the message by the printf rules; level 20.
  VEXOTestEvent(const char* format, ...) __attribute__((format(printf, 2, 3)));

  void GetFormattedDescription(VEXOOutputStream* stream) override;
  VEXCEvent* Clone() const override;

  // Sends a VEXOTestEvent of level 20 to the bus in force; a null format sends
  // nothing.
  static void Fire(const char* format, ...) __attribute__((format(printf, 1, 2)));

protected:
  VEXOTestEvent(va_list args, const char* format) __attribute__((format(printf, 3, 0)));
  VEXOTestEvent(const VEXOTestEvent& other);
};

#endif
