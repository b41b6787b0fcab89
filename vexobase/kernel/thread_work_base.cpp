#include <vexobase/kernel/thread_work_base.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include <vexobase/kernel/kema_error.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

struct WorkItem {
  thread_work_base* owner;
  void* item;
};

void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

// Guards the queue. Its critical sections are a few instructions long, so a
// waiter spins instead of sleeping in the kernel: a sleeping waiter would
// cost every unlock a system call to wake it.
class QueueLock {
public:
  void lock() {
    for (int spins = 0;; ++spins) {
      if (!held_.exchange(true, std::memory_order_acquire))
        return;
      while (held_.load(std::memory_order_relaxed)) {
        if (spins < 64)
          cpuRelax();
        else
          std::this_thread::yield();
      }
    }
  }
  void unlock() { held_.store(false, std::memory_order_release); }

private:
  std::atomic<bool> held_{false};
};

// A worker takes at most this many items at once, and no more than its
// share of the queue among all workers, so that long items queued together
// still spread over the workers. What it has taken but not started stays
// open to idle workers (see Batch).
constexpr std::size_t kMaxBatch = 32;
// How long a worker that ran out of items keeps looking before it sleeps.
// Waking a sleeper is a system call on the thread that queues, so a short
// look saves one whenever items keep coming.
constexpr std::chrono::microseconds kSearchTime{50};
// More searchers than this only fight over the queue's head.
constexpr int kMaxSearchers = 2;

constexpr std::size_t kCacheLine = 64;

// The FIFO queue: a chain of fixed blocks with one lock at each end, so that
// threads that queue never wait for workers that take, and the other way
// round. The tail side writes an item, then publishes it by raising
// `pushed`; the head side reads up to `pushed` and raises `popped`. A block
// is linked before its first item is published, so the head always finds
// the next block when it needs it.
class WorkQueue {
public:
  WorkQueue() : head_(newBlock()), tail_(head_) {}
  ~WorkQueue() {
    deleteBlock(spare_.exchange(nullptr));
    while (head_ != nullptr) {
      Block* next = head_->next.load(std::memory_order_relaxed);
      deleteBlock(head_);
      head_ = next;
    }
  }
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;

  // Queues the item unless the queue is closed; false then.
  bool push(const WorkItem& item) {
    std::lock_guard<QueueLock> guard(tailLock_);
    if (!open_)
      return false;
    if (tailIndex_ == kBlockItems) {
      Block* block = spare_.exchange(nullptr);
      if (block == nullptr)
        block = newBlock();
      block->next.store(nullptr, std::memory_order_relaxed);
      tail_->next.store(block, std::memory_order_relaxed);
      tail_ = block;
      tailIndex_ = 0;
    }
    tail_->items[tailIndex_++] = item;
    // Sequentially consistent: see WorkerSet.
    pushed_.store(pushed_.load(std::memory_order_relaxed) + 1);
    return true;
  }

  // Takes up to `limit` of the oldest items, at most 1/`shares` of them.
  std::size_t pop(WorkItem* out, std::size_t limit, int shares) {
    std::lock_guard<QueueLock> guard(headLock_);
    const std::uint64_t popped = popped_.load(std::memory_order_relaxed);
    const std::size_t available = static_cast<std::size_t>(pushed_.load(std::memory_order_acquire) - popped);
    if (available == 0)
      return 0;
    const std::size_t share =
        (available + static_cast<std::size_t>(shares) - 1) / static_cast<std::size_t>(shares);
    const std::size_t count = std::min(share, limit);
    for (std::size_t i = 0; i < count; ++i) {
      if (headIndex_ == kBlockItems) {
        Block* used = head_;
        head_ = used->next.load(std::memory_order_relaxed);
        headIndex_ = 0;
        deleteBlock(spare_.exchange(used));
      }
      out[i] = head_->items[headIndex_++];
    }
    popped_.store(popped + count, std::memory_order_release);
    return count;
  }

  // Whether items wait; a hint unless the caller orders it (see WorkerSet).
  bool waiting(std::memory_order order = std::memory_order_relaxed) const {
    return pushed_.load(order) != popped_.load(order);
  }
  std::size_t size() const {
    return static_cast<std::size_t>(pushed_.load(std::memory_order_relaxed) -
                                    popped_.load(std::memory_order_relaxed));
  }

  void setOpen(bool open) {
    std::lock_guard<QueueLock> guard(tailLock_);
    open_ = open;
  }

private:
  // Items per block: 4 KiB blocks.
  static constexpr std::size_t kBlockItems = 4096 / sizeof(WorkItem) - 1;
  struct Block {
    WorkItem items[kBlockItems];
    std::atomic<Block*> next{nullptr};
  };

  static Block* newBlock() {
    void* memory = std::malloc(sizeof(Block));
    if (memory == nullptr)
      throw std::bad_alloc();
    return new (memory) Block();
  }
  static void deleteBlock(Block* block) {
    if (block == nullptr)
      return;
    block->~Block();
    std::free(block);
  }

