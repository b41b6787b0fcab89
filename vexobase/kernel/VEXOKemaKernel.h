#ifndef VEXOBASE_KERNEL_VEXOKEMAKERNEL_H
#define VEXOBASE_KERNEL_VEXOKEMAKERNEL_H

#include <vexobase/kernel/kema_export.h>

// Public and exported: the one part of the kernel stand-in that hosts call
// (see kema_export.h).

// The wrapper of the modeling kernel, as the library's stand-in provides
// it. The kernel is started per thread: the main thread through
// StartMainThread, each worker thread through Get()->StartKernel(). Starting
// twice is starting once; one stop stops.
class KEMA_API VEXOKemaKernel {
public:
  // The process-wide kernel object.
  static VEXOKemaKernel* Get();

  // Start and stop the kernel on the calling worker thread.
  void StartKernel();
  void StopKernel();

  // Start and stop the kernel on the calling (main) thread.
  static void StartMainThread();
  static void StopMainThread();

  // True while the kernel is started on the calling thread.
  static bool IsReadyForUse();

private:
  VEXOKemaKernel() = default;
};

#endif
