#include <vexobase/concurrency/VEXOSingletonThreadPool.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <list>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include <vexobase/core/VEXOAtomicCounter.h>
#include <vexobase/core/VEXOErrorReport.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/kernel/VEXOKemaKernel.h>
#include <vexobase/kernel/kema_error.h>
#include <vexobase/kernel/kema_resolution.h>
#include <vexobase/kernel/safe_base.h>
#include <vexobase/kernel/thread_work_base.h>

namespace {

using Callback = VEXOSingletonThreadPool::ThreadInitializerCallback_t;
// Newest first: callbacks are added at the front.
using CallbackList = std::list<Callback*, VEXOStdAllocator<Callback*>>;

constexpr const char* kUncaughtKemaException = "Uncaught kema exception during VEXOThreadJob::Run().";

// What Enqueue hands to the kernel: the job and its data.
struct WorkItem : VEXOAllocated {
  WorkItem(VEXOThreadJob* j, void* d) : job(j), data(d) {}
  VEXOThreadJob* job;
  void* data;
};

// The pool object the kernel's workers serve.
class ThreadPool final : public thread_work_base {
public:
  bool multiThreaded = true;
  int threadCount = 0;

protected:
  void process(void* item) override;
};

// The built-in callback that numbers the workers 1, 2, ... as they start.
class ThreadIdentity final : public Callback {
public:
  void InitializeThread() override;
  void TerminateThread() override;

  // The calling thread's number, 0 when it has none.
  int Current();

private:
  VEXOAtomicCounter started_;
  // Each worker's cell points to its own number.
  safe_base cell_;
};

// Everything the pool keeps beyond the few flags that must be readable
// before it exists.
struct PoolState {
  PoolState() { registered.push_front(&identity); }

  ThreadPool pool;
  ThreadIdentity identity;
  CallbackList registered;
  // Indexed by thread number: callbacks registered after that worker had
  // started and not yet initialised on it.
  std::vector<CallbackList, VEXOStdAllocator<CallbackList>> pending;

  // Workers whose start hook has finished, so that Initialize returns only
  // when no start hook still walks the registered list.
  std::mutex startLock;
  std::condition_variable startSignal;
  int startedWorkers = 0;
};

// Built on first use and never destroyed: workers a host forgot to stop
// are stopped at unload by the kernel, and their end hooks must still find
// the pool, whichever static goes first. Every pool operation except the
// kernel ones, IsReadyForUse and Shutdown builds it first, even those that
// do not read it, so that the pool exists from the first call that means
// to use it.
PoolState& state() {
  alignas(PoolState) static unsigned char storage[sizeof(PoolState)];
  static PoolState* object = new (storage) PoolState();
  return *object;
}

VEXOAtomicCounter initializationCount;
std::atomic<bool> ready{false};
double cachedAbsoluteResolution = -1.0;
double cachedFitResolution = -1.0;

void ThreadIdentity::InitializeThread() {
  void* block = VEXOMemoryManager::Allocate(sizeof(int));
  if (block == nullptr)
    throw VEXOAllocException();
  *cell_.address() = new (block) int(static_cast<int>(started_.AtomicIncrement()));
}

void ThreadIdentity::TerminateThread() {
  started_.AtomicDecrement();
  void** cell = cell_.address();
  VEXOMemoryManager::Deallocate(*cell);
  *cell = nullptr;
}

int ThreadIdentity::Current() {
  const void* number = *cell_.address();
  return number != nullptr ? *static_cast<const int*>(number) : 0;
}

// Initialises, oldest first, the callbacks pending for one thread, taking
// each off the list before it runs.
void initializePending(int thread) {
  auto& pending = state().pending;
  if (thread < 0 || static_cast<std::size_t>(thread) >= pending.size())
    return;
  CallbackList& list = pending[static_cast<std::size_t>(thread)];
  while (!list.empty()) {
    Callback* callback = list.back();
    list.pop_back();
    callback->InitializeThread();
  }
}

// The spline modules read the resolutions only when they start, so they
// are restarted whenever one is changed.
void applySessionValues() {
  bool stored = false;
  if (cachedAbsoluteResolution > 0) {
    kema_set_absolute_resolution(cachedAbsoluteResolution);
    stored = true;
  }
  if (cachedFitResolution > 0) {
    kema_set_fit_resolution(cachedFitResolution);
    stored = true;
  }
  if (stored) {
    bs2_curve_init();
    bs3_curve_init();
    bs3_surface_init();
  }
}

int startWorker() {
  VEXOKemaKernel::Get()->StartKernel();
  applySessionValues();
  PoolState& pool = state();
  // Oldest first, so that the worker has its number before any client
  // callback runs.
  for (auto it = pool.registered.rbegin(); it != pool.registered.rend(); ++it)
    (*it)->InitializeThread();
  {
    std::lock_guard<std::mutex> guard(pool.startLock);
    ++pool.startedWorkers;
  }
  pool.startSignal.notify_all();
  return 1;
}

int stopWorker() {
  PoolState& pool = state();
  initializePending(pool.identity.Current());
  // Newest first, so that the worker keeps its number to the end.
  for (Callback* callback : pool.registered)
    callback->TerminateThread();
  VEXOKemaKernel::Get()->StopKernel();
  return 1;
}

// One reference on the error information of a caught kernel failure, kept
// until the item is done: it is handed back to the kernel with sys_error,
// which throws, so it is released when the holder goes out of scope.
class ErrorInfoHolder {
public:
  ErrorInfoHolder() = default;
  ~ErrorInfoHolder() {
    if (info_ != nullptr)
      info_->remove();
  }
  ErrorInfoHolder(const ErrorInfoHolder&) = delete;
  ErrorInfoHolder& operator=(const ErrorInfoHolder&) = delete;

