// The performance monitor module: processor times of the process from
// getrusage, and its resident memory, current (VmRSS) and peak (VmHWM), from
// /proc/self/status, printed through the info channel.

#include <cstdio>
#include <cstring>

#include <sys/resource.h>

#include <vexobase/diagnostics/VEXOPrintChannels.h>
#include <vexobase/timing/VEXOBasePerformanceMonitor.h>

#define VEXOPERF_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

struct MemoryFigures {
  long long residentKB = -1;
  long long peakResidentKB = -1;
};

// Reads "VmRSS:" and "VmHWM:" (in kB) from /proc/self/status; a figure
// the kernel does not give stays -1.
MemoryFigures ReadMemoryFigures() {
  MemoryFigures figures;
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr)
    return figures;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    long long value = 0;
    if (std::sscanf(line, "VmRSS: %lld kB", &value) == 1)
      figures.residentKB = value;
    else if (std::sscanf(line, "VmHWM: %lld kB", &value) == 1)
      figures.peakResidentKB = value;
  }
  std::fclose(status);
  return figures;
}

class PerformanceMonitor final : public VEXOBasePerformanceMonitor {
public:
  VEXOResult PrintStatistics() override {
    const MemoryFigures figures = ReadMemoryFigures();
    if (figures.residentKB < 0 || figures.peakResidentKB < 0)
      return VEXO_RESULT_FAILURE;
    VEXOInfo::Printf("%50s = %10lld kB", "Resident Memory (VmRSS)", figures.residentKB);
    VEXOInfo::Printf("%50s = %10lld kB", "Peak Resident Memory (VmHWM)", figures.peakResidentKB);
    return VEXO_RESULT_SUCCESS;
  }

  VEXOResult QueryProcessTimes(double& kernel, double& user) override {
    rusage usage;
    if (getrusage(RUSAGE_SELF, &usage) != 0)
      return VEXO_RESULT_FAILURE;
    kernel = Seconds(usage.ru_stime);
    user = Seconds(usage.ru_utime);
    return VEXO_RESULT_SUCCESS;
  }
};

} // namespace

VEXOPERF_EXPORT VEXOBasePerformanceMonitor* InitializePerformanceMonitor() { return new PerformanceMonitor(); }

VEXOPERF_EXPORT void TerminatePerformanceMonitor(VEXOBasePerformanceMonitor** monitor) {
  if (monitor == nullptr)
    return;
  delete *monitor;
  *monitor = nullptr;
}
