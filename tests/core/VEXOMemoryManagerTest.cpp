/*
 * Tests an allocator that a static setting switches between the C runtime and the kernel heap,
 * then the class operators and the standard allocator built on it. With kernel allocation
 * selected, an 8-byte header before the block tells where the memory came from, so a block can be
 * released after the kernel has started or stopped. The manager itself reports failure as null;
 * the throwing operator new and the standard allocator turn that into VEXOAllocException. Live
 * kernel block counts taken before and after reveal leaks.
 */
#include <vexobase/core/VEXOMemoryManager.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include <vexobase/core/VEXOException.h>

#include <support/KernelHeapMode.h>

namespace {

// Meant for blocks allocated with the kernel type selected; the 8 bytes before others need not be
// a header.
std::int64_t headerOf(void* block) {
  std::int64_t header;
  std::memcpy(&header, static_cast<char*>(block) - 8, sizeof header);
  return header;
}

struct Allocated : VEXOAllocated {
  int value = 7;
};

TEST(VEXOMemoryManagerTest, StartsInCRuntimeMode) {
  EXPECT_EQ(VEXOMemoryManager::_allocType, VEXOMemoryManager::VEXO_ALLOC_C_RUNTIME);
}

TEST(VEXOMemoryManagerTest, ZeroBytesGiveDistinctUsableBlocks) {
  void* a = VEXOMemoryManager::Allocate(0);
  void* b = VEXOMemoryManager::Allocate(0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  *static_cast<char*>(a) = 'x';
  VEXOMemoryManager::Deallocate(a);
  VEXOMemoryManager::Deallocate(b);
  VEXOMemoryManager::Deallocate(nullptr);
}

TEST(VEXOMemoryManagerTest, InitializeAndSetAllocTypeSelectTheAllocator) {
  VEXOMemoryManager::Initialize(VEXOMemoryManager::VEXO_ALLOC_KERNEL);
  EXPECT_EQ(VEXOMemoryManager::_allocType, VEXOMemoryManager::VEXO_ALLOC_KERNEL);
  VEXOMemoryManager::SetAllocType(VEXOMemoryManager::VEXO_ALLOC_C_RUNTIME);
  EXPECT_EQ(VEXOMemoryManager::_allocType, VEXOMemoryManager::VEXO_ALLOC_C_RUNTIME);
  VEXOMemoryManager::Shutdown();
}

TEST(VEXOMemoryManagerTest, KernelModeTakesKernelBlocksWithTheirSizeInTheHeader) {
  KernelHeapMode heap;
  const auto before = kema_live_block_count();
  void* block = VEXOMemoryManager::Allocate(100);
  ASSERT_NE(block, nullptr);
  // The header stores the total, 100 + 8 bytes, not the requested size alone.
  EXPECT_EQ(headerOf(block), 108);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u);
  EXPECT_EQ(kema_live_block_count(), before + 1);
  VEXOMemoryManager::Deallocate(block);
  EXPECT_EQ(kema_live_block_count(), before);
  VEXOMemoryManager::Deallocate(nullptr);
}

TEST(VEXOMemoryManagerTest, BlocksFromBeforeTheKernelStartedGoBackToTheCRuntime) {
  VEXOMemoryManager::SetAllocType(VEXOMemoryManager::VEXO_ALLOC_KERNEL);
  void* early = VEXOMemoryManager::Allocate(16);
  ASSERT_NE(early, nullptr);
  // -1 marks a C runtime block: the kernel type is selected, but the kernel is not running yet.
  EXPECT_EQ(headerOf(early), -1);

  const auto before = kema_live_block_count();
  {
    KernelHeapMode heap;
    void* late = VEXOMemoryManager::Allocate(16);
    VEXOMemoryManager::Deallocate(early); // released while the kernel runs
    // Only late is a kernel block; early was routed by its header, not by the current state, and
    // left this count alone.
    EXPECT_EQ(kema_live_block_count(), before + 1);
    VEXOMemoryManager::Deallocate(late);
  }
  EXPECT_EQ(kema_live_block_count(), before);
}

TEST(VEXOMemoryManagerTest, KernelBlocksMayBeReleasedAfterTheKernelStopped) {
  KernelHeapMode heap;
  const auto before = kema_live_block_count();
  void* block = VEXOMemoryManager::Allocate(32);
  VEXOKemaKernel::StopMainThread();
  VEXOMemoryManager::Deallocate(block);
  EXPECT_EQ(kema_live_block_count(), before);
}

TEST(VEXOMemoryManagerTest, AKernelFailureIsReturnedAsNull) {
  KernelHeapMode heap;
  kema_fail_next_allocations(1);
  EXPECT_EQ(VEXOMemoryManager::Allocate(10), nullptr);
}

// Resizing keeps the leading bytes in both modes; in kernel mode the new
// block is a kernel block again, and a failure leaves the old one usable.
TEST(VEXOMemoryManagerTest, ReallocateKeepsTheLeadingBytes) {
  auto fill = [](void* block, std::size_t n) {
    // i * 7 cut to a byte differs between neighbours and repeats after 256 bytes, so a copy
    // shifted by a few bytes is noticed: i = 37 gives 259, stored as 3.
    for (std::size_t i = 0; i < n; ++i)
      static_cast<unsigned char*>(block)[i] = static_cast<unsigned char>(i * 7);
  };
  auto kept = [](void* block, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      if (static_cast<unsigned char*>(block)[i] != static_cast<unsigned char>(i * 7))
        return false;
    return true;
  };
  void* block = VEXOMemoryManager::Reallocate(nullptr, 0, 64);
  ASSERT_NE(block, nullptr);
  fill(block, 64);
  block = VEXOMemoryManager::Reallocate(block, 64, 1 << 20);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(kept(block, 64));
  block = VEXOMemoryManager::Reallocate(block, 1 << 20, 16);
  EXPECT_TRUE(kept(block, 16));
  VEXOMemoryManager::Deallocate(block);

  KernelHeapMode heap;
  const auto before = kema_live_block_count();
  block = VEXOMemoryManager::Allocate(40);
  fill(block, 40);
  block = VEXOMemoryManager::Reallocate(block, 40, 400);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(headerOf(block), 408);
  EXPECT_TRUE(kept(block, 40));
  // One block, not two: the old one has been released.
  EXPECT_EQ(kema_live_block_count(), before + 1);
  kema_fail_next_allocations(1);
  // The result is not assigned to block, since the old pointer is still needed to read and free
  // it.
  EXPECT_EQ(VEXOMemoryManager::Reallocate(block, 400, 4000), nullptr);
  EXPECT_TRUE(kept(block, 40));
  VEXOMemoryManager::Deallocate(block);
  EXPECT_EQ(kema_live_block_count(), before);
}

TEST(VEXOAllocatedTest, ObjectsAreCreatedThroughTheManager) {
  KernelHeapMode heap;
  const auto before = kema_live_block_count();
  Allocated* one = new Allocated;
  Allocated* many = new Allocated[3];
  // The array form takes one block for its three objects, so the two new expressions make two
  // blocks.
  EXPECT_EQ(kema_live_block_count(), before + 2);
  EXPECT_EQ(one->value, 7);
  EXPECT_EQ(many[2].value, 7);
  delete one;
  delete[] many;
  EXPECT_EQ(kema_live_block_count(), before);
}

TEST(VEXOAllocatedTest, FailureThrowsOrGivesNullForTheNothrowForms) {
  KernelHeapMode heap;
  kema_fail_next_allocations(1);
  EXPECT_THROW(new Allocated, VEXOAllocException);
  kema_fail_next_allocations(2);
  EXPECT_EQ(new (std::nothrow) Allocated, nullptr);
  EXPECT_EQ(new (std::nothrow) Allocated[2], nullptr);
}

TEST(VEXOAllocatedTest, PlacementNewStaysAvailable) {
  alignas(Allocated) unsigned char storage[sizeof(Allocated)];
  // A class-level operator new hides the global placement form, so this compiles only if the base
  // provides that form too.
  Allocated* placed = new (storage) Allocated;
  EXPECT_EQ(placed->value, 7);
  placed->~Allocated();
}

TEST(VEXOStdAllocatorTest, ContainersAllocateThroughTheManager) {
  KernelHeapMode heap;
  const auto before = kema_live_block_count();
  {
    std::vector<int, VEXOStdAllocator<int>> values;
    for (int i = 0; i < 100; ++i)
      values.push_back(i);
    EXPECT_EQ(values[99], 99);
    // Growth has released the smaller blocks, leaving the vector with one.
    EXPECT_EQ(kema_live_block_count(), before + 1);
    kema_fail_next_allocations(1);
    EXPECT_THROW(values.reserve(1000), VEXOAllocException);
    // reserve gets its new block before touching the elements, so the failure changes nothing.
    EXPECT_EQ(values.size(), 100u);
  }
  EXPECT_EQ(kema_live_block_count(), before);
  // Equality across element types means memory from one may be released through the other.
  EXPECT_TRUE(VEXOStdAllocator<int>() == VEXOStdAllocator<double>());
}

} // namespace
