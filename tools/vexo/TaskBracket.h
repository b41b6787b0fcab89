#ifndef VEXO_TOOL_TASKBRACKET_H
#define VEXO_TOOL_TASKBRACKET_H

// A phase of a translation bracketed by its task events: the start event
// goes out, the phase runs, and its end event goes out with the phase's
// result, also when an abort ends the phase (then with
// VEXO_RESULT_ABORTED, and the abort goes on up). The timing logger pairs
// the two events; the loggers print the end event's result block.

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOResult.h>

// run() gives the phase's result; sendEnd(VEXOResult&) builds the end
// event and sends it.
template <class Run, class SendEnd>
VEXOResult RunTask(VEXCEvent& start, Run run, SendEnd sendEnd) {
  VEXCEventBus::Fire(start);
  VEXOResult result;
  try {
    result = run();
  } catch (const VEXOAbortException&) {
    result = VEXO_RESULT_ABORTED;
    sendEnd(result);
    throw;
  }
  sendEnd(result);
  return result;
}

// Sends an end event built on the stack.
template <class End, class... Arguments>
void SendEnd(Arguments&&... arguments) {
  End end(static_cast<Arguments&&>(arguments)...);
  VEXCEventBus::Fire(end);
}

#endif