  void Keep(error_info_base* info) {
    if (info != nullptr)
      info->add();
    if (info_ != nullptr)
      info_->remove();
    info_ = info;
  }
  error_info_base* Get() const { return info_; }

private:
  error_info_base* info_ = nullptr;
};

// The kernel's error frame around one job, with the error mark set to 1
// inside it; closed on every way out.
class ErrorFrame {
public:
  ErrorFrame() {
    error_begin();
    int& mark = get_error_mark();
    savedMark_ = mark;
    mark = 1;
  }
  ~ErrorFrame() {
    get_error_mark() = savedMark_;
    error_end();
  }
  ErrorFrame(const ErrorFrame&) = delete;
  ErrorFrame& operator=(const ErrorFrame&) = delete;

private:
  int savedMark_;
};

void ThreadPool::process(void* item) {
  initializePending(state().identity.Current());
  int errorNumber = 0;
  ErrorInfoHolder info;
  {
    ErrorFrame frame;
    if (item != nullptr) {
      std::unique_ptr<WorkItem> work(static_cast<WorkItem*>(item));
      try {
        if (work->job != nullptr)
          work->job->Run(work->data);
      } catch (const kema_exception& failure) {
        errorNumber = failure.error_number();
        info.Keep(failure.info());
        if (errorNumber != 0) {
          try {
            VEXOReportError(kUncaughtKemaException);
          } catch (const kema_exception&) {
            // The failure is handed back below; a second one while
            // reporting it adds nothing.
          }
        }
      }
    }
  }
  if (errorNumber != 0 || kema_interrupted() != 0)
    sys_error(errorNumber, info.Get());
}

// "TRL_FORCE_NO_KEMA_THREADS" vetoes the workers when it begins with T, t,
// Y, y or 1.
bool workersVetoed() {
  const char* value = std::getenv("TRL_FORCE_NO_KEMA_THREADS");
  if (value == nullptr)
    return false;
  switch (value[0]) {
  case 'T':
  case 't':
  case 'Y':
  case 'y':
  case '1':
    return true;
  default:
    return false;
  }
}

// The processor count, unless "TRL_NUM_THREADS" holds a positive decimal
// number. A negative count means nothing to the pool and is ignored like 0.
int workerCount() {
  const unsigned processors = std::thread::hardware_concurrency();
  int count = processors > 0 && processors <= INT_MAX ? static_cast<int>(processors) : 1;
  if (const char* value = std::getenv("TRL_NUM_THREADS")) {
    errno = 0;
    const long requested = std::strtol(value, nullptr, 10);
    if (errno == 0 && requested > 0 && requested <= INT_MAX)
      count = static_cast<int>(requested);
  }
  return count;
}

// Starts the workers and waits until each has run its start hook.
void startWorkers(PoolState& pool, int count) {
  // Workers already serving another client of the kernel machinery would
  // never run this pool's start hook.
  if (thread_work_base::thread_count() != 0)
    return;
  {
    std::lock_guard<std::mutex> guard(pool.startLock);
    pool.startedWorkers = 0;
  }
  try {
    thread_work_base::initialize(count, &startWorker, &stopWorker);
  } catch (const std::bad_alloc&) {
    throw VEXOAllocException(); // as in Enqueue
  }
  std::unique_lock<std::mutex> guard(pool.startLock);
  pool.startSignal.wait(guard, [&pool, count] { return pool.startedWorkers >= count; });
}

} // namespace

