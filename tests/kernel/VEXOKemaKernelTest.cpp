/*
 * Exercises kernel state that belongs to one thread, and a lock that works between threads. The
 * per-thread tests set something on the main thread, look at it from a worker and join the worker
 * before comparing, so plain locals can carry the results back. The last two tests run several
 * threads at once to show that the lock excludes and that the cells do not mix.
 */
#include <vexobase/kernel/VEXOKemaKernel.h>

#include <gtest/gtest.h>

#include <thread>

#include <vexobase/kernel/kema_resolution.h>
#include <vexobase/kernel/mutex_resource.h>
#include <vexobase/kernel/safe_base.h>

namespace {

TEST(VEXOKemaKernelTest, TheKernelIsStartedPerThread) {
  EXPECT_FALSE(VEXOKemaKernel::IsReadyForUse());
  VEXOKemaKernel::StartMainThread();
  EXPECT_TRUE(VEXOKemaKernel::IsReadyForUse());
  // Starts as true, so the false expected below must have been written by the worker.
  bool readyOnWorker = true;
  std::thread([&readyOnWorker] {
    readyOnWorker = VEXOKemaKernel::IsReadyForUse();
    VEXOKemaKernel::Get()->StartKernel();
    EXPECT_TRUE(VEXOKemaKernel::IsReadyForUse());
    VEXOKemaKernel::Get()->StopKernel();
    EXPECT_FALSE(VEXOKemaKernel::IsReadyForUse());
  }).join();
  EXPECT_FALSE(readyOnWorker);
  // Stopping the kernel on the worker must not undo the start made on this thread.
  EXPECT_TRUE(VEXOKemaKernel::IsReadyForUse());
  VEXOKemaKernel::StopMainThread();
  EXPECT_FALSE(VEXOKemaKernel::IsReadyForUse());
  EXPECT_EQ(VEXOKemaKernel::Get(), VEXOKemaKernel::Get());
}

TEST(kema_resolutionTest, ResolutionsArePerThreadAndSplineCallsAreCounted) {
  // Kept so that it can be put back, since the setting stays with this thread after the test.
  const double absolute = kema_get_absolute_resolution();
  kema_set_absolute_resolution(1e-5);
  kema_set_fit_resolution(2e-4);
  EXPECT_EQ(kema_get_absolute_resolution(), 1e-5);
  EXPECT_EQ(kema_get_fit_resolution(), 2e-4);
  double seen[2] = {};
  std::thread([&seen] {
    seen[0] = kema_get_absolute_resolution();
    seen[1] = kema_get_fit_resolution();
  }).join();
  // A new thread begins with the default resolutions, not with the values its creator has set.
  EXPECT_EQ(seen[0], 1e-6);
  EXPECT_EQ(seen[1], 1e-3);
  kema_set_absolute_resolution(absolute);

  // The counters may already have moved, so only the increase is compared.
  const auto bs2 = bs2_curve_init_count();
  const auto bs3 = bs3_curve_init_count();
  const auto surface = bs3_surface_init_count();
  bs2_curve_init();
  bs3_curve_init();
  bs3_curve_init();
  bs3_surface_init();
  EXPECT_EQ(bs2_curve_init_count(), bs2 + 1);
  EXPECT_EQ(bs3_curve_init_count(), bs3 + 2);
  EXPECT_EQ(bs3_surface_init_count(), surface + 1);
}

TEST(safe_baseTest, EachThreadAndEachVariableHasItsOwnCell) {
  safe_base first;
  safe_base second;
  int value = 3;
  EXPECT_EQ(*first.address(), nullptr);
  *first.address() = &value;
  // Using the cell of another variable must not move this one, because callers may hold on to the
  // address.
  void** kept = first.address();
  EXPECT_EQ(*second.address(), nullptr);
  EXPECT_EQ(first.address(), kept);
  void* onOtherThread = &value;
  std::thread([&] { onOtherThread = *first.address(); }).join();
  EXPECT_EQ(onOtherThread, nullptr);
  EXPECT_EQ(*first.address(), &value);
}

TEST(mutex_resourceConcurrency, AcquireExcludesOtherThreads) {
  mutex_resource lock(1);
  // Deliberately not atomic: without exclusion, increments could overlap and get lost, and the sum
  // would miss 3 * 10000.
  long plain = 0;
  std::thread threads[3];
  for (std::thread& thread : threads)
    thread = std::thread([&] {
      for (int i = 0; i < 10000; ++i) {
        lock.acquire();
        ++plain;
        lock.release();
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(plain, 30000);
}

TEST(safe_baseConcurrency, CellsArePrivateToTheirThread) {
  safe_base variable;
  std::thread threads[4];
  bool clean[4] = {};
  for (int t = 0; t < 4; ++t)
    threads[t] = std::thread([&, t] {
      // Lives on the stack of its thread, so the four cells hold four different addresses.
      int mine = t;
      *variable.address() = &mine;
      for (int i = 0; i < 1000; ++i)
        if (*variable.address() != &mine)
          return;
      // Reached only if all 1000 reads gave this thread's own pointer; an early return leaves the
      // entry false.
      clean[t] = true;
      *variable.address() = nullptr;
    });
  for (std::thread& thread : threads)
    thread.join();
  for (bool c : clean)
    EXPECT_TRUE(c);
}

} // namespace
