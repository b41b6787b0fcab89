#include <vexobase/kernel/thread_work_base.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <vexobase/kernel/kema_error.h>

namespace {

// What each worker thread did, in order: started, processed, ended.
struct ThreadLog {
  bool started = false;
  bool ended = false;
  int itemsBeforeStart = 0;
  int itemsAfterEnd = 0;
  int items = 0;
};

std::mutex logLock;
std::vector<ThreadLog>* logs = nullptr;
thread_local ThreadLog* myLog = nullptr;

int onStart() {
  std::lock_guard<std::mutex> guard(logLock);
  logs->emplace_back();
  myLog = &logs->back();
  myLog->started = true;
  return 1;
}

int onEnd() {
  std::lock_guard<std::mutex> guard(logLock);
  if (myLog != nullptr)
    myLog->ended = true;
  return 1;
}

// Marks each item (an int slot) once per processing, and notes in the log
// whether the hooks of this thread bracket the item.
class Marker : public thread_work_base {
public:
  std::atomic<int> inlineItems{0};
  std::thread::id caller = std::this_thread::get_id();

protected:
  void process(void* item) override {
    ++*static_cast<std::atomic<int>*>(item);
    if (std::this_thread::get_id() == caller) {
      ++inlineItems;
      return;
    }
    std::lock_guard<std::mutex> guard(logLock);
    ++myLog->items;
    if (!myLog->started)
      ++myLog->itemsBeforeStart;
    if (myLog->ended)
      ++myLog->itemsAfterEnd;
  }
};

// Fails every item with a kernel error.
class Failing : public thread_work_base {
protected:
  void process(void* item) override {
    ++*static_cast<std::atomic<int>*>(item);
    sys_error(17);
  }
};

class thread_work_baseTest : public ::testing::Test {
protected:
  void SetUp() override {
    logs = &log_;
    log_.reserve(16); // hooks keep pointers into it
  }
  void TearDown() override {
    thread_work_base::terminate();
    logs = nullptr;
  }
  std::vector<ThreadLog> log_;
};

TEST_F(thread_work_baseTest, WithoutWorkersItemsAreProcessedAtOnceOnTheCaller) {
  Marker marker;
  std::atomic<int> item{0};
  EXPECT_EQ(thread_work_base::thread_count(), 0);
  marker.run(&item);
  EXPECT_EQ(item, 1);
  EXPECT_EQ(marker.inlineItems, 1);
  thread_work_base::sync();
}

TEST_F(thread_work_baseTest, KernelFailuresEndTheItemOnlyAndAreCounted) {
  Failing failing;
  std::atomic<int> item{0};
  const auto before = thread_work_base::failed_items();
  failing.run(&item);
  EXPECT_EQ(thread_work_base::failed_items(), before + 1);

  thread_work_base::initialize(2, nullptr, nullptr);
  for (int i = 0; i < 10; ++i)
    failing.run(&item);
  thread_work_base::sync();
  EXPECT_EQ(item, 11);
  EXPECT_EQ(thread_work_base::failed_items(), before + 11);
}

TEST(thread_work_baseConcurrency, HooksBracketEveryItemAndEachItemRunsOnce) {
  std::vector<ThreadLog> log;
  log.reserve(16);
  logs = &log;
  constexpr int kWorkers = 3;
  constexpr int kItems = 300;
  Marker marker;
  std::vector<std::atomic<int>> items(kItems);

  thread_work_base::initialize(kWorkers, &onStart, &onEnd);
  thread_work_base::initialize(kWorkers, &onStart, &onEnd); // already running
  EXPECT_EQ(thread_work_base::thread_count(), kWorkers);
  // Items come from several threads at once.
  std::vector<std::thread> producers;
  for (int p = 0; p < 3; ++p)
    producers.emplace_back([&, p] {
      for (int i = p; i < kItems; i += 3)
        marker.run(&items[i]);
    });
  for (std::thread& producer : producers)
    producer.join();
  thread_work_base::sync();
  for (int i = 0; i < kItems; ++i)
    ASSERT_EQ(items[i], 1) << "item " << i;

  thread_work_base::terminate();
  EXPECT_EQ(thread_work_base::thread_count(), 0);
  ASSERT_EQ(log.size(), static_cast<std::size_t>(kWorkers));
  int processed = 0;
  for (const ThreadLog& worker : log) {
    EXPECT_TRUE(worker.started);
    EXPECT_TRUE(worker.ended);
    EXPECT_EQ(worker.itemsBeforeStart, 0);
    EXPECT_EQ(worker.itemsAfterEnd, 0);
    processed += worker.items;
  }
  EXPECT_EQ(processed + marker.inlineItems, kItems);
  logs = nullptr;
}

TEST(thread_work_baseConcurrency, TerminateProcessesWhatIsStillQueued) {
  Marker marker;
  std::vector<std::atomic<int>> items(200);
  std::vector<ThreadLog> log;
  log.reserve(16);
  logs = &log;
  thread_work_base::initialize(2, &onStart, &onEnd);
  for (std::atomic<int>& item : items)
    marker.run(&item);
  thread_work_base::terminate();
  for (std::atomic<int>& item : items)
    EXPECT_EQ(item, 1);
  logs = nullptr;
}

// Counts items and lets each one wait, bounded, until `parties` items are
// inside at once: only possible when sleeping workers are woken for items
// queued while the others are busy.
class Gathering : public thread_work_base {
public:
  explicit Gathering(int parties) : parties_(parties) {}
  bool allCame = true;

protected:
  void process(void*) override {
    std::unique_lock<std::mutex> guard(lock_);
    if (++arrived_ % parties_ == 0)
      all_.notify_all();
    const int round = (arrived_ - 1) / parties_;
    if (!all_.wait_for(guard, std::chrono::seconds(30), [&] { return arrived_ >= (round + 1) * parties_; }))
      allCame = false;
  }

private:
  std::mutex lock_;
  std::condition_variable all_;
  int parties_;
  int arrived_ = 0;
};

TEST(thread_work_baseConcurrency, SleepingWorkersWakeForItemsQueuedOneAtATime) {
  constexpr int kWorkers = 4;
  Gathering gathering(kWorkers);
  thread_work_base::initialize(kWorkers, nullptr, nullptr);
  for (int round = 0; round < 3; ++round) {
    // Long enough apart that idle workers have gone to sleep.
    for (int i = 0; i < kWorkers; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      gathering.run(nullptr);
    }
    thread_work_base::sync();
  }
  thread_work_base::terminate();
  EXPECT_TRUE(gathering.allCame);
}

// Items that hold each other up: a gate waits until it is opened, a waiter
// until the signal has run (bounded, so that a broken pool fails instead of
// hanging), a signal lets the waiters go, a filler does nothing.
class Dependent : public thread_work_base {
public:
  enum Kind { kGate, kWaiter, kSignal, kFiller };
  static void* As(Kind kind) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(kind)); }

  void WaitForGates(int count) {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [&] { return gatesInside_ == count; });
  }
  void OpenGates() {
    std::lock_guard<std::mutex> guard(lock_);
    open_ = true;
    changed_.notify_all();
  }
  bool waiterTimedOut = false;

