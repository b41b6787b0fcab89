/*
 * Tests the thread pool over its whole life: counted start and stop, sizing from the environment,
 * running jobs, reporting their failures and calling back on each worker. The pool is static and
 * shared by all tests, so each one stops it again, with the fixture as a fallback. Jobs and
 * callbacks note what they see in vectors guarded by a mutex, and the tests read those once the
 * pool has been waited for or shut down. A pool started without workers runs jobs inside Enqueue,
 * which several tests use to look at the calling thread's own kernel state.
 */
#include <vexobase/concurrency/VEXOSingletonThreadPool.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <support/EventRecorder.h>
#include <support/PoolTestSupport.h>
#include <vexobase/concurrency/VEXOMProcSystemBase.h>
#include <vexobase/concurrency/VEXOThreadJob.h>
#include <vexobase/kernel/VEXOKemaKernel.h>
#include <vexobase/kernel/kema_error.h>
#include <vexobase/kernel/kema_resolution.h>
#include <vexobase/kernel/thread_work_base.h>

namespace {

using Pool = VEXOSingletonThreadPool;

constexpr int kWorkers = 4;

int processorCount() {
  // The standard allows 0 here when the number is unknown; 1 is then the expected pool size.
  const int processors = static_cast<int>(std::thread::hardware_concurrency());
  return processors > 0 ? processors : 1;
}

// Every test starts from a stopped pool sized by "TRL_NUM_THREADS" to a few
// workers, whatever the machine, with the workers allowed.
class VEXOSingletonThreadPoolTest : public ::testing::Test {
protected:
  // Starts are counted and a Shutdown undoes only one of them, so a test that stopped inside a
  // nested start needs more than one call.
  void TearDown() override {
    // A test that failed half-way must not leave workers to the next one.
    while (Pool::IsReadyForUse())
      Pool::Shutdown();
  }

  // Set up before the test body and destroyed only after TearDown, so the pool is stopped while
  // these settings still hold.
  ScopedEnv numThreads_{"TRL_NUM_THREADS", std::to_string(kWorkers).c_str()};
  ScopedEnv noThreads_{"TRL_FORCE_NO_KEMA_THREADS", nullptr};
};

// Notes, for each run, the thread, its pool number and what the kernel
// looked like from inside the job.
class RecordingJob : public VEXOThreadJob {
public:
  struct Observation {
    std::thread::id thread;
    int identity;
    bool kernelStarted;
    int frameDepth;
    int errorMark;
    double absoluteResolution;
    double fitResolution;
    void* data;
  };

  // Without a rendezvous the job does not wait for others, so a single run can complete alone.
  explicit RecordingJob(Rendezvous* rendezvous = nullptr) : rendezvous_(rendezvous) {}

  void Run(void* data) override {
    // Arriving comes before taking the lock: a job that waited with the lock held would be fine
    // alone, but would delay the notes of the others for no gain, and the runs are meant to
    // overlap up to this point.
    if (rendezvous_ != nullptr) {
      EXPECT_TRUE(rendezvous_->Arrive());
    }
    // One job object runs on several workers at the same time, so appending has to be serialised.
    std::lock_guard<std::mutex> guard(lock_);
    runs.push_back({std::this_thread::get_id(), Pool::GetCurrentThreadID(), VEXOKemaKernel::IsReadyForUse(),
                    error_frame_depth(), get_error_mark(), kema_get_absolute_resolution(),
                    kema_get_fit_resolution(), data});
  }

