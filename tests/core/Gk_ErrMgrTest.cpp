/*
 * Checks requests to abort and the raising of errors. setAbort raises a process-wide flag;
 * checkAbort takes it down and throws, whereas VEXOCallbackShared::IsAborted throws only when a
 * callback is installed and leaves the flag up. raise posts an error event, which an EventRecorder
 * picks up, and then throws. Because the flag and the callback are shared by the whole process,
 * the order of calls matters and the fixture resets both after each of its tests.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <support/EventRecorder.h>
#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/core/Gk_Exception.h>
#include <vexobase/core/VEXOCallbackShared.h>
#include <vexobase/core/VEXOException.h>

namespace {

// Every test leaves the process-wide flag and callback as it found them.
class Gk_ErrMgrTest : public ::testing::Test {
protected:
  void TearDown() override {
    VEXOCallbackShared::_abortCallback = nullptr;
    try {
      // Throws only if a test left the flag up, and clears it by doing so; the exception itself
      // has no further use.
      Gk_ErrMgr::checkAbort();
    } catch (const VEXOAbortException&) {
    }
  }
};

int callbackCalls = 0;
void countingCallback() { ++callbackCalls; }

TEST_F(Gk_ErrMgrTest, CheckAbortTakesEachRequestOnce) {
  EXPECT_NO_THROW(Gk_ErrMgr::checkAbort());
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());

  Gk_ErrMgr::setAbort();
  EXPECT_TRUE(Gk_ErrMgr::shouldAbort());
  EXPECT_THROW(Gk_ErrMgr::checkAbort(), VEXOAbortException);
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
  EXPECT_NO_THROW(Gk_ErrMgr::checkAbort());
}

TEST_F(Gk_ErrMgrTest, AssertHooksDoNothing) {
  Gk_ErrMgr::doAssert(__FILE__, __LINE__);
  Gk_ErrMgr::trap();
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
}

TEST_F(Gk_ErrMgrTest, IsAbortedWithoutCallbackNeitherThrowsNorClears) {
  EXPECT_FALSE(VEXOCallbackShared::IsAborted());
  Gk_ErrMgr::setAbort();
  // A raised flag alone is not enough: without a callback the answer stays false.
  EXPECT_FALSE(VEXOCallbackShared::IsAborted());
  EXPECT_TRUE(Gk_ErrMgr::shouldAbort());
}

TEST_F(Gk_ErrMgrTest, IsAbortedCallsTheCallbackThenThrowsAndKeepsTheFlag) {
  callbackCalls = 0;
  VEXOCallbackShared::_abortCallback = &countingCallback;
  EXPECT_FALSE(VEXOCallbackShared::IsAborted());
  // The callback runs only once an abort was requested, not at each query.
  EXPECT_EQ(callbackCalls, 0);

  Gk_ErrMgr::setAbort();
  EXPECT_THROW(VEXOCallbackShared::IsAborted(), VEXOAbortException);
  EXPECT_EQ(callbackCalls, 1);
  EXPECT_TRUE(Gk_ErrMgr::shouldAbort());
}

TEST_F(Gk_ErrMgrTest, RaisePostsOneErrorEventAndThrowsAPlainGkException) {
  EventRecorder recorder;
  bool caughtAsBase = false;
  try {
    Gk_ErrMgr::raise(Gk_IOException("Gk_IOException"));
  } catch (const Gk_IOException&) {
    // This handler has to come before the one for Gk_Exception, since the first match is taken and
    // the base type would catch both.
    ADD_FAILURE() << "raise throws a copy as Gk_Exception, not the derived type";
  } catch (const Gk_Exception& e) {
    caughtAsBase = true;
    EXPECT_TRUE(e == Gk_Marker("Gk_IOException"));
  }
  EXPECT_TRUE(caughtAsBase);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].name, "VEXOErrorEvent");
  EXPECT_EQ(recorder.events[0].level, 80);
  EXPECT_EQ(recorder.events[0].line, "Error : Gk_IOException\n");
}

TEST_F(Gk_ErrMgrTest, RaisePostsATokenHoldingPercentAsItStands) {
  EventRecorder recorder;
  EXPECT_THROW(Gk_ErrMgr::raise(Gk_Exception("100%s done %n")), Gk_Exception);
  ASSERT_EQ(recorder.events.size(), 1u);
  // The token must not be read as a format string, so %s and %n come out unchanged.
  EXPECT_EQ(recorder.events[0].line, "Error : 100%s done %n\n");
}

// Several threads pass cancellation points while one request to abort is
// made: exactly one of them takes it.
TEST(Gk_ErrMgrConcurrency, OneRequestGivesOneAbortAcrossThreads) {
  constexpr int kThreads = 4;
  std::atomic<int> aborts{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> workers;
  for (int i = 0; i < kThreads; ++i) {
    workers.emplace_back([&] {
      while (!stop.load()) {
        try {
          Gk_ErrMgr::checkAbort();
        } catch (const VEXOAbortException&) {
          aborts.fetch_add(1);
        }
      }
    });
  }
  Gk_ErrMgr::setAbort();
  // Waits until a worker has taken the request; stopping earlier could end all the workers before
  // one of them sees the flag.
  while (aborts.load() == 0) {
    std::this_thread::yield();
  }
  stop.store(true);
  // The workers use aborts and stop by reference, so they must end before these go away. Only
  // after the join is the count final.
  for (std::thread& worker : workers)
    worker.join();
  EXPECT_EQ(aborts.load(), 1);
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
}

} // namespace
