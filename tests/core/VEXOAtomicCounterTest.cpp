/*
 * Checks that the 64-bit counter returns the value its own operation produced and loses no update
 * when several threads share it.
 */
#include <vexobase/core/VEXOAtomicCounter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace {

TEST(VEXOAtomicCounterTest, IncrementAndDecrementReturnTheNewCount) {
  VEXOAtomicCounter counter;
  EXPECT_EQ(counter.GetCount(), 0);
  EXPECT_EQ(counter.AtomicIncrement(), 1);
  EXPECT_EQ(counter.AtomicDecrement(), 0);
  // The count has no floor at zero.
  EXPECT_EQ(counter.AtomicDecrement(), -1);
}

TEST(VEXOAtomicCounterTest, KeepsSixtyFourBitsAndCopiesTheCount) {
  // 2^40 does not fit in 32 bits, so a narrower counter would lose it.
  const std::int64_t big = std::int64_t{1} << 40;
  VEXOAtomicCounter counter(big);
  EXPECT_EQ(counter.AtomicIncrement(), big + 1);

  VEXOAtomicCounter other;
  other = counter;
  EXPECT_EQ(other.GetCount(), big + 1);
  other.AtomicIncrement();
  EXPECT_EQ(counter.GetCount(), big + 1);
}

TEST(VEXOAtomicCounterConcurrency, ConcurrentIncrementsAreNotLost) {
  constexpr int kThreads = 2;
  constexpr int kPerThread = 1000000;
  VEXOAtomicCounter counter;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&counter] {
      for (int i = 0; i < kPerThread; ++i)
        counter.AtomicIncrement();
    });
  for (std::thread& thread : threads)
    thread.join();
  // The braces widen to 64 bits before the multiplication; 2 * 1000000 gives 2000000.
  EXPECT_EQ(counter.GetCount(), std::int64_t{kThreads} * kPerThread);
}

TEST(VEXOAtomicCounterConcurrency, ExactlyOneThreadSeesZero) {
  constexpr int kThreads = 8;
  VEXOAtomicCounter counter(kThreads);
  VEXOAtomicCounter zeroes;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      // The returned value must be tested: a separate GetCount could read 0 in several threads
      // after the last decrement.
      if (counter.AtomicDecrement() == 0)
        zeroes.AtomicIncrement();
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(zeroes.GetCount(), 1);
}

} // namespace
