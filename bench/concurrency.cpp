// The thread pool against oneTBB's task_group on the same number of worker
// threads: the cost of one empty job, the speed-up of CPU-bound fan-out, and
// jobs that queue jobs and wait for them.
// The multi-threaded bus: warnings queued on eight pool threads and flushed,
// against the same warnings sent directly in single-threaded mode; and the
// flush alone over 1 to 15 queues, whose cost per event grows with the log
// of the queue count.
#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/common/VEXCEventListener.h>
#include <vexobase/concurrency/VEXOSingletonThreadPool.h>
#include <vexobase/concurrency/VEXOThreadJob.h>
#include <vexobase/diagnostics/VEXOMTEventBus.h>
#include <vexobase/diagnostics/VEXOWarningEvent.h>

#include <benchmark/benchmark.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Pool = VEXOSingletonThreadPool;

int processorCount() {
  const int processors = static_cast<int>(std::thread::hardware_concurrency());
  return processors > 0 ? processors : 1;
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The pool started with `threads` workers for one benchmark.
class ScopedPool {
public:
  explicit ScopedPool(int threads) {
    setenv("TRL_NUM_THREADS", std::to_string(threads).c_str(), 1);
    unsetenv("TRL_FORCE_NO_KEMA_THREADS");
    Pool::Initialize(true);
  }
  ~ScopedPool() { Pool::Shutdown(); }
  ScopedPool(const ScopedPool&) = delete;
  ScopedPool& operator=(const ScopedPool&) = delete;
};

// ---- per-job overhead -----------------------------------------------------

constexpr int kEmptyJobs = 1000000;

class EmptyJob : public VEXOThreadJob {
public:
  void Run(void*) override {}
};

void EmptyJobsVexo(benchmark::State& state) {
  const int threads = processorCount();
  ScopedPool pool(threads);
  EmptyJob job;
  for (auto _ : state) {
    for (int i = 0; i < kEmptyJobs; ++i)
      Pool::Enqueue(&job, nullptr);
    Pool::WaitForAllCurrentJobs();
  }
  state.SetItemsProcessed(state.iterations() * kEmptyJobs);
  state.counters["threads"] = threads;
}

// The same workers as the pool, plus the calling thread that spawns and
// waits, as the pool's main thread enqueues and waits.
void EmptyJobsTbb(benchmark::State& state) {
  const int threads = processorCount();
  tbb::task_arena arena(threads + 1, 1);
  for (auto _ : state) {
    arena.execute([] {
      tbb::task_group group;
      for (int i = 0; i < kEmptyJobs; ++i)
        group.run([] {});
      group.wait();
    });
  }
  state.SetItemsProcessed(state.iterations() * kEmptyJobs);
  state.counters["threads"] = threads;
}

// ---- fan-out of CPU-bound jobs ---------------------------------------------

constexpr int kFanOutJobs = 15;

std::uint64_t spin(std::uint64_t rounds) {
  std::uint64_t x = 88172645463325252ull;
  for (std::uint64_t i = 0; i < rounds; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
  }
  return x;
}

// Rounds of spin that take about 10 ms here.
std::uint64_t tenMillisecondRounds() {
  static const std::uint64_t rounds = [] {
    constexpr std::uint64_t probe = 1u << 22;
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
      const auto start = Clock::now();
      benchmark::DoNotOptimize(spin(probe));
      best = std::min(best, secondsSince(start));
    }
    return static_cast<std::uint64_t>(probe * (0.010 / best));
  }();
  return rounds;
}

// The fan-out done on one thread, one job after another: the baseline.
double serialSeconds() {
  static const double seconds = [] {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
      const auto start = Clock::now();
      for (int j = 0; j < kFanOutJobs; ++j)
        benchmark::DoNotOptimize(spin(tenMillisecondRounds()));
      best = std::min(best, secondsSince(start));
    }
    return best;
  }();
  return seconds;
}

class SpinJob : public VEXOThreadJob {
public:
  void Run(void* result) override { *static_cast<std::uint64_t*>(result) = spin(tenMillisecondRounds()); }
};

