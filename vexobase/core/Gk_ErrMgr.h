#ifndef VEXOBASE_CORE_GK_ERRMGR_H
#define VEXOBASE_CORE_GK_ERRMGR_H

#include <vexobase/core/Gk_Exception.h>
#include <vexobase/core/VEXOExport.h>

// The error manager: raising token exceptions after reporting them, and the
// one process-wide abort flag through which a host cancels long work.
//
// Cancellation is cooperative. A host calls setAbort() from any thread; the
// next thread that passes a cancellation point (checkAbort) clears the flag
// and throws VEXOAbortException, so each request produces exactly one
// exception however many threads are running.
class VEXOBASE_API Gk_ErrMgr {
public:
  Gk_ErrMgr() = delete;

  // Posts an error event whose text is the exception's token, then throws a
  // copy of `e` as a Gk_Exception. The event lets loggers record the failure
  // even when the caller catches the exception silently.
  [[noreturn]] static void raise(const Gk_Exception& e);

  static void setAbort();
  static bool shouldAbort();

  // A cancellation point: returns at once unless an abort was requested.
  static void checkAbort();

  // Internal checks call checkAbort() and then doAssert(); a failed check
  // never stops the program, so both hooks do nothing.
  static void doAssert(const char* file, int line);
  static void trap();
};

#endif
