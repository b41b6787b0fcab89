#ifndef VEXOBASE_DIAGNOSTICS_VEXOERROREVENT_H
#define VEXOBASE_DIAGNOSTICS_VEXOERROREVENT_H

#include <cstdarg>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/diagnostics/VEXODiagnosticEvent.h>

class VEXOError;

// An error, level 80, written as "Error : " and the message; an event built
// from an error object without a message writes that error's own line
// instead. The event refers to its error without owning it: events built
// from a format refer to VEXOError::FAIL_ERROR, events built from an error
// to the caller's, which must outlive the event and its clones.
class VEXOBASE_API VEXOErrorEvent : public VEXODiagnosticEvent {
public:
  // Formats the message by the printf rules.
  VEXOErrorEvent(const char* format, ...) __attribute__((format(printf, 2, 3)));
  explicit VEXOErrorEvent(VEXOError& error);

  void GetFormattedDescription(VEXOOutputStream* stream) override;
  VEXCEvent* Clone() const override;
  virtual const VEXOError& GetError() const;

  // Sends an error event to the bus in force; a null format sends nothing.
  static void Fire(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Records where the error arose in the error, sends an event for it and
  // returns the error's code.
  static VEXOResult Fire(VEXOError& error, const char* file, int line);

protected:
  VEXOErrorEvent(va_list args, const char* format) __attribute__((format(printf, 3, 0)));
  VEXOErrorEvent(const VEXOErrorEvent& other);

  // Not owned.
  VEXOError* error;
};

#endif
