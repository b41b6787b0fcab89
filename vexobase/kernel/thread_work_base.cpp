#include <vexobase/kernel/thread_work_base.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <vexobase/concurrency/VEXOMemoryManager.h>
#include <vexobase/kernel/kema_error.h>

namespace {

struct WorkItem {
  thread_work_base* owner;
  void* item;
};

// The process-wide workers and their queue. `unfinished` counts every item
// handed to run and not yet processed, queued or running, on a worker or
// inline, which is what sync waits for.
struct WorkerSet {
  std::mutex lock;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<WorkItem, VEXOStdAllocator<WorkItem>> queue;
  std::vector<std::thread, VEXOStdAllocator<std::thread>> threads;
  long unfinished = 0;
  bool stopping = false;

  void finishOne() {
    std::lock_guard<std::mutex> guard(lock);
    if (--unfinished == 0)
      idle.notify_all();
  }

  void stopAll() {
    {
      std::lock_guard<std::mutex> guard(lock);
      if (threads.empty())
        return;
      stopping = true;
    }
    wake.notify_all();
    // Workers drain the queue before they leave; joining outside the lock
    // lets them take it meanwhile.
    for (std::thread& thread : threads)
      thread.join();
    std::lock_guard<std::mutex> guard(lock);
    threads.clear();
    stopping = false;
  }

  // Workers that a host forgot to stop are stopped at unload rather than
  // left to terminate the process.
  ~WorkerSet() { stopAll(); }
};

WorkerSet& workers() {
  static WorkerSet set;
  return set;
}

std::atomic<std::int64_t> failedItems{0};

} // namespace

thread_work_base::~thread_work_base() = default;

void thread_work_base::initialize(int threadCount, thread_hook start, thread_hook end) {
  WorkerSet& set = workers();
  std::lock_guard<std::mutex> guard(set.lock);
  if (!set.threads.empty() || threadCount <= 0)
    return;
  set.threads.reserve(static_cast<std::size_t>(threadCount));
  for (int i = 0; i < threadCount; ++i)
    set.threads.emplace_back(&thread_work_base::serve, start, end);
}

void thread_work_base::terminate() { workers().stopAll(); }

void thread_work_base::run(void* item) {
  WorkerSet& set = workers();
  {
    std::lock_guard<std::mutex> guard(set.lock);
    ++set.unfinished;
    // While workers are stopping they may already have seen the queue
    // empty for the last time: such an item is processed here instead.
    if (!set.threads.empty() && !set.stopping) {
      set.queue.push_back(WorkItem{this, item});
      set.wake.notify_one();
      return;
    }
  }
  struct Finish {
    WorkerSet& set;
    ~Finish() { set.finishOne(); }
  } finish{set};
  processItem(item);
}

void thread_work_base::sync() {
  WorkerSet& set = workers();
  std::unique_lock<std::mutex> guard(set.lock);
  set.idle.wait(guard, [&set] { return set.unfinished == 0; });
}

int thread_work_base::thread_count() {
  WorkerSet& set = workers();
  std::lock_guard<std::mutex> guard(set.lock);
  return static_cast<int>(set.threads.size());
}

std::int64_t thread_work_base::failed_items() { return failedItems.load(std::memory_order_relaxed); }

void thread_work_base::serve(thread_hook start, thread_hook end) {
  WorkerSet& set = workers();
  if (start != nullptr)
    start();
  for (;;) {
    WorkItem work;
    {
      std::unique_lock<std::mutex> guard(set.lock);
      set.wake.wait(guard, [&set] { return !set.queue.empty() || set.stopping; });
      if (set.queue.empty())
        break;
      work = set.queue.front();
      set.queue.pop_front();
    }
    work.owner->processItem(work.item);
    set.finishOne();
  }
  if (end != nullptr)
    end();
}

void thread_work_base::processItem(void* item) {
  try {
    process(item);
  } catch (const kema_exception&) {
    failedItems.fetch_add(1, std::memory_order_relaxed);
  }
}
