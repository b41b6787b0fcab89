// Asks for the performance monitor as a host does and prints the file of
// the module that provided it, then its process times.
#include <cstdio>

#include <dlfcn.h>

#include <vexobase/timing/VEXOBasePerformanceMonitor.h>

int main() {
  VEXOBasePerformanceMonitor* monitor = VEXOBasePerformanceMonitor::Instance();
  if (monitor == nullptr) {
    std::puts("no monitor");
    return 1;
  }
  // The monitor's class, and so its table of virtual functions, is the
  // module's own.
  Dl_info where;
  if (dladdr(*reinterpret_cast<void**>(monitor), &where) == 0 || where.dli_fname == nullptr) {
    std::puts("monitor from an unknown place");
    return 1;
  }
  double kernel = -1;
  double user = -1;
  const bool timed = monitor->QueryProcessTimes(kernel, user).IsSuccess();
  std::printf("module %s\ntimes %s %.6f %.6f\n", where.dli_fname, timed ? "ok" : "failed", kernel, user);
  VEXOBasePerformanceMonitor::Clear();
  return timed ? 0 : 1;
}
