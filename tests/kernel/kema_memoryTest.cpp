/*
 * Checks that allocated blocks are counted until they are released, on whichever thread that
 * happens, and that failures can be requested ahead of time.
 */
#include <vexobase/kernel/kema_memory.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

TEST(kema_memoryTest, TheSystemIsStartedAtLoad) { EXPECT_TRUE(is_mmgr_system_initialized()); }

TEST(kema_memoryTest, BlocksAreCountedUntilReleased) {
  int bookkeeping = 0;
  // Other blocks may be live already, so the test compares with this count and not with zero.
  const auto before = kema_live_block_count();
  void* block = kema_allocate(64, 1, 8, "caller.cpp", 32, &bookkeeping);
  ASSERT_NE(block, nullptr);
  std::memset(block, 0, 64);
  EXPECT_EQ(kema_live_block_count(), before + 1);
  KEMA_STD_TYPE_OBJECT::operator delete[](block);
  // Releasing null must leave the count alone, or it would end below its starting value.
  KEMA_STD_TYPE_OBJECT::operator delete[](nullptr);
  EXPECT_EQ(kema_live_block_count(), before);
}

TEST(kema_memoryTest, RequestedFailuresComeFirst) {
  // Exactly two requests fail; the third succeeds, so the setting uses itself up.
  kema_fail_next_allocations(2);
  EXPECT_EQ(kema_allocate(8, 1, 8, "f", 1, nullptr), nullptr);
  EXPECT_EQ(kema_allocate(8, 1, 8, "f", 1, nullptr), nullptr);
  void* block = kema_allocate(8, 1, 8, "f", 1, nullptr);
  EXPECT_NE(block, nullptr);
  KEMA_STD_TYPE_OBJECT::operator delete[](block);
}

TEST(kema_memoryConcurrency, ABlockMayBeReleasedOnAnotherThread) {
  const auto before = kema_live_block_count();
  void* block = kema_allocate(16, 1, 8, "f", 1, nullptr);
  std::thread other([block] { KEMA_STD_TYPE_OBJECT::operator delete[](block); });
  other.join();
  EXPECT_EQ(kema_live_block_count(), before);
}

} // namespace
