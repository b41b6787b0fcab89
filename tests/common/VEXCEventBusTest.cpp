/*
 * Drives the process-wide event bus and reads the outcome from what its listeners wrote down. Most
 * tests give several listeners one shared string, so a single comparison shows who was called, for
 * which event and in what order. Events leave through the static Fire, which uses the bus in force
 * at that moment, while listeners are added and removed through bus(). The bus outlives a test, so
 * listeners are taken off again at the end or by their own destruction. The last test replaces the
 * string with atomic counters, because there several threads deliver events at once.
 */
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <support/EventRecorder.h>
#include <vexobase/common/VEXCEvent.h>
#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/common/VEXCEventListener.h>
#include <vexobase/common/VEXCTaskEvent.h>

namespace {

// Appends its tag to a shared log and runs an optional action while it
// handles an event.
class TaggedListener : public VEXCEventListener {
public:
  // The log is held by reference, so a test has to declare it before its listeners.
  TaggedListener(std::string tag, std::string& log) : tag_(std::move(tag)), log_(log) {}
  void HandleEvent(VEXCEvent& event) override {
    // The entry is written before the action runs, so whatever the action sends is logged after
    // the event that caused it.
    log_ += tag_ + ":" + event.GetEventName() + " ";
    if (action)
      action(event);
  }
  std::function<void(VEXCEvent&)> action;

private:
  std::string tag_;
  std::string& log_;
};

VEXCEventBus* bus() { return VEXCEventBus::GetEventBus(); }

// Sends an event on the bus in force, as library code does.
void send(const char* name) {
  VEXCEvent event(name, 50);
  VEXCEventBus::Fire(event);
}

TEST(VEXCEventBusTest, DeliversToListenersInRegistrationOrder) {
  std::string log;
  TaggedListener a("a", log), b("b", log), c("c", log);
  // The order b, a, c differs from both the names and the declarations, so only registration order
  // can give the expected string.
  bus()->AddListener(&b);
  bus()->AddListener(&a);
  bus()->AddListener(&c);
  send("E");
  EXPECT_EQ(log, "b:E a:E c:E ");

  bus()->RemoveListener(&a);
  log.clear();
  send("F");
  EXPECT_EQ(log, "b:F c:F ");
  bus()->RemoveListener(&b);
  bus()->RemoveListener(&c);
}

TEST(VEXCEventBusTest, DuplicateUnknownAndNullRegistrationsChangeNothing) {
  std::string log;
  TaggedListener a("a", log), b("b", log);
  bus()->AddListener(&a);
  // A second registration of the same listener would show as "a:E a:E " and would also outlast the
  // single removal further down.
  bus()->AddListener(&a);
  bus()->AddListener(nullptr);
  bus()->RemoveListener(&b);
  bus()->RemoveListener(nullptr);
  send("E");
  EXPECT_EQ(log, "a:E ");
  bus()->RemoveListener(&a);
  log.clear();
  send("F");
  EXPECT_EQ(log, "");
}

TEST(VEXCEventBusTest, StampsTimedEventsOnlyBeforeDelivery) {
  // The recorder collects from its construction on, so it has to exist before the first Fire.
  EventRecorder recorder;
  const std::int64_t before = std::time(nullptr);
  VEXCTaskEvent timed("Task", "Work", 50);
  VEXCEventBus::Fire(timed);
  VEXCEvent plain("Plain", 50);
  VEXCEventBus::Fire(plain);
  const std::int64_t after = std::time(nullptr);

  ASSERT_EQ(recorder.events.size(), 2u);
  EXPECT_TRUE(recorder.events[0].timed);
  // The stamp is in whole seconds and may fall on either side of a tick, so it is checked against
  // a range and not one value.
  EXPECT_GE(recorder.events[0].time, before);
  EXPECT_LE(recorder.events[0].time, after);
  EXPECT_GE(recorder.events[0].clock, 0);
  EXPECT_FALSE(recorder.events[1].timed);
  EXPECT_EQ(recorder.events[1].time, 0);
  EXPECT_EQ(recorder.events[1].clock, 0);
}

TEST(VEXCEventBusTest, TheLibraryClockCountsMillisecondsSinceLoad) {
  VEXCTaskEvent first("Task", "Work", 50);
  VEXCEventBus::Fire(first);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  VEXCTaskEvent second("Task", "Work", 50);
  VEXCEventBus::Fire(second);
  long a = 0, b = 0;
  first.GetClock(a);
  second.GetClock(b);
  EXPECT_GE(b - a, 30);
  // The upper bound also guards the unit: 30 ms counted in microseconds would already be 30000 and
  // fail here.
  EXPECT_LT(b - a, 30000);
}

// A bus that counts what reaches it and passes it on to the listeners.
class CountingBus : public VEXCEventBus {
public:
  void Send(VEXCEvent& event) override {
    ++sent;
    // Delivery to the listeners happens in the base class; without this call the override would
    // count events that nobody receives.
    VEXCEventBus::Send(event);
  }
  int sent = 0;
};

TEST(VEXCEventBusTest, FireReachesARegisteredBusWhichKeepsTheListeners) {
  std::string log;
  TaggedListener a("a", log);
  bus()->AddListener(&a);
  VEXCEventBus* plain = bus();
  {
    CountingBus counting;
    // The listener was added while the plain bus was in force, yet it hears E through this one:
    // changing the bus does not change the list.
    VEXCEventBus::RegisterEventBus(&counting);
    EXPECT_EQ(bus(), &counting);
    send("E");
    EXPECT_EQ(counting.sent, 1);
    EXPECT_EQ(log, "a:E ");

    // Null puts the plain bus back. F is then delivered without passing the counting bus, whose
    // count stays at 1.
    VEXCEventBus::RegisterEventBus(nullptr);
    EXPECT_EQ(bus(), plain);
    send("F");
    EXPECT_EQ(counting.sent, 1);

    // Put in force once more so that the end of the block destroys a bus still in use.
    VEXCEventBus::RegisterEventBus(&counting);
  }
  // The bus destroyed while in force gave way to the plain bus.
  EXPECT_EQ(bus(), plain);
  log.clear();
  send("G");
  EXPECT_EQ(log, "a:G ");
  bus()->RemoveListener(&a);
}

TEST(VEXCEventBusTest, ListenersMayChangeTheListAndSendFromInsideHandleEvent) {
  std::string log;
  TaggedListener a("a", log), b("b", log), c("c", log), late("late", log);
  // The listener removes itself before it sends, so "Nested" does not come back to it, and the
  // name test limits the whole change to the first event.
  a.action = [&](VEXCEvent& event) {
    if (std::string(event.GetEventName()) == "First") {
      bus()->RemoveListener(&a);
      bus()->AddListener(&late);
      send("Nested");
    }
  };
  bus()->AddListener(&a);
  bus()->AddListener(&b);
  bus()->AddListener(&c);
  send("First");
  // The nested event reaches the listeners still registered, the late one
  // included; the outer delivery goes on with b and c, not with late.
  EXPECT_EQ(log, "a:First b:Nested c:Nested late:Nested b:First c:First ");

  log.clear();
  send("Second");
  EXPECT_EQ(log, "b:Second c:Second late:Second ");
  bus()->RemoveListener(&b);
  bus()->RemoveListener(&c);
  bus()->RemoveListener(&late);
}

TEST(VEXCEventBusTest, ADestroyedListenerIsNoLongerCalled) {
  std::string log;
  TaggedListener kept("kept", log);
  bus()->AddListener(&kept);
  {
    // This listener leaves its scope without RemoveListener; its destruction alone has to end the
    // registration, or F would be delivered to a dead object.
    TaggedListener gone("gone", log);
    bus()->AddListener(&gone);
    send("E");
  }
  send("F");
  EXPECT_EQ(log, "kept:E gone:E kept:F ");
  bus()->RemoveListener(&kept);
}

TEST(VEXCEventBusTest, AListenerThatThrowsLeavesTheBusUsable) {
  std::string log;
  TaggedListener thrower("t", log), other("o", log);
  // The exception ends the delivery of E before the other listener gets it, and passes through
  // Fire with its type intact. Removing itself first keeps the thrower out of F.
  thrower.action = [&](VEXCEvent&) {
    bus()->RemoveListener(&thrower);
    throw 7;
  };
  bus()->AddListener(&thrower);
  bus()->AddListener(&other);
  EXPECT_THROW(send("E"), int);
  send("F");
  EXPECT_EQ(log, "t:E o:F ");
  bus()->RemoveListener(&other);
}

// Threads fire events on the plain bus while others add and remove
// listeners; once RemoveListener returns, the listener is not called.
TEST(VEXCEventBusConcurrency, FiringWhileListenersComeAndGo) {
  class Counter : public VEXCEventListener {
  public:
    void HandleEvent(VEXCEvent&) override {
      if (!registered.load(std::memory_order_relaxed))
        lateCalls.fetch_add(1);
      calls.fetch_add(1, std::memory_order_relaxed);
    }
    // Set before AddListener and cleared only after RemoveListener has returned, so a call that
    // finds it false came too late.
    std::atomic<bool> registered{false};
    std::atomic<int> calls{0};
    std::atomic<int> lateCalls{0};
  };

  constexpr int kSenders = 3;
  constexpr int kEvents = 2000;
  Counter steady;
  steady.registered = true;
  bus()->AddListener(&steady);

  std::atomic<bool> stop{false};
  std::atomic<int> lateCalls{0};
  std::thread churn([&] {
    while (!stop.load()) {
      Counter transient;
      transient.registered = true;
      bus()->AddListener(&transient);
      std::this_thread::yield();
      bus()->RemoveListener(&transient);
      transient.registered = false;
      std::this_thread::yield();
      // The listener dies with this iteration, so its late calls are added to the outer total
      // first; the yield before gives a late call time to happen.
      lateCalls.fetch_add(transient.lateCalls.load());
    }
  });
  std::vector<std::thread> senders;
  for (int i = 0; i < kSenders; ++i) {
    senders.emplace_back([] {
      for (int n = 0; n < kEvents; ++n)
        send("Concurrent");
    });
  }
  // The senders finish before the churn is told to stop, so listeners keep coming and going during
  // the whole firing.
  for (std::thread& sender : senders)
    sender.join();
  stop.store(true);
  churn.join();
  bus()->RemoveListener(&steady);

  // Registered throughout, the steady listener must get 3 * 2000 = 6000 calls: none lost, none
  // doubled, however the list changes around it.
  EXPECT_EQ(steady.calls.load(), kSenders * kEvents);
  EXPECT_EQ(lateCalls.load(), 0);
}

} // namespace
