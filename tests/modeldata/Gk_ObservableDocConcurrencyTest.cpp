/*
 * Drives the registry of observables from several pool workers at once and checks that entries,
 * attachments, notifications and debug lines all come out complete. One test has each worker
 * publish, fetch and attach on shared and private paths; the other has jobs report progress to an
 * observer that the main thread attached beforehand. Workers record what they see in atomics or
 * under a lock, and the main thread compares the totals once the work is done. The fixture starts
 * the pool for each test and shuts it down afterwards.
 */
#include <vexobase/modeldata/Gk_ObservableDoc.h>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <modeldata/RecordingObservers.h>
#include <modeldata/RegistryPaths.h>
#include <support/PoolTestSupport.h>
#include <vexobase/concurrency/VEXOSingletonThreadPool.h>
#include <vexobase/modeldata/Gk_Nest.h>
#include <vexobase/modeldata/Gk_Observable.h>
#include <vexobase/stream/VEXOStringOutputStream.h>
#include <vexobase/text/Gk_ROString.h>

namespace {

using Doc = Gk_ObservableDoc;
using Pool = VEXOSingletonThreadPool;

constexpr int kWorkers = 4;

// Searches the direct children only and returns null if none has the name.
VEXORoloNode* child(const VEXORoloNode* folder, const char* name) {
  VEXODynamicArray<VEXORoloNode*> children = folder->getChildren();
  for (int i = 0; i < children.size(); ++i) {
    if (children[i]->getName() == name)
      return children[i];
  }
  return nullptr;
}

std::string path(const std::string& folder, const char* leaf, int i) {
  return folder + "/" + leaf + std::to_string(i);
}

// Jobs on the pool's workers, with the workers allowed and a few of them
// whatever the machine.
class Gk_ObservableDocConcurrency : public ::testing::Test {
protected:
  // The environment members are built before SetUp() runs and destroyed after TearDown(), so the
  // thread count is in place for the pool's whole life.
  void SetUp() override { Pool::Initialize(true); }
  void TearDown() override {
    while (Pool::IsReadyForUse())
      Pool::Shutdown();
  }

  ScopedEnv numThreads_{"TRL_NUM_THREADS", std::to_string(kWorkers).c_str()};
  ScopedEnv noThreads_{"TRL_FORCE_NO_KEMA_THREADS", nullptr};
};

// Every worker publishes the same paths, fetches them and attaches its own
// observer to each, all at once: the registry lock keeps one folder and one
// observable per name and every attachment.
TEST_F(Gk_ObservableDocConcurrency, PublishFetchAndAttachFromEveryWorker) {
  ASSERT_EQ(Pool::GetThreadCount(), kWorkers);
  constexpr int kPaths = 40;
  NotificationLog log;
  // The registry is given the addresses of these elements, so the vector must not grow once
  // attaching starts.
  std::vector<ProgressRecorder> observers(kWorkers, ProgressRecorder(log, "worker"));
  // P is for the main thread: the jobs build on what it gives.
  const std::string top = P("race");
  // Declared after the observers and so destroyed before them, while their addresses are still
  // valid. A deque adds entries without moving the existing ones.
  std::deque<DetachOnExit> detach;
  for (int i = 0; i < kPaths; ++i) {
    detach.emplace_back(path(top + "/common", "p", i).c_str());
    for (int w = 0; w < kWorkers; ++w)
      detach.emplace_back(path(top + "/own" + std::to_string(w), "p", i).c_str());
  }
  std::atomic<int> failures{0};
  std::vector<std::function<void()>> bodies;
  for (int w = 0; w < kWorkers; ++w) {
    // The worker number is captured by value because the loop variable changes; the rest is shared
    // by reference.
    bodies.push_back([&, w] {
      for (int i = 0; i < kPaths; ++i) {
        const std::string shared = path(top + "/common", "p", i);
        const std::string own = path(top + "/own" + std::to_string(w), "p", i);
        // The order counts: a path is fetched and attached to only after it was published, and the
        // first failing step skips the rest for that path.
        const bool ok =
            Doc::addObservable(shared.c_str(), Gk_Observer::Progress).getObservable() != nullptr &&
            Doc::addObservable(own.c_str(), Gk_Observer::Progress).getObservable() != nullptr &&
            Doc::fetchObservable((top + "/common").c_str(), ("p" + std::to_string(i)).c_str()).getObservable() !=
                nullptr &&
            Doc::attachObserver(shared.c_str(), &observers[w]) && Doc::attachObserver(own.c_str(), &observers[w]);
        if (!ok)
          ++failures;
      }
    });
  }
  ASSERT_TRUE(RunOnSeparateWorkers(bodies));
  EXPECT_EQ(failures.load(), 0);

  const VEXORoloNode* race = child(Gk_Nest::fetchRoot(), top.c_str());
  ASSERT_NE(race, nullptr);
  // One common folder plus one private folder per worker makes 5, however many workers raced to
  // create the common one.
  EXPECT_EQ(race->getChildren().size(), 1 + kWorkers) << "one folder per name";
  const VEXORoloNode* common = child(race, "common");
  ASSERT_NE(common, nullptr);
  VEXODynamicArray<Gk_Observable*> observables = common->getObservables();
  ASSERT_EQ(observables.size(), kPaths) << "one observable per name";
  for (int i = 0; i < kPaths; ++i) {
    const VEXOHashList<Gk_Observer*>& attached = observables[i]->getObservers();
    EXPECT_EQ(attached.GetCount(), kWorkers);
    for (ProgressRecorder& observer : observers)
      EXPECT_TRUE(attached.Contains(&observer));
  }
  // Publishing and attaching alone must not notify anyone.
  EXPECT_TRUE(log.take().empty());
}

// The host observes what jobs report. It counts what it receives from any
// thread.
class HostProgress : public Gk_ProgressObserver {
public:
  void setMax(int max) override {
    record();
    maxSum += max;
  }
  void setDone(int done) override {
    record();
    doneSum += done;
    ++dones;
  }
  void setOver(double seconds) override {
    record();
    ++overs;
    // A phase that ends on a worker is expected to report 0 seconds, so this counter should stay
    // at zero.
    if (seconds != 0.0)
      ++timedOnWorker;
  }
  void setStringInfo(const Gk_String& value) override {
    record();
    // The counters are atomic, but the set is not and needs the lock when several workers report
    // at once.
    std::lock_guard<std::mutex> guard(lock);
    infos.insert(text(value));
  }
  void notify() override { ++plain; }

