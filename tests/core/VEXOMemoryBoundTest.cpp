/*
 * Checks the size-prefixed heap functions against their global counters. The tests compare with
 * earlier snapshots, since the counters run on for the whole process.
 */
#include <vexobase/core/VEXOMemoryBound.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

TEST(VEXOMemoryBoundTest, AllocateAndFreeKeepTheStatistics) {
  // Copies of the counters are snapshots, whichever way they are taken.
  const auto allocs = VEXOHeapAllocCounter;
  const auto deallocs = VEXOHeapDeallocCounter;
  const std::uint32_t allocated = VEXOHeapSizeAllocated;
  const std::uint32_t deallocated = VEXOHeapSizeDeallocated;
  const std::uint32_t current = VEXOHeapSizeCurrent;

  void* block = VEXOMemoryBoundAllocate(100);
  ASSERT_NE(block, nullptr);
  std::uint32_t header;
  // The 4 bytes before the block hold the requested size.
  std::memcpy(&header, static_cast<char*>(block) - 4, sizeof header);
  EXPECT_EQ(header, 100u);
  std::memset(block, 0xAB, 100);
  // Only the 100 requested bytes are counted, not the 4-byte header.
  EXPECT_EQ(VEXOHeapSizeCurrent, current + 100);
  EXPECT_GE(VEXOHeapSizeMax, current + 100);

  VEXOMemoryBoundFree(block);
  EXPECT_EQ(VEXOHeapAllocCounter, allocs + 1);
  EXPECT_EQ(VEXOHeapDeallocCounter, deallocs + 1);
  // Both totals stay raised by 100 after the free, while the current size falls back to its
  // starting value.
  EXPECT_EQ(VEXOHeapSizeAllocated, allocated + 100);
  EXPECT_EQ(VEXOHeapSizeDeallocated, deallocated + 100);
  EXPECT_EQ(VEXOHeapSizeCurrent, current);
  EXPECT_GE(VEXOHeapSizeMax, 100u);
}

TEST(VEXOMemoryBoundTest, NullIsIgnoredAndOversizedRequestsAreRefused) {
  const std::uint32_t deallocs = VEXOHeapDeallocCounter;
  VEXOMemoryBoundFree(nullptr);
  EXPECT_EQ(VEXOHeapDeallocCounter, deallocs);

  const std::uint32_t allocs = VEXOHeapAllocCounter;
  // One more than a 32-bit size can hold; it must be refused before it is cut to 0.
  const std::size_t tooLarge = std::size_t{std::numeric_limits<std::uint32_t>::max()} + 1;
  EXPECT_EQ(VEXOMemoryBoundAllocate(tooLarge), nullptr);
  EXPECT_EQ(VEXOHeapAllocCounter, allocs);
}

TEST(VEXOMemoryBoundTest, MaximumFollowsTheHighestCurrentSize) {
  void* a = VEXOMemoryBoundAllocate(1000);
  void* b = VEXOMemoryBoundAllocate(2000);
  const std::uint32_t peak = VEXOHeapSizeCurrent;
  VEXOMemoryBoundFree(a);
  VEXOMemoryBoundFree(b);
  // Not an equality, because an earlier test may have reached a higher maximum.
  EXPECT_GE(VEXOHeapSizeMax, peak);
  EXPECT_LT(VEXOHeapSizeCurrent, peak);
}

} // namespace
