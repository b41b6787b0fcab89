/*
 * Keeps one started flag per thread, shared by the worker and main-thread calls, so either kind of
 * stop undoes either kind of start.
 */
#include <vexobase/kernel/VEXOKemaKernel.h>

namespace {

thread_local bool kernelStarted = false;

} // namespace

VEXOKemaKernel* VEXOKemaKernel::Get() {
  static VEXOKemaKernel kernel;
  return &kernel;
}

void VEXOKemaKernel::StartKernel() { kernelStarted = true; }

void VEXOKemaKernel::StopKernel() { kernelStarted = false; }

void VEXOKemaKernel::StartMainThread() { kernelStarted = true; }

void VEXOKemaKernel::StopMainThread() { kernelStarted = false; }

bool VEXOKemaKernel::IsReadyForUse() { return kernelStarted; }