  std::atomic<long> maxSum{0};
  std::atomic<long> doneSum{0};
  std::atomic<int> dones{0};
  std::atomic<int> overs{0};
  std::atomic<int> timedOnWorker{0};
  std::atomic<int> plain{0};
  std::atomic<int> onMainThread{0};
  std::mutex lock;
  std::set<std::string> infos;

private:
  void record() {
    // Thread 0 is the main thread, so this count shows whether a notification arrived there and
    // not on the reporting worker.
    if (Pool::GetCurrentThreadID() == 0)
      ++onMainThread;
  }
};

// Jobs fetch their wrapper by path and report a whole phase; the host
// observer, attached before the work starts, receives every notification,
// on the workers, and the debug lines of all threads come out whole, with
// the indentation back at none once every phase is over.
TEST_F(Gk_ObservableDocConcurrency, JobsReportProgressThroughWrappersFetchedByPath) {
  constexpr int kJobs = 16;
  constexpr int kSteps = 100;
  HostProgress host;
  const std::string top = P("jobs");
  std::deque<DetachOnExit> detach;
  for (int j = 0; j < kJobs; ++j) {
    const std::string folder = path(top, "job", j);
    Doc::addObservable((folder + "/progress").c_str(), Gk_Observer::Progress);
    detach.emplace_back((folder + "/progress").c_str());
    ASSERT_TRUE(Doc::attachObserver((folder + "/progress").c_str(), &host));
  }
  VEXOStringOutputStream debug;
  VEXOOutputStream* previous = Doc::installDebugStream(&debug);

  std::vector<FunctionJob> jobs;
  jobs.reserve(kJobs);
  for (int j = 0; j < kJobs; ++j) {
    jobs.emplace_back([j, &top] {
      const std::string folder = path(top, "job", j);
      Gk_ObsWraper progress = Doc::fetchObservable(folder.c_str(), "progress");
      progress.setMax(kSteps);
      for (int step = 1; step <= kSteps; ++step)
        progress.setDone(step);
      progress.setStringInfo(("job " + std::to_string(j)).c_str());
      progress.setOver();
    });
  }
  // The pool receives addresses, so all jobs are built before the first is queued, and the vector
  // must outlive the wait below.
  for (FunctionJob& job : jobs)
    Pool::Enqueue(&job, nullptr);
  Pool::WaitForAllCurrentJobs();
  // Written once all phases are over; as the last line without leading blanks, it shows that the
  // indentation has returned to none.
  Gk_ObsWraper(nullptr, (top + "/after").c_str()).setDone(0);
  Doc::installDebugStream(previous);

  EXPECT_EQ(host.maxSum.load(), long{kJobs} * kSteps);
  EXPECT_EQ(host.dones.load(), kJobs * kSteps);
  // Each job reports 1 to 100, which sums to 5050, so 16 jobs give 80800.
  EXPECT_EQ(host.doneSum.load(), long{kJobs} * kSteps * (kSteps + 1) / 2);
  EXPECT_EQ(host.overs.load(), kJobs);
  EXPECT_EQ(host.timedOnWorker.load(), 0) << "phases are timed on the main thread only";
  EXPECT_EQ(host.plain.load(), 0);
  EXPECT_EQ(host.onMainThread.load(), 0);
  EXPECT_EQ(host.infos.size(), static_cast<std::size_t>(kJobs));

  std::istringstream lines(debug.contents());
  int count = 0;
  std::string line;
  std::string last;
  while (std::getline(lines, line)) {
    ++count;
    // Indentation comes in steps of four blanks. An empty line would fail too, as npos leaves a
    // remainder of 3.
    EXPECT_EQ(line.find_first_not_of(' ') % 4, 0u) << line;
    EXPECT_EQ(line.compare(line.find_first_not_of(' '), top.size() + 1, top + "/"), 0) << line;
    last = line;
  }
  // Each job writes 100 step lines and one each for the maximum, the text and the end: 16 * 103,
  // plus the final line, is 1649.
  EXPECT_EQ(count, kJobs * (kSteps + 3) + 1);
  EXPECT_EQ(last, top + "/after : 0");
}

} // namespace