  std::vector<Observation> runs;

private:
  std::mutex lock_;
  Rendezvous* rendezvous_;
};

// Runs one job on each worker at once and returns what they saw.
std::vector<RecordingJob::Observation> RunOnEveryWorker(int workers) {
  // A job that has arrived waits for the rest, so no worker can take two of them: with 4 workers
  // and 4 jobs each worker gets exactly one. This needs as many workers as jobs. Both objects are
  // locals, so the wait below must finish before the function returns.
  Rendezvous rendezvous(workers);
  RecordingJob job(&rendezvous);
  for (int i = 0; i < workers; ++i)
    Pool::Enqueue(&job, nullptr);
  Pool::WaitForAllCurrentJobs();
  return job.runs;
}

// Records every call with the thread it came from and the pool number it
// saw, in one log shared by several callbacks so that their order shows.
struct CallbackLog {
  struct Call {
    std::string what;
    std::thread::id thread;
    int identity;
  };
  std::mutex lock;
  std::vector<Call> calls;

  // Takes the lock because workers may still be alive while a test counts.
  int Count(const std::string& what) {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
  }
};

class LoggingCallback : public Pool::ThreadInitializerCallback_t {
public:
  LoggingCallback(CallbackLog& log, std::string name) : log_(log), name_(std::move(name)) {}

  void InitializeThread() override { Note("init " + name_); }
  void TerminateThread() override { Note("term " + name_); }

private:
  void Note(std::string what) {
    // The log belongs to all callbacks of a test, so its lock, not one per callback, keeps the
    // order of entries meaningful.
    std::lock_guard<std::mutex> guard(log_.lock);
    log_.calls.push_back({std::move(what), std::this_thread::get_id(), Pool::GetCurrentThreadID()});
  }

  CallbackLog& log_;
  std::string name_;
};

// A job that fails the way kernel code does.
class FailingJob : public VEXOThreadJob {
public:
  FailingJob(int errorNumber, error_info_base* info) : errorNumber_(errorNumber), info_(info) {}
  void Run(void*) override { sys_error(errorNumber_, info_); }

private:
  int errorNumber_;
  // A plain pointer on which the job takes no reference of its own; whoever creates the job keeps
  // the object alive until the job has run.
  error_info_base* info_;
};

TEST_F(VEXOSingletonThreadPoolTest, NestedInitializeAndShutdownOnlyCount) {
  EXPECT_FALSE(Pool::IsReadyForUse());
  EXPECT_EQ(Pool::GetThreadCount(), 0);

  Pool::Initialize(true);
  Pool::Initialize(false); // nested: changes nothing
  EXPECT_TRUE(Pool::IsReadyForUse());
  EXPECT_TRUE(Pool::IsMTEnabled());
  EXPECT_EQ(Pool::GetThreadCount(), kWorkers);
  EXPECT_EQ(thread_work_base::thread_count(), kWorkers);

  // Two starts are open, so this call only goes from two to one and the 4 workers stay; the next
  // call reaches zero and ends them.
  Pool::Shutdown();
  EXPECT_TRUE(Pool::IsReadyForUse());
  EXPECT_EQ(thread_work_base::thread_count(), kWorkers);

  Pool::Shutdown();
  EXPECT_FALSE(Pool::IsReadyForUse());
  EXPECT_FALSE(Pool::IsMTEnabled());
  EXPECT_EQ(Pool::GetThreadCount(), 0);
  EXPECT_EQ(thread_work_base::thread_count(), 0);
}

TEST_F(VEXOSingletonThreadPoolTest, UnmatchedShutdownDoesNotSwallowTheNextInitialize) {
  // A counter that simply went down would stand at -2 here, and the Initialize below would only
  // bring it to -1 and start nothing. Surplus calls must therefore leave it at zero.
  Pool::Shutdown();
  Pool::Shutdown();
  Pool::Initialize(true);
  EXPECT_TRUE(Pool::IsReadyForUse());
  EXPECT_EQ(thread_work_base::thread_count(), kWorkers);
  Pool::Shutdown();
  EXPECT_FALSE(Pool::IsReadyForUse());
}

TEST_F(VEXOSingletonThreadPoolTest, InitializeAndShutdownStartAndStopTheKernelOnTheMainThread) {
  Pool::Initialize(true);
  EXPECT_TRUE(Pool::HasKernelBeenInitialized());
  Pool::Shutdown();
  EXPECT_FALSE(Pool::HasKernelBeenInitialized());

  // The kernel can also be started and stopped by itself, without a pool around it.
  Pool::InitializeKernel();
  EXPECT_TRUE(VEXOKemaKernel::IsReadyForUse());
  Pool::ShutdownKernel();
  EXPECT_FALSE(VEXOKemaKernel::IsReadyForUse());
}

TEST_F(VEXOSingletonThreadPoolTest, ThreadCountComesFromTheEnvironment) {
  struct Case {
    const char* value;
    int expected;
  };
  const int processors = processorCount();
  // Only a positive number sets the size, with a leading blank allowed. Zero, a negative number,
  // other text and an empty value all fall back to the processor count.
  const Case cases[] = {
      {"3", 3}, {" 2", 2}, {"1", 1}, {"0", processors}, {"many", processors}, {"", processors}, {"-2", processors},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("TRL_NUM_THREADS=\"") + c.value + "\"");
    // The variable is read at the outermost start, so it is set before Initialize, and the
    // Shutdown that ends each round keeps the next start from being a nested one.
    numThreads_.Set(c.value);
    Pool::Initialize(true);
    EXPECT_EQ(Pool::GetThreadCount(), c.expected);
    EXPECT_EQ(thread_work_base::thread_count(), c.expected);
    Pool::Shutdown();
  }
  // An unset variable is a different case from the empty one in the table, with the same result.
  numThreads_.Set(nullptr);
  Pool::Initialize(true);
  EXPECT_EQ(Pool::GetThreadCount(), processors);
  Pool::Shutdown();
}

