/*
 * Drives the untyped, reference-counted array functions and checks their return codes, the header
 * fields and the raw bytes of the slots. Add and insert make room and raise the count, and the
 * caller writes the value afterwards. Refused arguments come back as 0 or null, while a failed
 * memory request throws VEXOAllocException. The fixture owns a one-slot int array that TearDown
 * releases; a test that frees it earlier leaves a null pointer behind, which the free accepts.
 */
#include <vexobase/core/VEXOArray.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include <vexobase/core/VEXOException.h>

#include <support/KernelHeapMode.h>

namespace {

// No bounds check: tests also read slots between count and capacity, so i only has to stay below
// the capacity.
int at(const VEXOArrayHeader* h, int i) { return static_cast<const int*>(h->data)[i]; }

// Adds the values through the untyped layer the way a typed owner does:
// count the slot, then write it.
void push(VEXOArrayHeader*& h, int value) {
  ASSERT_EQ(vexoArrayAdd(h, &value), 1);
  // The data pointer is read after the add because growth may have moved the block.
  static_cast<int*>(h->data)[h->count - 1] = value;
}

class VEXOArrayTest : public ::testing::Test {
protected:
  void TearDown() override { vexoArrayFree(h_); }
  VEXOArrayHeader* h_ = vexoArrayAllocate(1, sizeof(int));
};

TEST(VEXOArrayAllocateTest, RefusesEmptyShapesAndZeroFills) {
  EXPECT_EQ(vexoArrayAllocate(0, 8), nullptr);
  EXPECT_EQ(vexoArrayAllocate(4, 0), nullptr);
  EXPECT_EQ(vexoArrayAllocate(-1, 4), nullptr);

  VEXOArrayHeader* h = vexoArrayAllocate(5, 3);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->capacity, 5);
  EXPECT_EQ(h->count, 0);
  EXPECT_EQ(h->elementSize, 3);
  EXPECT_EQ(h->references.GetCount(), 1);
  const unsigned char zeros[15] = {};
  EXPECT_EQ(std::memcmp(h->data, zeros, sizeof zeros), 0);
  vexoArrayFree(h);
  EXPECT_EQ(h, nullptr);
}

TEST(VEXOArrayAllocateTest, NullHeaderIsAMissingArray) {
  VEXOArrayHeader* h = nullptr;
  int v = 1;
  EXPECT_EQ(vexoArrayCheck(h), 0);
  EXPECT_EQ(vexoArrayCount(h), 0);
  EXPECT_EQ(vexoArrayClear(h), 0);
  EXPECT_EQ(vexoArrayAdd(h, &v), 0);
  EXPECT_EQ(vexoArrayInsertAt(h, 0, &v), 0);
  EXPECT_EQ(vexoArraySetAt(h, 0, &v), 0);
  EXPECT_EQ(vexoArrayRemoveAt(h, 0), 0);
  EXPECT_EQ(vexoArrayAppend(h, nullptr), 0);
  EXPECT_EQ(vexoArrayRealloc(h), 0);
  EXPECT_EQ(vexoArrayReallocSize(h, 4), 0);
  EXPECT_EQ(vexoArrayCopy(h), nullptr);
  vexoArrayFree(h);
  EXPECT_EQ(h, nullptr);
}

TEST_F(VEXOArrayTest, GrowthFollowsOneAndAHalfPlusOne) {
  // A full array of capacity c grows to c * 1.5, cut to a whole number, plus 1: 1, 2, 4, 7, 11,
  // 17. Entry i is the capacity after i + 1 adds, so the fifth add, finding 4 of 4 slots used,
  // gives 7.
  const int expected[] = {1, 2, 4, 4, 7, 7, 7, 11, 11, 11, 11, 17};
  for (int i = 0; i < 12; ++i) {
    push(h_, i);
    EXPECT_EQ(h_->capacity, expected[i]) << "after " << i + 1 << " adds";
  }
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(at(h_, i), i);
  // An explicit realloc takes one step even though only 12 of 17 slots are used: 17 * 1.5 is 25.5,
  // so 25 + 1 = 26.
  EXPECT_EQ(vexoArrayRealloc(h_), 1);
  EXPECT_EQ(h_->capacity, 26);
  EXPECT_FLOAT_EQ(VEXOARRAY_SIZE_GROW_FACTOR, 1.5f);
}

