/*
 * Turns printf-style trace lines into debug, message or error events for a module named in the
 * environment. The constructor settles once whether the trace is enabled; both Printf overloads
 * then go through Print, which formats the line and fires the matching event. A disabled trace
 * returns before any formatting.
 */
#include <vexobase/diagnostics/VEXOTrace.h>

#include <cstdarg>
#include <cstdio>

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/diagnostics/VEXODebugEvent.h>
#include <vexobase/diagnostics/VEXOErrorEvent.h>
#include <vexobase/diagnostics/VEXOMessageEvent.h>
#include <vexobase/files/VEXOEnvironment.h>

namespace {

bool IsListed(const char* name) {
  // An unset variable lists nothing but the empty name, as an empty one
  // does.
  VEXOString loggers;
  const VEXOResult read = VEXOEnvironment::GetVariable(VEXOString("VEXOLoggers"), loggers);
  (void)read;
  // This is a plain substring search, so VEXOLoggers=reader also enables a trace named "read".
  return loggers.indexOf(VEXOString(name), 0) >= 0;
}

} // namespace

VEXOTrace::VEXOTrace(const char* name) : enabled(IsListed(name)) {}

VEXOTrace::~VEXOTrace() { enabled = false; }

void VEXOTrace::Printf(VEXOTraceLevel level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Print(level, format, args);
  va_end(args);
}

void VEXOTrace::Printf(int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Print(level, format, args);
  va_end(args);
}

void VEXOTrace::Print(int level, const char* format, va_list args) {
  if (!enabled || format == nullptr)
    return;
  char line[VEXODiagnosticEvent::kMessageSize];
  if (std::vsnprintf(line, sizeof line, format, args) < 0)
    line[0] = '\0';
  switch (level) {
  case VEXO_TRACE_DEBUG: {
    // The text is already formatted, so it goes in as an argument: a percent sign in it would
    // otherwise be taken for a conversion.
    VEXODebugEvent event("%s", line);
    VEXCEventBus::Fire(event);
    break;
  }
  case VEXO_TRACE_MESSAGE: {
    VEXOMessageEvent event(line, true, true);
    VEXCEventBus::Fire(event);
    break;
  }
  case VEXO_TRACE_ERROR: {
    VEXOErrorEvent event("%s", line);
    VEXCEventBus::Fire(event);
    break;
  }
  default:
    break;
  }
}
