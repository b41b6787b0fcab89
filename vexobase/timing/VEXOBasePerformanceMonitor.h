#ifndef VEXOBASE_TIMING_VEXOBASEPERFORMANCEMONITOR_H
#define VEXOBASE_TIMING_VEXOBASEPERFORMANCEMONITOR_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>

class VEXOTraloLibrary;

// What the timing logger asks of a performance monitor: the process's
// processor times, and memory statistics printed through the info channel.
// The base class measures nothing (both operations fail); the working
// monitor comes from the plug-in module "VEXOPerf", which exports
//
//   extern "C" VEXOBasePerformanceMonitor* InitializePerformanceMonitor();
//     a new monitor, derived from this class;
//   extern "C" void TerminatePerformanceMonitor(VEXOBasePerformanceMonitor** monitor);
//     deletes *monitor and sets it to null.
//
// The module is loaded by its name through VEXOTraloLibrary, so it is found
// where every plug-in module is (VEXOLibrary): in the directory given to
// VEXOLibrary::AddDirectoryToPath, through the platform's search, and last
// in the directory libVEXOBase itself was loaded from. VEXOPerf.so is built
// beside libVEXOBase.so in the build tree and installed beside it in lib/,
// so that it is found in both without any setting. Without the module the
// timing logger measures elapsed times only.
class VEXOBASE_API VEXOBasePerformanceMonitor : public VEXOAllocated {
public:
  using InitializeFunction = VEXOBasePerformanceMonitor* (*)();
  using TerminateFunction = void (*)(VEXOBasePerformanceMonitor** monitor);

  VEXOBasePerformanceMonitor() = default;
  VEXOBasePerformanceMonitor(const VEXOBasePerformanceMonitor&) = default;
  VEXOBasePerformanceMonitor& operator=(const VEXOBasePerformanceMonitor&) = default;
  virtual ~VEXOBasePerformanceMonitor();

  // Prints the monitor's statistics through VEXOInfo. The base prints
  // nothing: VEXO_RESULT_FAILURE.
  virtual VEXOResult PrintStatistics();
  // The process's kernel and user processor times in seconds, written only
  // on success. The base: VEXO_RESULT_FAILURE.
  virtual VEXOResult QueryProcessTimes(double& kernel, double& user);

  // The process-wide monitor: the one made before, else one made now by the
  // "InitializePerformanceMonitor" entry of the module "VEXOPerf" (loaded
  // on the first call and held from then on). Null when the module or its
  // entry cannot be had (with the message of the library that failed).
  static VEXOBasePerformanceMonitor* Instance();
  // Hands the monitor to the module's "TerminatePerformanceMonitor" and
  // lets go of the module. Afterwards there is no monitor: the next Instance
  // makes a new one. Nothing when no module is held.
  static void Clear();

private:
  static VEXOBasePerformanceMonitor* _monitor;
  static VEXOTraloLibrary* _library;
};

#endif
