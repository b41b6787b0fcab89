#include <vexobase/timing/VEXOBasePerformanceMonitor.h>

#include <vexobase/plugins/VEXOTraloLibrary.h>
#include <vexobase/text/VEXOString.h>

VEXOBasePerformanceMonitor* VEXOBasePerformanceMonitor::_monitor = nullptr;
VEXOTraloLibrary* VEXOBasePerformanceMonitor::_library = nullptr;

VEXOBasePerformanceMonitor::~VEXOBasePerformanceMonitor() = default;

VEXOResult VEXOBasePerformanceMonitor::PrintStatistics() { return VEXO_RESULT_FAILURE; }

VEXOResult VEXOBasePerformanceMonitor::QueryProcessTimes(double&, double&) { return VEXO_RESULT_FAILURE; }

VEXOBasePerformanceMonitor* VEXOBasePerformanceMonitor::Instance() {
  if (_monitor != nullptr)
    return _monitor;
  // A module that failed to load is held all the same and tried again.
  if (_library == nullptr)
    _library = new VEXOTraloLibrary("VEXOPerf", VEXOString(), VEXOString(), true);
  _library->SetUnloadable(true);
  if (_library->Load().IsFailure())
    return nullptr;
  void* initialize = nullptr;
  if (_library->GetFunction("InitializePerformanceMonitor", initialize).IsFailure() || initialize == nullptr)
    return nullptr;
  _monitor = reinterpret_cast<InitializeFunction>(initialize)();
  return _monitor;
}

void VEXOBasePerformanceMonitor::Clear() {
  if (_library == nullptr)
    return;
  void* terminate = nullptr;
  if (_library->GetFunction("TerminatePerformanceMonitor", terminate).IsSuccess() && terminate != nullptr)
    reinterpret_cast<TerminateFunction>(terminate)(&_monitor);
  delete _library;
  _library = nullptr;
  // A monitor that its module did not take back must not be handed out
  // once the module may be freed.
  _monitor = nullptr;
}
