/*
 * Checks where the mutex gets its lock object, what it does when it gets none, and that it keeps
 * threads apart. The first two tests steer the kernel's allocator through KernelHeapMode; the
 * others need real threads.
 */
#include <vexobase/concurrency/VEXOMutex.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <support/KernelHeapMode.h>

namespace {

TEST(VEXOMutexTest, LockObjectComesFromTheLibraryAllocator) {
  KernelHeapMode heap;
  const auto before = kema_live_block_count();
  {
    VEXOMutex mutex;
    EXPECT_EQ(kema_live_block_count(), before + 1);
  }
  EXPECT_EQ(kema_live_block_count(), before);
}

TEST(VEXOMutexTest, WithoutALockObjectEveryOperationDoesNothing) {
  KernelHeapMode heap;
  // Set directly before the constructor, so that the one allocation that fails is the one for the
  // lock object.
  kema_fail_next_allocations(1);
  VEXOMutex mutex;
  // Acquiring twice would deadlock if a lock object existed.
  mutex.Acquire();
  mutex.Acquire();
  mutex.Release();
  VEXOMutex::LockGuard_t guard(mutex);
}

TEST(VEXOMutexConcurrency, GuardLeftByAnExceptionReleasesTheMutex) {
  VEXOMutex mutex;
  try {
    VEXOMutex::LockGuard_t guard(mutex);
    throw std::runtime_error("leave the scope");
  } catch (const std::runtime_error&) {
  }
  std::atomic<bool> entered{false};
  std::thread other([&] {
    mutex.Acquire();
    entered = true;
    mutex.Release();
  });
  // If the exception had left the mutex held, the thread would never finish and the test would
  // hang here instead of failing below.
  other.join();
  EXPECT_TRUE(entered);
}

TEST(VEXOMutexConcurrency, GuardsExcludeEachOther) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 20000;
  VEXOMutex mutex;
  long plain = 0; // unsynchronised on purpose: only the mutex protects it
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kPerThread; ++i) {
        VEXOMutex::LockGuard_t guard(mutex);
        ++plain;
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  // 4 * 20000 = 80000; two increments that overlapped would lose one and give less.
  EXPECT_EQ(plain, long{kThreads} * kPerThread);
}

} // namespace
