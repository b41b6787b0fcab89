#include <vexobase/core/VEXOErrorReport.h>

#include <atomic>

namespace {

// Constant-initialised, so that it is null before any initialiser runs.
std::atomic<VEXOErrorReporter> reporter{nullptr};

} // namespace

void VEXOSetErrorReporter(VEXOErrorReporter r) { reporter.store(r, std::memory_order_release); }

void VEXOReportError(const char* text) {
  if (const VEXOErrorReporter r = reporter.load(std::memory_order_acquire))
    r(text);
}
