#ifndef VEXOBASE_CONCURRENCY_VEXOSINGLETONTHREADPOOL_H
#define VEXOBASE_CONCURRENCY_VEXOSINGLETONTHREADPOOL_H

#include <vexobase/concurrency/VEXOThreadJob.h>
#include <vexobase/core/VEXOExport.h>

// The process-wide pool of worker threads, on the modeling kernel's worker
// machinery. Every thread that touches kernel geometry must have the kernel
// started on it and see the same resolutions, so the pool starts the kernel
// on the main thread and on each worker, applies the cached session values
// there, runs client start-up and clean-up hooks on each worker and runs
// jobs inside the kernel's error frame.
//
// Threads are numbered: the main thread and every thread outside the pool
// is 0, the workers are 1 ... n in the order in which they start. Per-thread
// tables (the multi-threaded event bus, task events) index by that number.
//
// Initialize, Shutdown, CacheSessionValues and the callback registration
// are for the main thread outside parallel work: the callback lists are
// kept consistent by waiting for all jobs (no job runs while they change),
// not by a lock, so never call them, nor WaitForAllCurrentJobs, from inside
// a job, which would wait for itself. Enqueue and GetCurrentThreadID may be
// called from any thread.
class VEXOBASE_API VEXOSingletonThreadPool {
public:
  // Prepares and cleans up per-thread state of a client on each worker
  // thread. The pool keeps a pointer and does not own the callback: it must
  // stay alive while registered.
  class VEXOBASE_API ThreadInitializerCallback_t {
  public:
    // On each worker: when it starts (for callbacks registered before), or
    // before its next job or at its end (for callbacks registered while it
    // runs); once per worker either way.
    virtual void InitializeThread();
    // On each worker as it stops, newest registration first.
    virtual void TerminateThread();
  };

  VEXOSingletonThreadPool() = delete;

  // Calls nest: only the outermost call starts the pool, and only the
  // matching Shutdown stops it. The environment may veto the workers
  // ("TRL_FORCE_NO_KEMA_THREADS" beginning with T, t, Y, y or 1) or fix
  // their number ("TRL_NUM_THREADS"; 0, a negative number or a text that is
  // not a number leaves the processor count). Without workers, jobs run at
  // once on the thread that enqueues them. Returns once every worker has
  // started.
  static void Initialize(bool multiThreaded = true);
  // A Shutdown without a matching Initialize does nothing.
  static void Shutdown();

  static bool IsReadyForUse();
  static bool IsMTEnabled();
  // The number of workers the pool was sized for, also when the workers
  // were vetoed; 0 outside Initialize/Shutdown.
  static int GetThreadCount();
  static int GetCurrentThreadID();

  // The pool calls job->Run(data) once; it never deletes the job.
  static void Enqueue(VEXOThreadJob* job, void* data);
  // Returns when every job enqueued so far has run.
  static void WaitForAllCurrentJobs();

  // A callback registered while workers run is initialised on each of them
  // before its next job or at its end. A removed callback is not
  // terminated.
  static void AddInitializerCallback(ThreadInitializerCallback_t* callback);
  static void RemoveInitializerCallback(ThreadInitializerCallback_t* callback);

  // The kernel's absolute and fit resolutions for every thread of the pool:
  // applied on the main thread at the next outermost Initialize and on each
  // worker as it starts. A value <= 0 keeps the one cached before.
  static void CacheSessionValues(double absoluteResolution, double fitResolution);

  // Start, stop and query the kernel on the calling (main) thread.
  static void InitializeKernel();
  static void ShutdownKernel();
  static bool HasKernelBeenInitialized();
};

#endif
