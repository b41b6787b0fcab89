#ifndef VEXOBASE_DIAGNOSTICS_VEXOTRACE_H
#define VEXOBASE_DIAGNOSTICS_VEXOTRACE_H

#include <cstdarg>
#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

// The kind of event a trace line becomes.
enum VEXOTraceLevel : std::int32_t {
  VEXO_TRACE_DEBUG = 1,   // a VEXODebugEvent
  VEXO_TRACE_MESSAGE = 2, // a prefixed VEXOMessageEvent
  VEXO_TRACE_ERROR = 3,   // a VEXOErrorEvent
};

// Printing for one module that is switched on from outside: a trace is
// enabled when the environment variable "VEXOLoggers", read when it is
// built, contains its name anywhere (case-sensitive):
//
//   VEXOLoggers=reader,writer   enables VEXOTrace("reader")
class VEXOBASE_API VEXOTrace : public VEXOAllocated {
public:
  explicit VEXOTrace(const char* name);
  VEXOTrace(const VEXOTrace& other) = default;
  VEXOTrace& operator=(const VEXOTrace& other) = default;
  // Disables the trace.
  virtual ~VEXOTrace();

  // When enabled, formats without indentation (cut to 1023 characters)
  // and fires the event of the level; other levels fire nothing.
  void Printf(VEXOTraceLevel level, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // The same with the level given as its number (1, 2 or 3).
  void Printf(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

protected:
  bool enabled;

private:
  void Print(int level, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
};

#endif