// Speed-up over one thread, and that speed-up per thread that can take a
// job (the fan-out cannot use more threads than jobs).
void reportFanOut(benchmark::State& state, int threads, double best) {
  const double speedup = serialSeconds() / best;
  state.counters["threads"] = threads;
  state.counters["speedup"] = speedup;
  state.counters["efficiency"] = speedup / std::min(threads, kFanOutJobs);
  state.SetItemsProcessed(state.iterations() * kFanOutJobs);
}

void FanOutVexo(benchmark::State& state) {
  const int threads = processorCount();
  serialSeconds();
  ScopedPool pool(threads);
  SpinJob job;
  std::vector<std::uint64_t> results(kFanOutJobs);
  double best = 1e9;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (std::uint64_t& result : results)
      Pool::Enqueue(&job, &result);
    Pool::WaitForAllCurrentJobs();
    best = std::min(best, secondsSince(start));
  }
  reportFanOut(state, threads, best);
}

void FanOutTbb(benchmark::State& state) {
  const int threads = processorCount();
  serialSeconds();
  tbb::task_arena arena(threads + 1, 1);
  std::vector<std::uint64_t> results(kFanOutJobs);
  double best = 1e9;
  for (auto _ : state) {
    const auto start = Clock::now();
    arena.execute([&results] {
      tbb::task_group group;
      for (std::uint64_t& result : results)
        group.run([&result] { result = spin(tenMillisecondRounds()); });
      group.wait();
    });
    best = std::min(best, secondsSince(start));
  }
  reportFanOut(state, threads, best);
}

// ---- jobs that wait on jobs -------------------------------------------------

// Half the workers each run a parent that queues short children and waits
// for them; the other workers, and the parents' own queue, serve the
// children. The parents wait by yielding, as a job that needs the results
// of others must: the pool has no wait inside a job.
constexpr int kChildJobs = 256;
constexpr std::uint64_t kChildRounds = 2000;

int parentCount(int threads) { return std::max(1, threads / 2); }

class ChildJob : public VEXOThreadJob {
public:
  void Run(void* left) override {
    benchmark::DoNotOptimize(spin(kChildRounds));
    static_cast<std::atomic<int>*>(left)->fetch_sub(1, std::memory_order_release);
  }
};

class ParentJob : public VEXOThreadJob {
public:
  void Run(void*) override {
    std::atomic<int> left{kChildJobs};
    for (int i = 0; i < kChildJobs; ++i)
      Pool::Enqueue(&child_, &left);
    while (left.load(std::memory_order_acquire) != 0)
      std::this_thread::yield();
  }

private:
  ChildJob child_;
};

void NestedJobsVexo(benchmark::State& state) {
  const int threads = processorCount();
  ScopedPool pool(threads);
  ParentJob parent;
  const int parents = parentCount(threads);
  for (auto _ : state) {
    for (int i = 0; i < parents; ++i)
      Pool::Enqueue(&parent, nullptr);
    Pool::WaitForAllCurrentJobs();
  }
  state.SetItemsProcessed(state.iterations() * parents * kChildJobs);
  state.counters["threads"] = threads;
}

void NestedJobsTbb(benchmark::State& state) {
  const int threads = processorCount();
  const int parents = parentCount(threads);
  tbb::task_arena arena(threads + 1, 1);
  for (auto _ : state) {
    arena.execute([parents] {
      tbb::task_group outer;
      for (int i = 0; i < parents; ++i)
        outer.run([] {
          tbb::task_group inner;
          for (int j = 0; j < kChildJobs; ++j)
            inner.run([] { benchmark::DoNotOptimize(spin(kChildRounds)); });
          inner.wait();
        });
      outer.wait();
    });
  }
  state.SetItemsProcessed(state.iterations() * parents * kChildJobs);
  state.counters["threads"] = threads;
}

// ---- multi-threaded bus -----------------------------------------------------

class CountingListener : public VEXCEventListener {
public:
  void HandleEvent(VEXCEvent&) override { ++events; }
  std::int64_t events = 0;
};