  // The head side, then the tail side, each on its own cache line.
  alignas(kCacheLine) QueueLock headLock_;
  Block* head_;
  std::size_t headIndex_ = 0;
  std::atomic<std::uint64_t> popped_{0};

  alignas(kCacheLine) QueueLock tailLock_;
  Block* tail_;
  std::size_t tailIndex_ = 0;
  bool open_ = false;
  std::atomic<std::uint64_t> pushed_{0};

  // One emptied block kept for the tail, which saves most allocations.
  alignas(kCacheLine) std::atomic<Block*> spare_{nullptr};
};

// The items a worker has taken from the queue beyond the one it runs. It
// takes them one by one under its own lock, which nobody else wants while
// all workers are busy; an idle worker takes them under the same lock when
// the queue is empty. Without that, an item that waits for a later one
// taken into the same batch would wait forever beside idle workers.
class Batch {
public:
  // Keeps `count` items in the batch, which must be empty.
  void fill(const WorkItem* items, std::size_t count, std::atomic<long>& open) {
    std::lock_guard<QueueLock> guard(lock_);
    std::copy(items, items + count, items_);
    next_ = 0;
    end_ = count;
    open.fetch_add(static_cast<long>(count));
  }
  // The oldest kept item; false when none is left.
  bool take(WorkItem& item, std::atomic<long>& open) {
    std::lock_guard<QueueLock> guard(lock_);
    if (next_ == end_)
      return false;
    item = items_[next_++];
    open.fetch_sub(1);
    return true;
  }

private:
  QueueLock lock_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  WorkItem items_[kMaxBatch - 1];
};

// The process-wide workers and their queue.
//
// Workers are in one of three states: running items, searching (awake and
// looking for items) or sleeping. An item needs a wake-up only when nobody
// searches: a searcher finds it. When the last searcher takes items it wakes
// a sleeper to search in its place, and more while items remain, so that a
// burst of items spreads over the workers without the queueing thread
// paying for the wake-ups.
//
// Each sleep and each wake-up crosses a store with a load in the opposite
// order (sleepers then pushed and open batch items, pushed or open batch
// items then searching and sleepers), all sequentially consistent, so that
// one side always sees the other. Items kept in batches count as waiting.
struct WorkerSet {
  WorkQueue queue;
  // Set, with the queue closed, while terminate drains it.
  std::atomic<bool> stopping{false};

  // One per worker, under lifeLock; workers only exist between the
  // allocation and the release.
  Batch* batches = nullptr;
  int batchCount = 0;
  // Items kept in batches and not yet taken.
  alignas(kCacheLine) std::atomic<long> openBatchItems{0};

  bool waiting(std::memory_order order = std::memory_order_relaxed) const {
    return queue.waiting(order) || openBatchItems.load(order) > 0;
  }

  // Takes a kept item of another worker's batch, the next worker's first.
  bool steal(WorkItem& item, int thief) {
    for (int i = 1; i < batchCount; ++i)
      if (batches[(thief + i) % batchCount].take(item, openBatchItems))
        return true;
    return false;
  }

  alignas(kCacheLine) std::atomic<int> searching{0};
  std::atomic<int> sleepers{0};
  std::mutex sleepLock;
  std::condition_variable wake;
  int wakeTokens = 0; // under sleepLock: wake-ups not yet taken by a sleeper

  // Items handed to run and not yet processed, queued or running, on a
  // worker or inline: what sync waits for.
  alignas(kCacheLine) std::atomic<long> unfinished{0};
  std::atomic<int> syncWaiters{0};
  std::mutex syncLock;
  std::condition_variable idle;

  std::mutex lifeLock;
  std::vector<std::thread> threads; // under lifeLock

  void finish(long count) {
    if (unfinished.fetch_sub(count) == count && syncWaiters.load() > 0) {
      std::lock_guard<std::mutex> guard(syncLock);
      idle.notify_all();
    }
  }

  // Hands a wake-up to one sleeper, if any, which counts as searching from
  // now on so that nobody wakes a second one for the same reason.
  void wakeOne() {
    std::lock_guard<std::mutex> guard(sleepLock);
    if (sleepers.load() == 0)
      return;
    sleepers.fetch_sub(1);
    searching.fetch_add(1);
    ++wakeTokens;
    wake.notify_one();
  }

  // Looks for items for a while; false when none came (or stop was asked
  // with nothing left).
  bool search() {
    const auto deadline = std::chrono::steady_clock::now() + kSearchTime;
    for (;;) {
      for (int i = 0; i < 128; ++i) {
        if (waiting())
          return true;
        if (stopping.load(std::memory_order_relaxed))
          return false;
        cpuRelax();
      }
      if (std::chrono::steady_clock::now() >= deadline)
        return false;
    }
  }

  // Sleeps until woken or told to stop. The caller no longer searches.
  void sleep() {
    std::unique_lock<std::mutex> guard(sleepLock);
    sleepers.fetch_add(1);
    if (waiting(std::memory_order_seq_cst) || stopping.load()) {
      sleepers.fetch_sub(1);
      searching.fetch_add(1);
      return;
    }
    wake.wait(guard, [this] { return wakeTokens > 0 || stopping.load(); });
    if (wakeTokens > 0) {
      --wakeTokens; // the waker counted this worker as searching
    } else {
      sleepers.fetch_sub(1);
      searching.fetch_add(1);
    }
  }

