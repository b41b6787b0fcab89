#ifndef VEXOBASE_CONCURRENCY_VEXOMPROCSYSTEMBASE_H
#define VEXOBASE_CONCURRENCY_VEXOMPROCSYSTEMBASE_H

#include <vexobase/core/VEXOExport.h>

// Process-wide settings for running one translation in several processes.
// The setters store what they are given; checking it is the caller's
// business. The thread pool does not read these settings.
class VEXOBASE_API VEXOMProcSystemBase {
public:
  static unsigned int GetNumberOfProcessorsToUse();
  static void SetNumberOfProcessorsToUse(unsigned int count);

  static bool IsMultiProcessAllowed();
  static void SetMultiProcessMode(bool on);

  // Once a process is a slave it stays one: nothing clears the setting.
  static bool IsSlaveProcess();
  static void SetAsSlaveProcess();

  static bool IsDebugInSingleProcess();

  // 1 at load.
  static unsigned int _nProcessorsToUse;
  // false at load.
  static bool _isMultiProcOn;
  static bool _isSlaveProcess;

protected:
  // Only a derived system decides to debug a multi-process run in one
  // process; false at load.
  static bool _debugInSingleProcess;
};

#endif
