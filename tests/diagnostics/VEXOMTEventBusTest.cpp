#include <vexobase/diagnostics/VEXOMTEventBus.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <support/EventRecorder.h>
#include <support/PoolTestSupport.h>
#include <vexobase/common/VEXCTaskEvent.h>
#include <vexobase/concurrency/VEXOSingletonThreadPool.h>
#include <vexobase/core/VEXOClock.h>
#include <vexobase/diagnostics/VEXOMessageEvent.h>
#include <vexobase/diagnostics/VEXOWarningEvent.h>

namespace {

using Pool = VEXOSingletonThreadPool;

// The fixture hands this number to the pool through the environment. With the main thread it makes
// the 5 queues of parallel mode.
constexpr int kWorkers = 4;

const std::string kAddRefused =
    "Error : LOGIC ERROR: AddListener called during multi-threaded processing. All listener registration "
    "should occur during single-threaded execution.\n";
const std::string kRemoveRefused =
    "Error : LOGIC ERROR: RemoveListener called during multi-threaded processing. All listener registration "
    "should occur during single-threaded execution.\n";

// Sends an event whose line is exactly `text` and a line end.
void Say(const std::string& text) {
  // The event lives only as long as this call, so in parallel mode what reaches the listeners
  // later has to be a clone.
  VEXOMessageEvent event(text.c_str(), false, false);
  VEXCEventBus::Fire(event);
}

std::vector<std::string> LinesOf(const EventRecorder& recorder) {
  std::vector<std::string> lines;
  for (const auto& event : recorder.events)
    lines.push_back(event.line);
  return lines;
}

// The bus in force, a running pool of a few workers, and a recorder on the
// bus; parallel mode never outlives a test.
class VEXOMTEventBusTest : public ::testing::Test {
protected:
  void SetUp() override {
    bus_ = VEXOMTEventBus::GetEventBus();
    Pool::Initialize(true);
  }
  void TearDown() override {
    // Flushes what a test that ended early left queued, while recorder_ still exists to hear it:
    // members are destroyed only after TearDown.
    VEXOMTEventBus::SetSingleThreadedMode();
    // Repeats until the pool stops reporting itself ready, so that the next SetUp starts from a
    // stopped pool.
    while (Pool::IsReadyForUse())
      Pool::Shutdown();
  }

