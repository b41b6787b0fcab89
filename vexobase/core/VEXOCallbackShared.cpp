/*
 * The host's callback returns first, and only then does an exception unwind the code that polled.
 */
#include <vexobase/core/VEXOCallbackShared.h>

#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/core/VEXOException.h>

void (*VEXOCallbackShared::_abortCallback)() = nullptr;

bool VEXOCallbackShared::IsAborted() {
  if (Gk_ErrMgr::shouldAbort() && _abortCallback) {
    _abortCallback();
    throw VEXOAbortException();
  }
  return false;
}
