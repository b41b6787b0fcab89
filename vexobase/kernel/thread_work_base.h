#ifndef VEXOBASE_KERNEL_THREAD_WORK_BASE_H
#define VEXOBASE_KERNEL_THREAD_WORK_BASE_H

#include <cstdint>

// Internal to the library, like every header of the kernel stand-in but
// VEXOKemaKernel.h: not installed, not exported (see kema_export.h).

// The kernel's worker-thread machinery: one process-wide set of worker
// threads serving one FIFO queue. A client derives from it, overrides
// process, and hands items to run.
//
// What callers rely on:
// - initialize(n, start, end) starts n workers; each calls start before its
//   first item and end after its last, on its own thread.
// - every item handed to run, from any thread, is processed exactly once:
//   on some worker while workers run, otherwise at once on the calling
//   thread. A queued item never waits for a busy worker while another one
//   is idle, so an item may wait for one queued after it.
// - sync() returns when every item handed to run so far has been processed.
//   Do not call it from inside process: the item would wait for itself.
// - an object outlives the items handed to its run: sync before destroying
//   it.
//
// A kema_exception that leaves process (a failure handed back with
// sys_error) ends that item only; the machinery counts it (failed_items).
// Other exceptions are the client's to catch.
class thread_work_base {
public:
  // A thread hook; it returns 1.
  typedef int (*thread_hook)();

  thread_work_base() = default;
  virtual ~thread_work_base();

  thread_work_base(const thread_work_base&) = delete;
  thread_work_base& operator=(const thread_work_base&) = delete;

  // Starts threadCount workers (nothing when workers already run or the
  // count is not positive). Either hook may be null.
  static void initialize(int threadCount, thread_hook start, thread_hook end);
  // Processes what is still queued, then stops the workers, which run the
  // end hook, and waits for them.
  static void terminate();

  // Queues item for this object's process.
  void run(void* item);
  static void sync();

  // The number of workers running (0 when none).
  static int thread_count();
  // Test hook: the items whose process ended with a kema_exception, since
  // load.
  static std::int64_t failed_items();

protected:
  // Called once for each item handed to run.
  virtual void process(void* item) = 0;

private:
  // The life of worker number `index` of `workers`: start hook, items, end
  // hook.
  static void serve(thread_hook start, thread_hook end, int workers, int index);
  // process, with a kema_exception ending the item instead of the thread.
  void processItem(void* item);
};

#endif