  // Being a member, it is constructed before SetUp starts the pool, so the worker count is in
  // place by then.
  ScopedEnv numThreads_{"TRL_NUM_THREADS", std::to_string(kWorkers).c_str()};
  ScopedEnv noThreads_{"TRL_FORCE_NO_KEMA_THREADS", nullptr};
  VEXCEventBus* bus_ = nullptr;
  EventRecorder recorder_;
};

TEST_F(VEXOMTEventBusTest, GetEventBusPutsTheOneBusInForce) {
  // The other tests depend on this queueing type being the bus that VEXCEventBus::Fire reaches.
  ASSERT_NE(dynamic_cast<VEXOMTEventBus*>(bus_), nullptr);
  EXPECT_EQ(VEXCEventBus::GetEventBus(), bus_);
  EXPECT_EQ(VEXOMTEventBus::GetEventBus(), bus_);
}

TEST_F(VEXOMTEventBusTest, SingleThreadedModeDeliversAtOnceAndListenersChange) {
  Say("one");
  EXPECT_EQ(LinesOf(recorder_), (std::vector<std::string>{"one\n"}));

  // Constructing a recorder is enough to join it to the bus: it hears "two" without any
  // AddListener call.
  EventRecorder second;
  Say("two");
  bus_->RemoveListener(&second);
  Say("three");
  EXPECT_EQ(LinesOf(second), (std::vector<std::string>{"two\n"}));
  EXPECT_EQ(recorder_.events.size(), 3u);
}

TEST_F(VEXOMTEventBusTest, SingleThreadedModeWithoutParallelModeDeliversNothing) {
  // A flush with no parallel mode before it has nothing to deliver and must leave direct delivery
  // working.
  VEXOMTEventBus::SetSingleThreadedMode();
  EXPECT_TRUE(recorder_.events.empty());
  Say("still direct");
  EXPECT_EQ(recorder_.events.size(), 1u);
}

TEST_F(VEXOMTEventBusTest, ParallelModeHoldsEventsUntilTheFlush) {
  VEXOMTEventBus::SetParallelMode();
  Say("held");
  VEXOWarningEvent::Fire("warned %d", 3);
  EXPECT_TRUE(recorder_.events.empty());
  VEXOMTEventBus::SetSingleThreadedMode();
  EXPECT_EQ(LinesOf(recorder_), (std::vector<std::string>{"held\n", "Warning : warned 3\n"}));
  EXPECT_EQ(recorder_.events[1].level, 50);

  // Back in single-threaded mode events go straight through again.
  Say("direct");
  EXPECT_EQ(recorder_.events.size(), 3u);
}

TEST_F(VEXOMTEventBusTest, FlushDeliversInTheOrderEventsWereRaisedNotByThread) {
  // Two workers take turns, so the raising order interleaves their queues;
  // the main thread's queue takes part too.
  std::atomic<int> turn{0};
  // Each task owns every second turn: "a" starts at 0 and takes turns 0 and 2, "b" starts at 1 and
  // takes 1 and 3. That forces the raising order a0, b0, a1, b1.
  auto takeTurns = [&turn](int first, const char* name) {
    return [&turn, first, name] {
      for (int round = 0; round < 2; ++round) {
        const int mine = first + 2 * round;
        // If the other task never gets its turn, the wait ends after 30 seconds and the order
        // check fails, so the test cannot hang here.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (turn.load() != mine && std::chrono::steady_clock::now() < giveUp)
          std::this_thread::yield();
        Say(std::string(name) + std::to_string(round));
        // Passes the turn only after Say has returned, so the next event is certain to be raised
        // later than this one.
        turn.fetch_add(1);
      }
    };
  };
  VEXOMTEventBus::SetParallelMode();
  Say("main before");
  // "main after" can come last only because this call returns once both tasks have finished.
  ASSERT_TRUE(RunOnSeparateWorkers({takeTurns(0, "a"), takeTurns(1, "b")}));
  Say("main after");
  EXPECT_TRUE(recorder_.events.empty());
  VEXOMTEventBus::SetSingleThreadedMode();
  EXPECT_EQ(LinesOf(recorder_),
            (std::vector<std::string>{"main before\n", "a0\n", "b0\n", "a1\n", "b1\n", "main after\n"}));
}

TEST_F(VEXOMTEventBusTest, EveryWorkerHasAQueueAndKeepsItsOrder) {
  constexpr int kEach = 500;
  std::vector<std::function<void()>> senders;
  for (int w = 0; w < kWorkers; ++w)
    senders.push_back([] {
      // Every line carries its sender, so worker 2 sends "2:0", "2:1" and so on, and the check
      // below can follow each worker separately.
      const std::string prefix = std::to_string(Pool::GetCurrentThreadID()) + ":";
      for (int i = 0; i < kEach; ++i)
        Say(prefix + std::to_string(i));
    });
  VEXOMTEventBus::SetParallelMode();
  ASSERT_TRUE(RunOnSeparateWorkers(senders));
  VEXOMTEventBus::SetSingleThreadedMode();

  ASSERT_EQ(recorder_.events.size(), static_cast<std::size_t>(kWorkers * kEach));
  std::map<int, int> next; // per worker number: the index expected next
  for (const auto& event : recorder_.events) {
    // std::stoi stops at the colon, so "2:17" gives worker 2 here and index 17 from the part after
    // the colon.
    const int worker = std::stoi(event.line);
    const int index = std::stoi(event.line.substr(event.line.find(':') + 1));
    // A worker's entry starts at 0 when it is first looked up, so a lost, repeated or swapped
    // event breaks the count for that worker.
    EXPECT_EQ(index, next[worker]++) << event.line;
  }
  EXPECT_EQ(next.size(), static_cast<std::size_t>(kWorkers));
  // Four distinct numbers with lowest 1 and highest 4 can only be 1, 2, 3 and 4.
  EXPECT_EQ(next.begin()->first, 1);
  EXPECT_EQ(next.rbegin()->first, kWorkers);
}

TEST_F(VEXOMTEventBusTest, WorkersBeyondTheQueuesOfParallelModeAreDropped) {
  // Parallel mode sized for this pool; then the pool grows under it.
  auto eachWorkerSays = [] {
    std::vector<std::function<void()>> senders(6, [] { Say(std::to_string(Pool::GetCurrentThreadID())); });
    return RunOnSeparateWorkers(senders);
  };
  VEXOMTEventBus::SetParallelMode(); // 5 queues: main and workers 1-4
  // The bus stays in parallel mode while the pool restarts, so its queues keep their old count.
  // Workers 5 and 6 of the new pool then have no queue to write to.
  Pool::Shutdown();
  numThreads_.Set("6");
  Pool::Initialize(true);
  ASSERT_TRUE(eachWorkerSays());
  VEXOMTEventBus::SetSingleThreadedMode();
  // The order between workers is not fixed, so the lines are compared without it; a multiset still
  // notices a duplicate.
  std::multiset<std::string> heard;
  for (const auto& line : LinesOf(recorder_))
    heard.insert(line);
  EXPECT_EQ(heard, (std::multiset<std::string>{"1\n", "2\n", "3\n", "4\n"}));

  // Entering parallel mode again sizes the queues for the grown pool.
  recorder_.events.clear();
  VEXOMTEventBus::SetParallelMode();
  ASSERT_TRUE(eachWorkerSays());
  VEXOMTEventBus::SetSingleThreadedMode();
  EXPECT_EQ(recorder_.events.size(), 6u);
}

TEST_F(VEXOMTEventBusTest, SecondParallelModeDiscardsWhatWasQueued) {
  VEXOMTEventBus::SetParallelMode();
  Say("discarded");
  // Puts an event on a worker's queue as well, since re-entering parallel mode has to empty more
  // than the main thread's queue.
  ASSERT_TRUE(RunOnSeparateWorkers({[] { Say("discarded too"); }}));
  VEXOMTEventBus::SetParallelMode();
  Say("kept");
  VEXOMTEventBus::SetSingleThreadedMode();
  EXPECT_EQ(LinesOf(recorder_), (std::vector<std::string>{"kept\n"}));
}

TEST_F(VEXOMTEventBusTest, TimedEventsCarryTheMomentTheyWereQueued) {
  VEXOMTEventBus::SetParallelMode();
  const long before = VEXOClock::GetTicks();
  const std::int64_t calendarBefore = VEXOClock::GetCalendarTime();
  VEXCStartTaskEvent task("TaskStart", "Reading", 50);
  VEXCEventBus::Fire(task);
  const long after = VEXOClock::GetTicks();
  // Sent as a plain message event to show that the bus stamps only timed events; its clock is
  // expected to stay 0.
  Say("untimed");
  // The flush comes at a later tick than the queueing.
  while (VEXOClock::GetTicks() <= after)
    std::this_thread::yield();
  // The loop above guarantees that this tick is greater than `after`. Without it, a stamp taken at
  // the flush could equal `after` and pass unnoticed.
  const long flushedAt = VEXOClock::GetTicks();
  VEXOMTEventBus::SetSingleThreadedMode();

  ASSERT_EQ(recorder_.events.size(), 2u);
  const RecordedEvent& timed = recorder_.events[0];
  EXPECT_TRUE(timed.timed);
  EXPECT_GE(timed.clock, before);
  EXPECT_LE(timed.clock, after);
  EXPECT_LT(timed.clock, flushedAt);
  EXPECT_GE(timed.time, calendarBefore);
  // The sender's own event is left as it was: the bus stamped its clone.
  long senderClock = -1;
  task.GetClock(senderClock);
  EXPECT_EQ(senderClock, 0);
  EXPECT_EQ(recorder_.events[1].clock, 0);
}

TEST_F(VEXOMTEventBusTest, ListenerChangesInParallelModeAreRefusedWithAnErrorAtTheFlush) {
  EventRecorder late;
  // Its construction joined it to the bus, so it is taken off first; otherwise hearing nothing
  // would not show that AddListener was refused.
  bus_->RemoveListener(&late);
  VEXOMTEventBus::SetParallelMode();
  bus_->AddListener(&late);
  // Had this removal worked, recorder_ would hear neither of the two error events expected at the
  // flush.
  bus_->RemoveListener(&recorder_);
  EXPECT_TRUE(recorder_.events.empty());
  VEXOMTEventBus::SetSingleThreadedMode();

  ASSERT_EQ(recorder_.events.size(), 2u);
  EXPECT_EQ(recorder_.events[0].name, "VEXOErrorEvent");
  EXPECT_EQ(recorder_.events[0].level, 80);
  EXPECT_EQ(recorder_.events[0].line, kAddRefused);
  EXPECT_EQ(recorder_.events[1].line, kRemoveRefused);
  EXPECT_TRUE(late.events.empty());

  // The list is as it was before parallel mode.
  Say("after");
  EXPECT_TRUE(late.events.empty());
  EXPECT_EQ(recorder_.events.size(), 3u);
}

// Sends a reply whenever it hears `trigger`, and optionally tries to join
// another listener to the bus from inside the delivery.
class ReplyingListener : public VEXCEventListener {
public:
  ReplyingListener(std::string trigger, std::string reply)
      : trigger_(std::move(trigger)), reply_(std::move(reply)) {}