TEST_F(VEXOSingletonThreadPoolTest, ForceNoKemaThreadsVetoesTheWorkersByItsFirstCharacter) {
  struct Case {
    const char* value;
    bool vetoed;
  };
  // Only the first character counts, in either case for y and t. " yes" begins with a blank and so
  // does not veto, although a blank before the thread number is accepted.
  const Case cases[] = {
      {"yes", true}, {"Y", true},  {"true", true}, {"T", true},      {"1", true},
      {"no", false}, {"0", false}, {"", false},    {"false", false}, {" yes", false},
  };
  ScopedEnv veto("TRL_FORCE_NO_KEMA_THREADS", nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("TRL_FORCE_NO_KEMA_THREADS=\"") + c.value + "\"");
    veto.Set(c.value);
    Pool::Initialize(true);
    EXPECT_EQ(Pool::IsMTEnabled(), !c.vetoed);
    EXPECT_EQ(thread_work_base::thread_count(), c.vetoed ? 0 : kWorkers);
    // The count the pool was sized for stays, workers or not.
    EXPECT_EQ(Pool::GetThreadCount(), kWorkers);
    Pool::Shutdown();
  }
  // With no number set, the size is the processor count even though the veto keeps any worker from
  // starting.
  veto.Set("yes");
  numThreads_.Set(nullptr);
  Pool::Initialize(true);
  EXPECT_EQ(Pool::GetThreadCount(), processorCount());
  Pool::Shutdown();
}

TEST_F(VEXOSingletonThreadPoolTest, SingleThreadedPoolRunsJobsAtOnceOnTheCallingThread) {
  Pool::Initialize(false);
  EXPECT_FALSE(Pool::IsMTEnabled());
  EXPECT_EQ(thread_work_base::thread_count(), 0);
  RecordingJob job;
  // Only the address matters: it shows that the pointer given to Enqueue reaches Run unchanged.
  int data = 0;
  Pool::Enqueue(&job, &data);
  ASSERT_EQ(job.runs.size(), 1u); // before any wait
  EXPECT_EQ(job.runs[0].thread, std::this_thread::get_id());
  EXPECT_EQ(job.runs[0].identity, 0);
  EXPECT_EQ(job.runs[0].data, &data);
  Pool::Shutdown();
}

