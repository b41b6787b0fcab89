#ifndef VEXOBASE_DIAGNOSTICS_VEXODEBUGEVENT_H
#define VEXOBASE_DIAGNOSTICS_VEXODEBUGEVENT_H

#include <cstdarg>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/diagnostics/VEXODiagnosticEvent.h>

// A debug line for developers, written as the bare message text.
class VEXOBASE_API VEXODebugEvent : public VEXODiagnosticEvent {
public:
  // Formats the message by the printf rules; level 10.
  VEXODebugEvent(const char* format, ...) __attribute__((format(printf, 2, 3)));

  void GetFormattedDescription(VEXOOutputStream* stream) override;
  VEXCEvent* Clone() const override;

  // Sends a VEXODebugEvent of level 10 to the bus in force; a null format sends
  // nothing.
  static void Fire(const char* format, ...) __attribute__((format(printf, 1, 2)));

protected:
  VEXODebugEvent(va_list args, const char* format) __attribute__((format(printf, 3, 0)));
  VEXODebugEvent(const VEXODebugEvent& other);
};

#endif