TEST_F(VEXOArrayTest, GrownSlotsAreZeroAndRemovedSlotsKeepTheirBytes) {
  push(h_, 5);
  push(h_, 6); // capacity 2
  push(h_, 7); // capacity 4: slot 3 is new
  EXPECT_EQ(at(h_, 3), 0);
  EXPECT_EQ(vexoArrayRemoveAt(h_, 2), 1);
  // Slot 2 is now past the count; removing the last element lowers the count and wipes nothing.
  EXPECT_EQ(at(h_, 2), 7);
  EXPECT_EQ(vexoArrayClear(h_), 1);
  EXPECT_EQ(h_->count, 0);
  EXPECT_EQ(at(h_, 0), 5);
}

TEST_F(VEXOArrayTest, InsertShiftsUpAndGrowsOneStepEarly) {
  push(h_, 1);
  push(h_, 3); // count 2, capacity 2
  push(h_, 4); // count 3, capacity 4
  ASSERT_EQ(h_->capacity, 4);
  // count is capacity - 1: inserting at count still grows.
  ASSERT_EQ(vexoArrayInsertAt(h_, 3, nullptr), 1);
  // An add with 3 of 4 slots used would have stayed at 4; the insert steps to 4 * 1.5 + 1 = 7.
  EXPECT_EQ(h_->capacity, 7);
  EXPECT_EQ(h_->count, 4);

  ASSERT_EQ(vexoArrayInsertAt(h_, 1, nullptr), 1);
  // Slot 1 still holds the bytes of the element that moved up.
  EXPECT_EQ(at(h_, 1), 3);
  EXPECT_EQ(at(h_, 2), 3);
  EXPECT_EQ(at(h_, 3), 4);
  EXPECT_EQ(h_->count, 5);
}

TEST_F(VEXOArrayTest, InsertBeyondCountMovesNothing) {
  push(h_, 9);
  // Index 5 is past the count of 1, yet the call succeeds: the count rises by one and the capacity
  // takes one step to 2, so slot 5 still does not exist.
  ASSERT_EQ(vexoArrayInsertAt(h_, 5, nullptr), 1);
  EXPECT_EQ(h_->count, 2);
  EXPECT_EQ(h_->capacity, 2);
  EXPECT_EQ(at(h_, 0), 9);
  EXPECT_EQ(vexoArrayInsertAt(h_, -1, nullptr), 0);
}

TEST_F(VEXOArrayTest, SetAndRemoveRefuseIndicesOutsideTheCount) {
  push(h_, 1);
  push(h_, 2);
  int v = 42;
  EXPECT_EQ(vexoArraySetAt(h_, 1, &v), 1);
  EXPECT_EQ(at(h_, 1), 42);
  // An index equal to the count is refused here, although insert accepts it as the end position.
  EXPECT_EQ(vexoArraySetAt(h_, 2, &v), 0);
  EXPECT_EQ(vexoArraySetAt(h_, -1, &v), 0);
  EXPECT_EQ(vexoArrayRemoveAt(h_, 2), 0);
  EXPECT_EQ(vexoArrayRemoveAt(h_, -1), 0);
  EXPECT_EQ(vexoArrayRemoveAt(h_, 0), 1);
  EXPECT_EQ(at(h_, 0), 42);
  EXPECT_EQ(vexoArrayCount(h_), 1);
}

TEST_F(VEXOArrayTest, AppendGrowsByTheRuleAndChecksElementSizes) {
  VEXOArrayHeader* other = vexoArrayAllocate(8, sizeof(int));
  for (int i = 0; i < 8; ++i)
    push(other, 10 + i);
  push(h_, 1);
  ASSERT_EQ(vexoArrayAppend(h_, other), 1);
  // 1 -> 2 -> 4 -> 7 -> 11 to hold 9 elements.
  EXPECT_EQ(h_->capacity, 11);
  EXPECT_EQ(h_->count, 9);
  EXPECT_EQ(at(h_, 0), 1);
  EXPECT_EQ(at(h_, 8), 17);

  VEXOArrayHeader* bytes = vexoArrayAllocate(2, 1);
  EXPECT_EQ(vexoArrayAppend(h_, bytes), 0);
  EXPECT_EQ(h_->count, 9);
  EXPECT_EQ(vexoArrayAppend(h_, nullptr), 0);

  // The source is the target, so growing past 8 slots can move the bytes being read. Only the 8
  // elements present at the start may be copied; slot 15 then repeats slot 7, which is 17.
  ASSERT_EQ(vexoArrayAppend(other, other), 1);
  EXPECT_EQ(other->count, 16);
  EXPECT_EQ(at(other, 15), 17);
  vexoArrayFree(bytes);
  vexoArrayFree(other);
}