TEST_F(VEXOSingletonThreadPoolTest, WorkersAreNumberedOneToNAndOtherThreadsZero) {
  EXPECT_EQ(Pool::GetCurrentThreadID(), 0);
  Pool::Initialize(true);
  EXPECT_EQ(Pool::GetCurrentThreadID(), 0);
  // Starts at -1, a number the pool does not give here, so the 0 checked below must have been
  // written by the thread.
  int fromOtherThread = -1;
  std::thread([&] { fromOtherThread = Pool::GetCurrentThreadID(); }).join();
  EXPECT_EQ(fromOtherThread, 0);

  // Each worker takes exactly one of these jobs, so a number given out twice would leave fewer
  // than four entries in the set.
  const auto runs = RunOnEveryWorker(kWorkers);
  std::set<int> identities;
  std::set<std::thread::id> threads;
  for (const auto& run : runs) {
    identities.insert(run.identity);
    threads.insert(run.thread);
    EXPECT_NE(run.thread, std::this_thread::get_id());
  }
  // Written out for 4 workers; a change of kWorkers has to be followed here and in the other sets
  // like it.
  EXPECT_EQ(identities, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(threads.size(), static_cast<std::size_t>(kWorkers));
  Pool::Shutdown();

  // A new run numbers its workers from 1 again.
  Pool::Initialize(true);
  // Emptied first, or the numbers of the first run would hide wrong ones from the second.
  identities.clear();
  for (const auto& run : RunOnEveryWorker(kWorkers))
    identities.insert(run.identity);
  EXPECT_EQ(identities, (std::set<int>{1, 2, 3, 4}));
  Pool::Shutdown();
}

TEST_F(VEXOSingletonThreadPoolTest, EveryJobRunsOnceWithItsDataInsideTheErrorFrame) {
  Pool::Initialize(true);
  RecordingJob job;
  // The address of a slot serves as the mark of its job. The vector keeps its size from here on,
  // so the addresses stay valid while jobs are queued.
  std::vector<int> data(200);
  for (int& slot : data)
    Pool::Enqueue(&job, &slot);
  Pool::Enqueue(nullptr, nullptr); // a null job is skipped
  Pool::WaitForAllCurrentJobs();

  ASSERT_EQ(job.runs.size(), data.size());
  std::set<void*> seen;
  for (const auto& run : job.runs) {
    seen.insert(run.data);
    // Nothing forces 200 free-running jobs to spread over all workers, so only the range of the
    // numbers is checked, not that each one occurs.
    EXPECT_GE(run.identity, 1);
    EXPECT_LE(run.identity, kWorkers);
    EXPECT_TRUE(run.kernelStarted);
    // A worker has no other frame open, so a depth of 1 is the single frame put around the job.
    EXPECT_EQ(run.frameDepth, 1);
    EXPECT_EQ(run.errorMark, 1);
  }
  // Together with the size check above, 200 different addresses in 200 runs mean that no job was
  // dropped and none ran twice.
  EXPECT_EQ(seen.size(), data.size());
  Pool::Shutdown();
}

TEST_F(VEXOSingletonThreadPoolTest, ErrorMarkAndFrameAreRestoredAfterAnInlineJob) {
  // Without workers the job runs on this thread, so the state before, inside and after it can be
  // compared directly.
  Pool::Initialize(false);
  // The function returns a reference, so the mark can be set. 7 differs from the 1 seen inside the
  // job, so a mark that was not restored would show.
  get_error_mark() = 7;
  const int depth = error_frame_depth();
  RecordingJob job;
  Pool::Enqueue(&job, nullptr);
  ASSERT_EQ(job.runs.size(), 1u);
  EXPECT_EQ(job.runs[0].errorMark, 1);
  EXPECT_EQ(job.runs[0].frameDepth, depth + 1);
  EXPECT_EQ(get_error_mark(), 7);
  EXPECT_EQ(error_frame_depth(), depth);
  // The mark outlives the test, so it goes back to 0 for the ones that follow.
  get_error_mark() = 0;
  Pool::Shutdown();
}

TEST_F(VEXOSingletonThreadPoolTest, KemaExceptionFromAJobIsReportedAndHandedBackToTheKernel) {
  EventRecorder recorder;
  Pool::Initialize(true);
  auto* info = new error_info_base; // the test's own reference
  FailingJob failing(42, info);
  // The kernel's count keeps running from test to test, so only its growth is compared.
  const auto failedBefore = thread_work_base::failed_items();
  Pool::Enqueue(&failing, nullptr);
  Pool::WaitForAllCurrentJobs();
  // Ends the workers before the events and the reference count are read, so none of them can still
  // hold a reference.
  Pool::Shutdown();

  EXPECT_EQ(thread_work_base::failed_items(), failedBefore + 1);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].name, "VEXOErrorEvent");
  EXPECT_EQ(recorder.events[0].level, 80);
  EXPECT_EQ(recorder.events[0].line, "Error : Uncaught kema exception during VEXOThreadJob::Run().\n");
  // Every reference the pool and the kernel took is given back.
  EXPECT_EQ(info->reference_count(), 1);
  // Gives back the last reference, the one held since new.
  info->remove();
}

