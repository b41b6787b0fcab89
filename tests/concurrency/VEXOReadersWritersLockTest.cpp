/*
 * Tests the lock in three situations: with no lock object, with two readers and a waiting writer
 * in a fixed order, and with readers and writers competing freely. Atomics steer the second case,
 * while the third relies on plain variables that only the lock protects.
 */
#include <vexobase/concurrency/VEXOReadersWritersLock.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <support/KernelHeapMode.h>

namespace {

// Waits for an exact value without a time limit, so the value must stay there until the waiter has
// seen it.
void waitFor(const std::atomic<int>& value, int expected) {
  while (value.load() != expected)
    std::this_thread::yield();
}

TEST(VEXOReadersWritersLockTest, WithoutALockObjectEveryOperationDoesNothing) {
  KernelHeapMode heap;
  kema_fail_next_allocations(1);
  VEXOReadersWritersLock lock;
  lock.AcquireWriteLock();
  lock.AcquireWriteLock();
  lock.ReleaseWriteLock();
  // With a real lock object this writer, and the reader after it on the same thread, would block
  // for good.
  VEXOReadersWritersLock::WriterGuard_t writer(lock);
  VEXOReadersWritersLock::ReaderGuard_t reader(lock);
}

TEST(VEXOReadersWritersLockConcurrency, ReadersShareAndAWriterWaitsForBoth) {
  VEXOReadersWritersLock lock;
  std::atomic<int> readersInside{0};
  std::atomic<int> release{0};
  std::atomic<bool> writerInside{false};
  // Starts as true so that only the writer can clear it; it needs no atomic because it is read
  // after the join.
  bool writerSawReaders = true;

  std::vector<std::thread> readers;
  for (int r = 0; r < 2; ++r)
    readers.emplace_back([&] {
      VEXOReadersWritersLock::ReaderGuard_t guard(lock);
      ++readersInside;
      // Both readers must be inside at once, or this never ends.
      waitFor(readersInside, 2);
      // Holding both readers here keeps the count at 2 until the main thread has seen it.
      waitFor(release, 1);
      EXPECT_FALSE(writerInside);
      // Counted down while the guard is still held, so a writer admitted correctly reads 0.
      --readersInside;
    });
  waitFor(readersInside, 2);

  std::thread writer([&] {
    VEXOReadersWritersLock::WriterGuard_t guard(lock);
    writerInside = true;
    writerSawReaders = readersInside.load() != 0;
  });
  // Give the writer every chance to get in wrongly before the readers leave.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(writerInside);
  release = 1;
  for (std::thread& reader : readers)
    reader.join();
  writer.join();
  EXPECT_TRUE(writerInside);
  EXPECT_FALSE(writerSawReaders);
}

TEST(VEXOReadersWritersLockConcurrency, WritersExcludeReadersAndEachOther) {
  VEXOReadersWritersLock lock;
  long a = 0;
  long b = 0; // a writer keeps a == b; a reader must never see them differ
  std::atomic<bool> torn{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 5000; ++i) {
        VEXOReadersWritersLock::WriterGuard_t guard(lock);
        // Between the two increments a is one ahead of b, which a reader let in too early would
        // notice.
        ++a;
        ++b;
      }
    });
  for (int t = 0; t < 2; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 5000; ++i) {
        VEXOReadersWritersLock::ReaderGuard_t guard(lock);
        if (a != b)
          torn = true;
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_FALSE(torn);
  EXPECT_EQ(a, 10000);
}

} // namespace
