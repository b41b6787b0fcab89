#ifndef VEXOBASE_TESTS_SUPPORT_POOLTESTSUPPORT_H
#define VEXOBASE_TESTS_SUPPORT_POOLTESTSUPPORT_H

// Helpers for the tests that run work on the thread pool: an environment
// variable set for one scope, a rendezvous that spreads jobs over the
// workers, and a job made of a function.

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <vexobase/concurrency/VEXOSingletonThreadPool.h>
#include <vexobase/concurrency/VEXOThreadJob.h>

// Sets an environment variable (null unsets it) for one scope and puts back
// what was there.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      hadValue_ = true;
      old_ = old;
    }
    Set(value);
  }
  ~ScopedEnv() { Set(hadValue_ ? old_.c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void Set(const char* value) {
    if (value != nullptr)
      setenv(name_, value, 1);
    else
      unsetenv(name_);
  }

private:
  const char* name_;
  bool hadValue_ = false;
  std::string old_;
};

// Holds each arriving job until `parties` jobs are inside, so that with as
// many jobs as workers every worker runs exactly one of them.
class Rendezvous {
public:
  explicit Rendezvous(int parties) : parties_(parties) {}

  // False when the others did not come within half a minute, so that a
  // broken pool fails the test instead of hanging it.
  bool Arrive() {
    std::unique_lock<std::mutex> guard(lock_);
    if (++arrived_ == parties_)
      all_.notify_all();
    return all_.wait_for(guard, std::chrono::seconds(30), [this] { return arrived_ >= parties_; });
  }

private:
  std::mutex lock_;
  std::condition_variable all_;
  int parties_;
  int arrived_ = 0;
};

class FunctionJob : public VEXOThreadJob {
public:
  explicit FunctionJob(std::function<void()> body) : body_(std::move(body)) {}
  void Run(void*) override { body_(); }

private:
  std::function<void()> body_;
};

// Runs each function on a worker of its own, all at once, and waits for
// them. There must be no more functions than workers.
inline bool RunOnSeparateWorkers(const std::vector<std::function<void()>>& bodies) {
  Rendezvous rendezvous(static_cast<int>(bodies.size()));
  bool allCame = true;
  std::mutex lock;
  std::vector<FunctionJob> jobs;
  jobs.reserve(bodies.size());
  for (const auto& body : bodies)
    jobs.emplace_back([&, body] {
      const bool came = rendezvous.Arrive();
      if (!came) {
        std::lock_guard<std::mutex> guard(lock);
        allCame = false;
      }
      body();
    });
  for (FunctionJob& job : jobs)
    VEXOSingletonThreadPool::Enqueue(&job, nullptr);
  VEXOSingletonThreadPool::WaitForAllCurrentJobs();
  return allCame;
}

#endif
