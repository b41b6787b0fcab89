#ifndef VEXOBASE_DIAGNOSTICS_VEXOVERBOSEEVENT_H
#define VEXOBASE_DIAGNOSTICS_VEXOVERBOSEEVENT_H

#include <cstdarg>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/diagnostics/VEXODiagnosticEvent.h>

// A detail line shown to users who ask for more, written as the bare
// message text.
class VEXOBASE_API VEXOVerboseEvent : public VEXODiagnosticEvent {
public:
  // Formats the message by the printf rules; level 30.
  VEXOVerboseEvent(const char* format, ...) __attribute__((format(printf, 2, 3)));

  void GetFormattedDescription(VEXOOutputStream* stream) override;
  VEXCEvent* Clone() const override;

  // Sends a VEXOVerboseEvent of level 30 to the bus in force; a null format sends
  // nothing.
  static void Fire(const char* format, ...) __attribute__((format(printf, 1, 2)));

protected:
  VEXOVerboseEvent(va_list args, const char* format) __attribute__((format(printf, 3, 0)));
  VEXOVerboseEvent(const VEXOVerboseEvent& other);
};

#endif