protected:
  void process(void* item) override {
    std::unique_lock<std::mutex> guard(lock_);
    switch (static_cast<Kind>(reinterpret_cast<std::intptr_t>(item))) {
    case kGate:
      ++gatesInside_;
      changed_.notify_all();
      changed_.wait(guard, [&] { return open_; });
      break;
    case kWaiter:
      if (!changed_.wait_for(guard, std::chrono::seconds(30), [&] { return signalled_; }))
        waiterTimedOut = true;
      break;
    case kSignal:
      signalled_ = true;
      changed_.notify_all();
      break;
    case kFiller:
      break;
    }
  }

private:
  std::mutex lock_;
  std::condition_variable changed_;
  int gatesInside_ = 0;
  bool open_ = false;
  bool signalled_ = false;
};

// Both workers are held while four items queue up, so the first one free
// takes the waiter and the signal together; the other, idle, must still get
// the signal while the waiter runs.
TEST(thread_work_baseConcurrency, ItemTakenWithABusyOneStillReachesAnIdleWorker) {
  Dependent items;
  thread_work_base::initialize(2, nullptr, nullptr);
  items.run(Dependent::As(Dependent::kGate));
  items.run(Dependent::As(Dependent::kGate));
  items.WaitForGates(2);
  items.run(Dependent::As(Dependent::kWaiter));
  items.run(Dependent::As(Dependent::kSignal));
  items.run(Dependent::As(Dependent::kFiller));
  items.run(Dependent::As(Dependent::kFiller));
  items.OpenGates();
  thread_work_base::sync();
  thread_work_base::terminate();
  EXPECT_FALSE(items.waiterTimedOut);
}

// Marks each item (an int slot) once per processing.
class Counter : public thread_work_base {
protected:
  void process(void* item) override { ++*static_cast<std::atomic<int>*>(item); }
};

TEST(thread_work_baseConcurrency, SyncFromSeveralThreadsWhileManyProduce) {
  constexpr int kProducers = 4;
  constexpr int kRounds = 20;
  constexpr int kItemsPerRound = 50;
  Counter counter;
  std::vector<std::atomic<int>> items(kProducers * kRounds * kItemsPerRound);
  thread_work_base::initialize(3, nullptr, nullptr);
  std::atomic<int> lateItems{0};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p)
    producers.emplace_back([&, p] {
      for (int round = 0; round < kRounds; ++round) {
        const int first = (p * kRounds + round) * kItemsPerRound;
        for (int i = 0; i < kItemsPerRound; ++i)
          counter.run(&items[first + i]);
        // Every item this thread queued is done once sync returns, whatever
        // the others keep queueing.
        thread_work_base::sync();
        for (int i = 0; i < kItemsPerRound; ++i)
          if (items[first + i].load() != 1)
            ++lateItems;
        if (round % 5 == 4)
          std::this_thread::sleep_for(std::chrono::microseconds(200)); // let workers sleep
      }
    });
  for (std::thread& producer : producers)
    producer.join();
  thread_work_base::sync();
  thread_work_base::terminate();
  EXPECT_EQ(lateItems, 0);
  for (std::size_t i = 0; i < items.size(); ++i)
    ASSERT_EQ(items[i], 1) << "item " << i;
}

} // namespace