TEST_F(VEXOArrayTest, ReallocSizeKeepsContentsAndCount) {
  push(h_, 3);
  ASSERT_EQ(vexoArrayReallocSize(h_, 10), 1);
  EXPECT_EQ(h_->capacity, 10);
  EXPECT_EQ(h_->count, 1);
  EXPECT_EQ(at(h_, 0), 3);
  EXPECT_EQ(at(h_, 9), 0);
}

TEST_F(VEXOArrayTest, CopySharesAndFreeDropsOneReference) {
  VEXOArrayHeader* shared = vexoArrayCopy(h_);
  EXPECT_EQ(shared, h_);
  EXPECT_EQ(h_->references.GetCount(), 2);
  push(shared, 8);
  EXPECT_EQ(vexoArrayCount(h_), 1);

  vexoArrayFree(shared);
  EXPECT_EQ(shared, h_); // others remain: the pointer stays
  EXPECT_EQ(h_->references.GetCount(), 1);
}

TEST_F(VEXOArrayTest, OnlyTheLastFreeCallsTheCallbackBeforeReleasing) {
  struct Probe : VEXOArrayFreeCallback {
    VEXOArrayHeader* header = nullptr;
    int calls = 0;
    // -1 tells a callback that did not run from one that saw an empty array.
    int countSeen = -1;
    void Callback() override {
      ++calls;
      countSeen = header->count; // the storage is still there
    }
  } probe;
  push(h_, 1);
  probe.header = h_;
  VEXOArrayHeader* second = vexoArrayCopy(h_);
  vexoArrayFree(second, &probe);
  EXPECT_EQ(probe.calls, 0);
  EXPECT_NE(second, nullptr);
  vexoArrayFree(h_, &probe);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.countSeen, 1);
  EXPECT_EQ(h_, nullptr);
}

TEST_F(VEXOArrayTest, AllocationFailureThrowsAndLeavesTheArrayAsItWas) {
  KernelHeapMode heap;
  const auto before = kema_live_block_count();
  // A local array, because the fixture allocated h_ before kernel mode was switched on.
  VEXOArrayHeader* h = vexoArrayAllocate(1, sizeof(int));
  push(h, 4);
  void* data = h->data;
  int v = 5;
  // The single slot is used, so the add below must request memory to grow, and that request fails.
  kema_fail_next_allocations(1);
  EXPECT_THROW(vexoArrayAdd(h, &v), VEXOAllocException);
  EXPECT_EQ(h->count, 1);
  EXPECT_EQ(h->capacity, 1);
  EXPECT_EQ(h->data, data);
  EXPECT_EQ(at(h, 0), 4);
  kema_fail_next_allocations(1);
  EXPECT_THROW(vexoArrayReallocSize(h, 8), VEXOAllocException);
  EXPECT_EQ(h->capacity, 1);
  vexoArrayFree(h);

  kema_fail_next_allocations(1);
  EXPECT_THROW(vexoArrayAllocate(2, 4), VEXOAllocException);
  // Back at the starting number: the failed allocate kept neither a header nor a data block.
  EXPECT_EQ(kema_live_block_count(), before);
}

TEST(VEXOArrayConcurrency, SharedReferencesAreTakenAndDroppedOnManyThreads) {
  VEXOArrayHeader* h = vexoArrayAllocate(4, sizeof(int));
  constexpr int kThreads = 4;
  std::thread threads[kThreads];
  // The main thread keeps its own reference until after the joins, so the count cannot reach 0
  // inside the loops.
  for (std::thread& thread : threads)
    thread = std::thread([h] {
      for (int i = 0; i < 10000; ++i) {
        VEXOArrayHeader* mine = vexoArrayCopy(h);
        vexoArrayFree(mine);
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(h->references.GetCount(), 1);
  vexoArrayFree(h);
  EXPECT_EQ(h, nullptr);
}

} // namespace
