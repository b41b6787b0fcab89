#include <vexobase/core/Gk_ErrMgr.h>

#include <atomic>

#include <vexobase/core/VEXOErrorReport.h>
#include <vexobase/core/VEXOException.h>

namespace {

// Any thread may set the flag and any thread may take the abort, so it is
// atomic; relaxed order is enough because nothing else is published with it.
std::atomic<bool> abortRequested{false};

} // namespace

void Gk_ErrMgr::raise(const Gk_Exception& e) {
  VEXOReportError(e.token() ? e.token() : "");
  throw Gk_Exception(e);
}

void Gk_ErrMgr::setAbort() { abortRequested.store(true, std::memory_order_relaxed); }

bool Gk_ErrMgr::shouldAbort() { return abortRequested.load(std::memory_order_relaxed); }

void Gk_ErrMgr::checkAbort() {
  // The plain load keeps the common case to one read; the exchange makes
  // sure that of several threads seeing the flag only one takes the abort.
  if (abortRequested.load(std::memory_order_relaxed) &&
      abortRequested.exchange(false, std::memory_order_relaxed)) {
    throw VEXOAbortException();
  }
}

void Gk_ErrMgr::doAssert(const char*, int) {}

void Gk_ErrMgr::trap() {}