// A listener on the bus in force for one benchmark.
class ScopedListener {
public:
  ScopedListener() : bus_(VEXOMTEventBus::GetEventBus()) { bus_->AddListener(&listener); }
  ~ScopedListener() { bus_->RemoveListener(&listener); }
  ScopedListener(const ScopedListener&) = delete;
  ScopedListener& operator=(const ScopedListener&) = delete;

  CountingListener listener;

private:
  VEXCEventBus* bus_;
};

constexpr int kBusThreads = 8;
constexpr int kWarningsPerThread = 200000;

void fireWarnings(int count) {
  for (int i = 0; i < count; ++i)
    VEXOWarningEvent::Fire("warning %d", i);
}

class WarningJob : public VEXOThreadJob {
public:
  void Run(void*) override { fireWarnings(kWarningsPerThread); }
};

void BusParallelFlushVexo(benchmark::State& state) {
  ScopedPool pool(kBusThreads);
  ScopedListener counting;
  WarningJob job;
  for (auto _ : state) {
    VEXOMTEventBus::SetParallelMode();
    for (int t = 0; t < kBusThreads; ++t)
      Pool::Enqueue(&job, nullptr);
    Pool::WaitForAllCurrentJobs();
    VEXOMTEventBus::SetSingleThreadedMode();
  }
  state.SetItemsProcessed(counting.listener.events);
  state.counters["threads"] = kBusThreads;
}

void BusParallelFlushDirect(benchmark::State& state) {
  ScopedListener counting;
  for (auto _ : state)
    fireWarnings(kBusThreads * kWarningsPerThread);
  state.SetItemsProcessed(counting.listener.events);
  state.counters["threads"] = 1;
}

// Each worker queues its share of the same events, all at once so that the
// sequence interleaves the queues; only the flush is timed. The queue count
// named is that of the non-empty queues (the main thread's stays empty).
constexpr int kFlushEvents = 420000; // a multiple of 1, 3, 7 and 15

class FillJob : public VEXOThreadJob {
public:
  FillJob(int workers, VEXCEvent& event) : workers_(workers), event_(event) {}
  void Run(void*) override {
    arrived_.fetch_add(1);
    while (arrived_.load() < workers_)
      std::this_thread::yield();
    VEXCEventBus* bus = VEXCEventBus::GetEventBus();
    for (int i = kFlushEvents / workers_; i > 0; --i)
      bus->Send(event_);
  }
  void Reset() { arrived_.store(0); }

private:
  int workers_;
  VEXCEvent& event_;
  std::atomic<int> arrived_{0};
};

void BusFlush(benchmark::State& state, int workers) {
  ScopedPool pool(workers);
  ScopedListener counting;
  VEXOWarningEvent event("queued warning");
  FillJob job(workers, event);
  for (auto _ : state) {
    state.PauseTiming();
    VEXOMTEventBus::SetParallelMode();
    job.Reset();
    for (int w = 0; w < workers; ++w)
      Pool::Enqueue(&job, nullptr);
    Pool::WaitForAllCurrentJobs();
    state.ResumeTiming();
    VEXOMTEventBus::SetSingleThreadedMode();
  }
  state.SetItemsProcessed(counting.listener.events);
  state.counters["queues"] = workers;
}

} // namespace

// Wall-clock time throughout: the calling thread mostly waits for the
// workers, so its processor time says nothing about the work done.
BENCHMARK(EmptyJobsVexo)->Name("EmptyJobs/vexo")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EmptyJobsTbb)->Name("EmptyJobs/tbb")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FanOutVexo)->Name("FanOut/vexo")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FanOutTbb)->Name("FanOut/tbb")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(NestedJobsVexo)->Name("NestedJobs/vexo")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(NestedJobsTbb)->Name("NestedJobs/tbb")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BusParallelFlushVexo)->Name("BusParallelFlush/vexo")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BusParallelFlushDirect)->Name("BusParallelFlush/direct")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusFlush, q1, 1)->Name("BusFlush/queues:1/vexo")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusFlush, q3, 3)->Name("BusFlush/queues:3/vexo")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusFlush, q7, 7)->Name("BusFlush/queues:7/vexo")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusFlush, q15, 15)
    ->Name("BusFlush/queues:15/vexo")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
