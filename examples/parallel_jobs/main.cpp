// Parts of a model worked on in parallel:
//
//   parallel_jobs            (TRL_NUM_THREADS sets the number of workers)
//
// The work goes to the process-wide thread pool as jobs. Listeners of the
// event bus (the loggers) are written for one thread, so while jobs run
// the multi-threaded bus keeps each thread's events in a queue of its own,
// and delivers them all, in the order they were raised, on the main thread
// when the jobs are done.

#include <vexobase/VEXOBase.h>

#include <cstdio>

namespace {

constexpr int kParts = 12;

struct Part {
  int index;
  double width;
  double height;
  // Written by the job.
  double area;
};

// One job object serves every part: the pool passes each part as the
// job's data and never deletes the job.
class AreaJob : public VEXOThreadJob {
public:
  void Run(void* data) override {
    Part& part = *static_cast<Part*>(data);
    part.area = part.width * part.height;
    // Raised on a worker: queued, delivered later on the main thread.
    VEXOInfo::Printf("part %d of %d on thread %d", part.index, kParts,
                     VEXOSingletonThreadPool::GetCurrentThreadID());
  }
};

} // namespace

int main() {
  // The multi-threaded bus is put in force before any listener joins.
  VEXOMTEventBus::GetEventBus();
  VEXOConsoleLogger::SetUp(-1);
  VEXOSingletonThreadPool::Initialize(true);
  std::printf("%d workers\n",
              VEXOSingletonThreadPool::IsMTEnabled() ? VEXOSingletonThreadPool::GetThreadCount() : 0);
  std::fflush(stdout);

  Part parts[kParts];
  for (int i = 0; i < kParts; ++i)
    parts[i] = Part{i + 1, 1.0 + i, 5.0, 0.0};

  AreaJob job;
  VEXOMTEventBus::SetParallelMode();
  for (Part& part : parts)
    VEXOSingletonThreadPool::Enqueue(&job, &part);
  VEXOSingletonThreadPool::WaitForAllCurrentJobs();
  // The queued messages come out here.
  VEXOMTEventBus::SetSingleThreadedMode();

  // Results are added up in part order, so the total is the same whatever
  // thread worked on which part.
  double total = 0.0;
  for (const Part& part : parts)
    total += part.area;
  std::printf("%d parts, total area %g\n", kParts, total);
  VEXOSingletonThreadPool::Shutdown();
  return 0;
}
