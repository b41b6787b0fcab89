#ifndef VEXOBASE_CORE_VEXOCALLBACKSHARED_H
#define VEXOBASE_CORE_VEXOCALLBACKSHARED_H

#include <vexobase/core/VEXOExport.h>

// The abort query of hosts that install their own abort callback. It reads
// the abort flag of Gk_ErrMgr but never clears it: that is left to the
// cancellation point that takes the abort.
class VEXOBASE_API VEXOCallbackShared {
public:
  VEXOCallbackShared() = delete;

  // Null until the host stores a function here.
  static void (*_abortCallback)();

  // With the abort flag set and a callback installed, calls the callback and
  // throws VEXOAbortException; otherwise returns false (also when the flag is
  // set but no callback is installed).
  static bool IsAborted();
};

#endif