void VEXOSingletonThreadPool::ThreadInitializerCallback_t::InitializeThread() {}

void VEXOSingletonThreadPool::ThreadInitializerCallback_t::TerminateThread() {}

void VEXOSingletonThreadPool::Initialize(bool multiThreaded) {
  PoolState& pool = state();
  if (initializationCount.AtomicIncrement() != 1)
    return;
  pool.pool.multiThreaded = multiThreaded;
  VEXOKemaKernel::StartMainThread();
  applySessionValues();
  if (workersVetoed())
    pool.pool.multiThreaded = false;
  const int count = workerCount();
  pool.pool.threadCount = count;
  pool.pending.clear();
  pool.pending.resize(static_cast<std::size_t>(count) + 1);
  if (pool.pool.multiThreaded)
    startWorkers(pool, count);
  ready.store(true, std::memory_order_relaxed);
}

void VEXOSingletonThreadPool::Shutdown() {
  const std::int64_t remaining = initializationCount.AtomicDecrement();
  if (remaining < 0) {
    // Unmatched: a count below 0 would swallow the next Initialize.
    initializationCount.AtomicIncrement();
    return;
  }
  if (remaining != 0)
    return;
  PoolState& pool = state();
  if (pool.pool.multiThreaded && pool.pool.threadCount > 0)
    thread_work_base::terminate();
  VEXOKemaKernel::StopMainThread();
  pool.pending.clear();
  pool.pool.threadCount = 0;
  pool.pool.multiThreaded = false;
  ready.store(false, std::memory_order_relaxed);
}

bool VEXOSingletonThreadPool::IsReadyForUse() { return ready.load(std::memory_order_relaxed); }

bool VEXOSingletonThreadPool::IsMTEnabled() { return state().pool.multiThreaded; }

int VEXOSingletonThreadPool::GetThreadCount() { return state().pool.threadCount; }

int VEXOSingletonThreadPool::GetCurrentThreadID() { return state().identity.Current(); }

void VEXOSingletonThreadPool::Enqueue(VEXOThreadJob* job, void* data) {
  ThreadPool& pool = state().pool;
  std::unique_ptr<WorkItem> item(new WorkItem(job, data));
  try {
    pool.run(item.get());
  } catch (const std::bad_alloc&) {
    // The kernel takes its queue's memory from the C runtime; the pool's
    // callers see exhaustion as the library's own exception.
    throw VEXOAllocException();
  }
  item.release();
}

void VEXOSingletonThreadPool::WaitForAllCurrentJobs() {
  state();
  thread_work_base::sync();
}

void VEXOSingletonThreadPool::AddInitializerCallback(ThreadInitializerCallback_t* callback) {
  PoolState& pool = state();
  thread_work_base::sync();
  if (callback == nullptr)
    return;
  pool.registered.push_front(callback);
  for (std::size_t i = 1; i < pool.pending.size(); ++i)
    pool.pending[i].push_front(callback);
}

void VEXOSingletonThreadPool::RemoveInitializerCallback(ThreadInitializerCallback_t* callback) {
  PoolState& pool = state();
  thread_work_base::sync();
  auto removeFirst = [callback](CallbackList& list) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (*it == callback) {
        list.erase(it);
        return;
      }
    }
  };
  removeFirst(pool.registered);
  for (std::size_t i = 1; i < pool.pending.size(); ++i)
    removeFirst(pool.pending[i]);
}

void VEXOSingletonThreadPool::CacheSessionValues(double absoluteResolution, double fitResolution) {
  state();
  if (absoluteResolution > 0)
    cachedAbsoluteResolution = absoluteResolution;
  if (fitResolution > 0)
    cachedFitResolution = fitResolution;
}

void VEXOSingletonThreadPool::InitializeKernel() { VEXOKemaKernel::StartMainThread(); }

void VEXOSingletonThreadPool::ShutdownKernel() { VEXOKemaKernel::StopMainThread(); }

bool VEXOSingletonThreadPool::HasKernelBeenInitialized() { return VEXOKemaKernel::IsReadyForUse(); }