  void HandleEvent(VEXCEvent& event) override {
    // The reply must differ from the trigger, or the listener would answer its own replies without
    // end.
    if (LineOf(event) != trigger_ + "\n")
      return;
    Say(reply_);
    if (joiner != nullptr)
      VEXCEventBus::GetEventBus()->AddListener(joiner);
  }

  VEXCEventListener* joiner = nullptr;

private:
  std::string trigger_;
  std::string reply_;
};

TEST_F(VEXOMTEventBusTest, EventsSentDuringTheFlushArriveInTheSameFlushAfterEarlierOnes) {
  // The reply lands on the flushing thread's queue, empty or not at the
  // time.
  struct Case {
    const char* name;
    bool fromWorker;
  };
  for (const Case& c : {Case{"main queue busy", false}, Case{"main queue empty", true}}) {
    SCOPED_TRACE(c.name);
    recorder_.events.clear();
    ReplyingListener replier("first", "reply");
    // Has to happen before SetParallelMode, because the bus refuses new listeners from then on.
    bus_->AddListener(&replier);
    VEXOMTEventBus::SetParallelMode();
    auto sendTwo = [] {
      Say("first");
      Say("second");
    };
    if (c.fromWorker)
      ASSERT_TRUE(RunOnSeparateWorkers({sendTwo}));
    else
      sendTwo();
    VEXOMTEventBus::SetSingleThreadedMode();
    bus_->RemoveListener(&replier);
    // The reply is raised while "first" is being delivered, yet "second" was queued earlier and so
    // comes before it. In the worker case the main thread's queue starts empty, so the flush has
    // to notice an event that appears there midway.
    EXPECT_EQ(LinesOf(recorder_), (std::vector<std::string>{"first\n", "second\n", "reply\n"}));
  }
}

// An event that cannot be copied: its Clone runs out of memory.
class UncopyableEvent : public VEXCEvent {
public:
  UncopyableEvent() : VEXCEvent("UncopyableEvent", VEXO_LEVEL_MESSAGE) {}
  VEXCEvent* Clone() const override { throw std::bad_alloc(); }
};

TEST_F(VEXOMTEventBusTest, AFailedCloneLeavesTheOthersInOrder) {
  // The failed clone has taken a sequence number that no queue holds.
  ReplyingListener replier("first", "reply");
  bus_->AddListener(&replier);
  VEXOMTEventBus::SetParallelMode();
  Say("first");
  UncopyableEvent uncopyable;
  EXPECT_THROW(VEXCEventBus::Fire(uncopyable), std::bad_alloc);
  ASSERT_TRUE(RunOnSeparateWorkers({[] { Say("second"); }}));
  Say("third");
  VEXOMTEventBus::SetSingleThreadedMode();
  bus_->RemoveListener(&replier);
  EXPECT_EQ(LinesOf(recorder_), (std::vector<std::string>{"first\n", "second\n", "third\n", "reply\n"}));
}

TEST_F(VEXOMTEventBusTest, ListenerJoiningFromInsideTheFlushIsRefusedWithoutDeadlock) {
  EventRecorder joiner;
  bus_->RemoveListener(&joiner);
  ReplyingListener replier("first", "reply");
  replier.joiner = &joiner;
  bus_->AddListener(&replier);
  VEXOMTEventBus::SetParallelMode();
  Say("first");
  VEXOMTEventBus::SetSingleThreadedMode();
  bus_->RemoveListener(&replier);

  // The listener replies before it tries to add the joiner, so the refusal is the last event
  // raised. It is delivered within this same flush too.
  EXPECT_EQ(LinesOf(recorder_), (std::vector<std::string>{"first\n", "reply\n", kAddRefused}));
  EXPECT_TRUE(joiner.events.empty());
}

// ThreadSanitizer subset: all workers send at once, the main thread
// flushes with a listener that replies.
class VEXOMTEventBusConcurrency : public VEXOMTEventBusTest {};

TEST_F(VEXOMTEventBusConcurrency, WorkersSendWhileParallelAndTheFlushDeliversAll) {
  // Enough events that each queue spans several blocks.
  constexpr int kEach = 700;
  constexpr int kPerWorker = 100000; // line w * kPerWorker + i
  ReplyingListener replier("7", "reply");
  bus_->AddListener(&replier);
  std::vector<std::function<void()>> senders;
  for (int w = 0; w < kWorkers; ++w)
    senders.push_back([w] {
      for (int i = 0; i < kEach; ++i)
        Say(std::to_string(w * kPerWorker + i));
    });
  for (int round = 0; round < 2; ++round) {
    recorder_.events.clear();
    VEXOMTEventBus::SetParallelMode();
    ASSERT_TRUE(RunOnSeparateWorkers(senders));
    VEXOMTEventBus::SetSingleThreadedMode();
    // Every event once, each worker's in the order it sent them, and the
    // one reply last.
    ASSERT_EQ(recorder_.events.size(), static_cast<std::size_t>(kWorkers * kEach + 1));
    EXPECT_EQ(recorder_.events.back().line, "reply\n");
    std::vector<int> next(kWorkers, 0);
    for (std::size_t n = 0; n + 1 < recorder_.events.size(); ++n) {
      const int number = std::stoi(recorder_.events[n].line);
      const int w = number / kPerWorker;
      ASSERT_EQ(number % kPerWorker, next[w]++) << "worker " << w;
    }
  }
  bus_->RemoveListener(&replier);
}

} // namespace