  void stopAll() {
    std::lock_guard<std::mutex> life(lifeLock);
    if (threads.empty())
      return;
    // Closing the queue orders every item queued before it ahead of the
    // stop flag, so a worker that sees the flag and then an empty queue
    // has processed everything.
    queue.setOpen(false);
    stopping.store(true);
    {
      std::lock_guard<std::mutex> guard(sleepLock);
      wake.notify_all();
    }
    for (std::thread& thread : threads)
      thread.join();
    threads.clear();
    releaseBatches();
    wakeTokens = 0;
    sleepers.store(0);
    searching.store(0);
    stopping.store(false);
  }

  void allocateBatches(int count) {
    void* memory = std::malloc(sizeof(Batch) * static_cast<std::size_t>(count));
    if (memory == nullptr)
      throw std::bad_alloc();
    batches = static_cast<Batch*>(memory);
    for (int i = 0; i < count; ++i)
      new (batches + i) Batch();
    batchCount = count;
  }
  void releaseBatches() {
    for (int i = 0; i < batchCount; ++i)
      batches[i].~Batch();
    std::free(batches);
    batches = nullptr;
    batchCount = 0;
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
  std::lock_guard<std::mutex> life(set.lifeLock);
  if (!set.threads.empty() || threadCount <= 0)
    return;
  set.threads.reserve(static_cast<std::size_t>(threadCount));
  set.allocateBatches(threadCount);
  for (int i = 0; i < threadCount; ++i)
    set.threads.emplace_back(&thread_work_base::serve, start, end, threadCount, i);
  set.queue.setOpen(true);
}

void thread_work_base::terminate() { workers().stopAll(); }

void thread_work_base::run(void* item) {
  WorkerSet& set = workers();
  set.unfinished.fetch_add(1, std::memory_order_relaxed);
  // Without workers, or while they stop (they may already have seen the
  // queue empty for the last time), the queue is closed and the item is
  // processed here.
  if (set.queue.push(WorkItem{this, item})) {
    if (set.searching.load() == 0 && set.sleepers.load() > 0)
      set.wakeOne();
    return;
  }
  struct Finish {
    WorkerSet& set;
    ~Finish() { set.finish(1); }
  } finish{set};
  processItem(item);
}

void thread_work_base::sync() {
  WorkerSet& set = workers();
  if (set.unfinished.load() == 0)
    return;
  std::unique_lock<std::mutex> guard(set.syncLock);
  set.syncWaiters.fetch_add(1);
  set.idle.wait(guard, [&set] { return set.unfinished.load() == 0; });
  set.syncWaiters.fetch_sub(1);
}

int thread_work_base::thread_count() {
  WorkerSet& set = workers();
  std::lock_guard<std::mutex> life(set.lifeLock);
  return static_cast<int>(set.threads.size());
}

std::int64_t thread_work_base::failed_items() { return failedItems.load(std::memory_order_relaxed); }

void thread_work_base::serve(thread_hook start, thread_hook end, int workers, int index) {
  WorkerSet& set = ::workers();
  Batch& kept = set.batches[index];
  if (start != nullptr)
    start();
  set.searching.fetch_add(1);
  WorkItem batch[kMaxBatch];
  for (;;) {
    const bool stop = set.stopping.load();
    std::size_t count = set.queue.waiting() || stop ? set.queue.pop(batch, kMaxBatch, workers) : 0;
    if (count == 0 && set.openBatchItems.load(std::memory_order_relaxed) > 0 && set.steal(batch[0], index))
      count = 1;
    // Kept before this worker stops searching, so that a worker going to
    // sleep either sees them or is woken below.
    if (count > 1)
      kept.fill(batch + 1, count - 1, set.openBatchItems);
    if (count == 0) {
      if (stop)
        break;
      if (set.searching.load() > kMaxSearchers || !set.search()) {
        set.searching.fetch_sub(1);
        set.sleep();
      }
      continue;
    }
    // Leave a searcher behind, and wake helpers for what remains.
    const int stillSearching = set.searching.fetch_sub(1) - 1;
    if (set.sleepers.load() > 0) {
      const std::size_t remaining = set.queue.size();
      int wakeUps = stillSearching == 0 ? 1 : 0;
      if (remaining > static_cast<std::size_t>(stillSearching) && stillSearching < kMaxSearchers)
        wakeUps = std::max(wakeUps, static_cast<int>(std::min<std::size_t>(remaining - stillSearching, 2)));
      for (int i = 0; i < wakeUps; ++i)
        set.wakeOne();
    }
    batch[0].owner->processItem(batch[0].item);
    long processed = 1;
    if (count > 1) {
      WorkItem item;
      while (kept.take(item, set.openBatchItems)) {
        item.owner->processItem(item.item);
        ++processed;
      }
    }
    set.finish(processed);
    set.searching.fetch_add(1);
  }
  set.searching.fetch_sub(1);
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