TEST_F(VEXOSingletonThreadPoolTest, KemaExceptionNumberZeroIsQuietUnlessTheKernelIsInterrupted) {
  EventRecorder recorder;
  Pool::Initialize(false);
  // Error number 0 still leaves the job early, but it neither raises the failure count nor sends
  // an event.
  FailingJob quiet(0, nullptr);
  const auto failedBefore = thread_work_base::failed_items();
  Pool::Enqueue(&quiet, nullptr);
  EXPECT_EQ(thread_work_base::failed_items(), failedBefore);

  // An interruption is handed back after any job, failing or not.
  kema_request_interrupt(true);
  RecordingJob fine;
  Pool::Enqueue(&fine, nullptr);
  // Withdrawn at once, because a request left standing would also reach jobs of later tests.
  kema_request_interrupt(false);
  EXPECT_EQ(fine.runs.size(), 1u);
  // The job itself completed, as its one run shows; the count rises by 1 solely because of the
  // pending interruption, and no event reports it.
  EXPECT_EQ(thread_work_base::failed_items(), failedBefore + 1);
  EXPECT_TRUE(recorder.events.empty());
  Pool::Shutdown();
}

TEST_F(VEXOSingletonThreadPoolTest, RegisteredCallbacksRunOncePerWorkerInRegistrationOrder) {
  CallbackLog log;
  LoggingCallback first(log, "A");
  LoggingCallback second(log, "B");
  // Registered before the start, so the callbacks run as each worker begins and not ahead of a
  // job.
  Pool::AddInitializerCallback(&first);
  Pool::AddInitializerCallback(&second);
  Pool::Initialize(true);
  Pool::Shutdown();
  // Removal waits until the pool has stopped: a callback removed earlier would miss its
  // termination call.
  Pool::RemoveInitializerCallback(&second);
  Pool::RemoveInitializerCallback(&first);

  // Per worker: A then B when it starts, B then A when it stops; the
  // worker has its number throughout.
  std::map<std::thread::id, std::vector<std::string>> perThread;
  std::set<int> identities;
  for (const auto& call : log.calls) {
    EXPECT_NE(call.thread, std::this_thread::get_id());
    EXPECT_GE(call.identity, 1);
    // Entries of different workers mix in the shared log. Sorting them by thread keeps the order
    // within each worker, which is the only order that is fixed.
    perThread[call.thread].push_back(call.what);
    identities.insert(call.identity);
  }
  EXPECT_EQ(perThread.size(), static_cast<std::size_t>(kWorkers));
  for (const auto& entry : perThread)
    EXPECT_EQ(entry.second, (std::vector<std::string>{"init A", "init B", "term B", "term A"}));
  EXPECT_EQ(identities, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(VEXOSingletonThreadPoolTest, CallbackAddedWhileRunningInitialisesEachWorkerBeforeItsNextJob) {
  Pool::Initialize(true);
  CallbackLog log;
  LoggingCallback late(log, "late");
  Pool::AddInitializerCallback(&late);
  // Adding a callback does not call it; it stays pending for each worker until that worker has
  // something to do.
  EXPECT_EQ(log.Count("init late"), 0);

  // A job on each worker makes all of them catch up with the pending callback, hence 4 calls.
  const auto runs = RunOnEveryWorker(kWorkers);
  EXPECT_EQ(log.Count("init late"), kWorkers);
  // Once per worker, however many jobs follow.
  RunOnEveryWorker(kWorkers);
  EXPECT_EQ(log.Count("init late"), kWorkers);
  std::set<std::thread::id> initialised;
  for (const auto& call : log.calls)
    initialised.insert(call.thread);
  // The total alone could hide one worker initialised twice and another not at all; this ties the
  // calls to the threads that ran the jobs.
  for (const auto& run : runs)
    EXPECT_EQ(initialised.count(run.thread), 1u);

  Pool::Shutdown();
  EXPECT_EQ(log.Count("term late"), kWorkers);
  Pool::RemoveInitializerCallback(&late);
}

TEST_F(VEXOSingletonThreadPoolTest, CallbackAddedWhileRunningIsInitialisedAtTheEndOfAnIdleWorker) {
  Pool::Initialize(true);
  CallbackLog log;
  LoggingCallback late(log, "late");
  Pool::AddInitializerCallback(&late);
  // No job ran since the callback was added, so stopping is the workers' last chance to initialise
  // it. They do so before terminating it, which keeps the two calls paired.
  Pool::Shutdown();
  Pool::RemoveInitializerCallback(&late);

  std::map<std::thread::id, std::vector<std::string>> perThread;
  for (const auto& call : log.calls)
    perThread[call.thread].push_back(call.what);
  EXPECT_EQ(perThread.size(), static_cast<std::size_t>(kWorkers));
  for (const auto& entry : perThread)
    EXPECT_EQ(entry.second, (std::vector<std::string>{"init late", "term late"}));
}

TEST_F(VEXOSingletonThreadPoolTest, RemovedCallbackIsNeitherInitialisedNorTerminated) {
  CallbackLog log;
  LoggingCallback early(log, "early");
  Pool::AddInitializerCallback(&early);
  Pool::Initialize(true);
  LoggingCallback late(log, "late");
  Pool::AddInitializerCallback(&late);
  Pool::RemoveInitializerCallback(&late);  // still pending everywhere
  Pool::RemoveInitializerCallback(&early); // already initialised
  Pool::RemoveInitializerCallback(nullptr);
  // Gives each worker the moment at which it would have picked up a callback still pending.
  RunOnEveryWorker(kWorkers);
  Pool::Shutdown();

  EXPECT_EQ(log.Count("init early"), kWorkers);
  // Removal also cancels the termination call, even on workers where the callback was already
  // initialised.
  EXPECT_EQ(log.Count("term early"), 0);
  EXPECT_EQ(log.Count("init late"), 0);
  EXPECT_EQ(log.Count("term late"), 0);
}

TEST_F(VEXOSingletonThreadPoolTest, NullCallbackRegistersNothing) {
  Pool::AddInitializerCallback(nullptr);
  Pool::Initialize(true);
  // Null is tried both before the start and while workers run, since the two go different ways:
  // called at start or left pending. The jobs below would bring a pending null to light.
  Pool::AddInitializerCallback(nullptr);
  RunOnEveryWorker(kWorkers);
  Pool::Shutdown();
}

TEST_F(VEXOSingletonThreadPoolTest, CachedSessionValuesReachTheMainThreadAndEveryWorker) {
  // Only positive values replace what is cached. The pair goes from (2e-6, 4e-4) to (2e-6, 1e-5)
  // with the second call, and the third leaves it alone.
  Pool::CacheSessionValues(2e-6, 4e-4);
  Pool::CacheSessionValues(-1.0, 1e-5); // keeps the absolute resolution
  Pool::CacheSessionValues(0.0, 0.0);   // keeps both
  // These counts run on across tests, so they are noted before the start and compared by
  // difference: one for the main thread plus 4 for the workers makes 5.
  const auto splineStarts = bs2_curve_init_count();
  const auto curveStarts = bs3_curve_init_count();
  const auto surfaceStarts = bs3_surface_init_count();

  Pool::Initialize(true);
  EXPECT_DOUBLE_EQ(kema_get_absolute_resolution(), 2e-6);
  EXPECT_DOUBLE_EQ(kema_get_fit_resolution(), 1e-5);
  for (const auto& run : RunOnEveryWorker(kWorkers)) {
    EXPECT_DOUBLE_EQ(run.absoluteResolution, 2e-6);
    EXPECT_DOUBLE_EQ(run.fitResolution, 1e-5);
  }
  // The spline modules restart on the main thread and on each worker.
  EXPECT_EQ(bs2_curve_init_count(), splineStarts + 1 + kWorkers);
  EXPECT_EQ(bs3_curve_init_count(), curveStarts + 1 + kWorkers);
  EXPECT_EQ(bs3_surface_init_count(), surfaceStarts + 1 + kWorkers);

  // A value cached while the pool runs waits for the next outermost start.
  Pool::CacheSessionValues(3e-6, -1.0);
  EXPECT_DOUBLE_EQ(kema_get_absolute_resolution(), 2e-6);
  // A nested start does not apply the cached 3e-6 either. It does add a level, so two calls of
  // Shutdown are needed before the next start is an outermost one.
  Pool::Initialize(true);
  EXPECT_DOUBLE_EQ(kema_get_absolute_resolution(), 2e-6);
  Pool::Shutdown();
  Pool::Shutdown();
  // The cached value is applied on the main thread even when the pool starts without workers.
  Pool::Initialize(false);
  EXPECT_DOUBLE_EQ(kema_get_absolute_resolution(), 3e-6);
  Pool::Shutdown();
}

class DerivedProcSystem : public VEXOMProcSystemBase {
public:
  // The flag is a static member of the base, so a value set here is seen through
  // VEXOMProcSystemBase as well.
  static void SetDebugInSingleProcess(bool on) { _debugInSingleProcess = on; }
};

TEST(VEXOMProcSystemBaseTest, SettingsStoreWhatTheyAreGivenAndSlaveModeSticks) {
  // These are the values a process begins with, so the checks hold only while no earlier test
  // leaves a setting changed.
  EXPECT_EQ(VEXOMProcSystemBase::GetNumberOfProcessorsToUse(), 1u);
  EXPECT_FALSE(VEXOMProcSystemBase::IsMultiProcessAllowed());
  EXPECT_FALSE(VEXOMProcSystemBase::IsSlaveProcess());
  EXPECT_FALSE(VEXOMProcSystemBase::IsDebugInSingleProcess());

  VEXOMProcSystemBase::SetNumberOfProcessorsToUse(0);
  // Zero is stored as given and not raised to 1.
  EXPECT_EQ(VEXOMProcSystemBase::GetNumberOfProcessorsToUse(), 0u);
  VEXOMProcSystemBase::SetNumberOfProcessorsToUse(12);
  EXPECT_EQ(VEXOMProcSystemBase::GetNumberOfProcessorsToUse(), 12u);
  VEXOMProcSystemBase::SetMultiProcessMode(true);
  EXPECT_TRUE(VEXOMProcSystemBase::IsMultiProcessAllowed());
  VEXOMProcSystemBase::SetAsSlaveProcess();
  // The second call shows that the mode is set and not toggled.
  VEXOMProcSystemBase::SetAsSlaveProcess();
  EXPECT_TRUE(VEXOMProcSystemBase::IsSlaveProcess());
  DerivedProcSystem::SetDebugInSingleProcess(true);
  EXPECT_TRUE(VEXOMProcSystemBase::IsDebugInSingleProcess());

  // Put the process back as it was for the other tests.
  VEXOMProcSystemBase::SetNumberOfProcessorsToUse(1);
  VEXOMProcSystemBase::SetMultiProcessMode(false);
  // SetAsSlaveProcess takes no argument and cannot undo itself, so the flag is cleared directly.
  VEXOMProcSystemBase::_isSlaveProcess = false;
  DerivedProcSystem::SetDebugInSingleProcess(false);
}

// ThreadSanitizer subset: jobs from several threads at once, callbacks
// registered between bursts, failures reported from the workers.
class VEXOSingletonThreadPoolConcurrency : public VEXOSingletonThreadPoolTest {};

class CountingJob : public VEXOThreadJob {
public:
  // The job keeps no state of its own; the counter arrives as data and is atomic, so one object
  // can run on all workers at once.
  void Run(void* data) override { static_cast<std::atomic<int>*>(data)->fetch_add(1); }
};

TEST_F(VEXOSingletonThreadPoolConcurrency, JobsEnqueuedFromSeveralThreadsAllRunOnce) {
  Pool::Initialize(true);
  CountingJob job;
  std::atomic<int> runs{0};
  std::vector<std::thread> producers;
  for (int p = 0; p < 3; ++p)
    producers.emplace_back([&] {
      for (int i = 0; i < 300; ++i)
        Pool::Enqueue(&job, &runs);
    });
  // The producers are joined before the wait, so all 3 * 300 = 900 jobs are already enqueued when
  // it begins.
  for (std::thread& producer : producers)
    producer.join();
  Pool::WaitForAllCurrentJobs();
  EXPECT_EQ(runs.load(), 900);
  Pool::Shutdown();
}

TEST_F(VEXOSingletonThreadPoolConcurrency, CallbacksAndFailuresBetweenBursts) {
  EventRecorder recorder;
  CallbackLog log;
  LoggingCallback early(log, "early");
  Pool::AddInitializerCallback(&early);
  Pool::Initialize(true);
  LoggingCallback late(log, "late");
  Pool::AddInitializerCallback(&late);
  CountingJob job;
  FailingJob failing(7, nullptr);
  std::atomic<int> runs{0};
  // The jobs with i = 0, 25, 50 and 75 fail and the other 96 count. The cast gives both branches
  // of the conditional a common pointer type.
  for (int i = 0; i < 100; ++i)
    Pool::Enqueue(i % 25 == 0 ? static_cast<VEXOThreadJob*>(&failing) : &job, &runs);
  Pool::WaitForAllCurrentJobs();
  // Removed while the workers are still alive, so this callback has 4 initialisations and no
  // termination.
  Pool::RemoveInitializerCallback(&early);
  Pool::Shutdown();
  Pool::RemoveInitializerCallback(&late);

  EXPECT_EQ(runs.load(), 96);
  // One event for each failing job; the error number 7 is reported, unlike 0.
  EXPECT_EQ(recorder.events.size(), 4u);
  EXPECT_EQ(log.Count("init early"), kWorkers);
  EXPECT_EQ(log.Count("term early"), 0);
  // Holds even if some worker got none of the 100 jobs, because an idle worker makes up the
  // pending call when it stops.
  EXPECT_EQ(log.Count("init late"), kWorkers);
  EXPECT_EQ(log.Count("term late"), kWorkers);
}

} // namespace
