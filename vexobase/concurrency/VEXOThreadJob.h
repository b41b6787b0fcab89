#ifndef VEXOBASE_CONCURRENCY_VEXOTHREADJOB_H
#define VEXOBASE_CONCURRENCY_VEXOTHREADJOB_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

// A unit of work for the thread pool (VEXOSingletonThreadPool::Enqueue).
// The pool calls Run once on a worker thread, with the kernel started there
// and inside the kernel's error frame; it never deletes the job, so one job
// object may be enqueued many times with different data.
class VEXOBASE_API VEXOThreadJob : public VEXOAllocated {
public:
  virtual ~VEXOThreadJob();
  // `data` is the pointer given to Enqueue with this job.
  virtual void Run(void* data) = 0;
};

#endif
