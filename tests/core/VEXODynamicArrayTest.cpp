/*
 * Tests the typed array on top of shared storage: plain copies of an array refer to the same
 * elements, copy() makes separate ones, and the last owner destroys them. Tracked counts its live
 * objects in a static, so the balance check in TearDown catches a missed or doubled destruction.
 * The helpers contents and values turn an array into a vector for comparison. Failure tests switch
 * on copy errors or make the next allocation fail, then compare the contents with those from
 * before.
 */
#include <vexobase/core/VEXODynamicArray.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <vexobase/core/VEXOException.h>

#include <support/KernelHeapMode.h>

namespace {

// An element that counts its live instances and can refuse to be copied.
struct Tracked {
  static int live;
  static bool failCopies;
  int value;

  Tracked() : value(-1) { ++live; }
  Tracked(int v) : value(v) { ++live; }
  Tracked(const Tracked& other) : value(other.value) {
    // The throw comes before the increment, because an object whose constructor fails gets no
    // destructor call to balance it.
    if (failCopies)
      throw std::runtime_error("copy refused");
    ++live;
  }
  // Assignment creates no object, so live stays as it is.
  Tracked& operator=(const Tracked&) = default;
  ~Tracked() { --live; }
};
int Tracked::live = 0;
bool Tracked::failCopies = false;

class VEXODynamicArrayTest : public ::testing::Test {
protected:
  void SetUp() override { Tracked::live = 0; }
  void TearDown() override {
    Tracked::failCopies = false;
    // The test's local arrays are gone by now: a positive count is a leak, a negative one a double
    // destruction.
    EXPECT_EQ(Tracked::live, 0) << "elements leaked or destroyed twice";
  }
};

template <class T>
std::vector<T> contents(const VEXODynamicArray<T>& a) {
  return std::vector<T>(a.getArray(), a.getArray() + a.size());
}

std::vector<int> values(const VEXODynamicArray<Tracked>& a) {
  std::vector<int> result;
  for (int i = 0; i < a.size(); ++i)
    result.push_back(a[i].value);
  return result;
}

TEST_F(VEXODynamicArrayTest, ConstructionFillsCopies) {
  VEXODynamicArray<int> empty;
  EXPECT_EQ(empty.size(), 0);
  VEXODynamicArray<int> three(3, 7);
  EXPECT_EQ(contents(three), (std::vector<int>{7, 7, 7}));
  VEXODynamicArray<int> none(-2, 7);
  EXPECT_EQ(none.size(), 0);
  {
    VEXODynamicArray<Tracked> tracked(4, Tracked(2));
    EXPECT_EQ(Tracked::live, 4);
  }
}

TEST_F(VEXODynamicArrayTest, CopiesShareStorageAndDeepCopiesDoNot) {
  VEXODynamicArray<Tracked> a;
  a.add(1);
  VEXODynamicArray<Tracked> shared(a);
  shared.add(2);
  EXPECT_EQ(values(a), (std::vector<int>{1, 2}));
  EXPECT_TRUE(a == shared);
  EXPECT_EQ(a.getHash(), shared.getHash());

  VEXODynamicArray<Tracked> deep = a.copy();
  deep.add(3);
  EXPECT_EQ(values(a), (std::vector<int>{1, 2}));
  EXPECT_EQ(values(deep), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(a == deep);

  VEXODynamicArray<Tracked> assigned;
  assigned.add(9);
  assigned = a;
  const VEXODynamicArray<Tracked>& itself = assigned;
  assigned = itself;
  EXPECT_TRUE(assigned == a);
  // 2 elements are shared by a, shared and assigned, and 3 belong to deep.
  EXPECT_EQ(Tracked::live, 5); // the 9 went with assigned's old storage
}

TEST_F(VEXODynamicArrayTest, ElementsOfSharedStorageAreDestroyedOnceByTheLastOwner) {
  auto* first = new VEXODynamicArray<Tracked>();
  first->add(1);
  first->add(2);
  VEXODynamicArray<Tracked> second(*first);
  delete first;
  EXPECT_EQ(Tracked::live, 2);
  EXPECT_EQ(values(second), (std::vector<int>{1, 2}));
}

TEST_F(VEXODynamicArrayTest, InsertRemoveAndClear) {
  VEXODynamicArray<Tracked> a;
  a.add(1);
  a.add(3);
  a.insert(1, 2);
  a.insert(0, 0);
  a.insert(4, 4);
  EXPECT_EQ(values(a), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(a.removeAt(2));
  EXPECT_EQ(values(a), (std::vector<int>{0, 1, 3, 4}));
  EXPECT_EQ(Tracked::live, 4);
  a.clear();
  EXPECT_EQ(a.size(), 0);
  EXPECT_EQ(Tracked::live, 0);
}

TEST_F(VEXODynamicArrayTest, AddingAnElementOfTheArrayItselfSurvivesGrowth) {
  VEXODynamicArray<std::string> a;
  // 40 characters exceed the inline buffer of the common standard libraries, so each string owns
  // heap memory and reading a stale reference after a move would show.
  a.add(std::string(40, 'x'));
  // The argument refers into the array, so its value must be secured before growth releases the
  // old block.
  for (int i = 0; i < 10; ++i)
    a.add(a[0]);
  a.insert(0, a[a.size() - 1]);
  // Making room at 3 shifts element 5 to slot 6 while the argument still refers to the old place.
  a.insert(3, a[5]);
  ASSERT_EQ(a.size(), 13);
  for (int i = 0; i < a.size(); ++i)
    EXPECT_EQ(a[i], std::string(40, 'x'));
}

TEST_F(VEXODynamicArrayTest, AppendAddsCopiesInOrderAlsoOfItself) {
  VEXODynamicArray<Tracked> a;
  VEXODynamicArray<Tracked> b;
  a.add(1);
  for (int i = 2; i <= 4; ++i)
    b.add(i);
  a.append(b);
  EXPECT_EQ(values(a), (std::vector<int>{1, 2, 3, 4}));
  // Copying has to stop after the 4 elements present at the start, not follow the size as it
  // grows.
  a.append(a);
  EXPECT_EQ(values(a), (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
  EXPECT_EQ(values(b), (std::vector<int>{2, 3, 4}));
}

TEST_F(VEXODynamicArrayTest, ResizeAndTheFourGrowShrinkOperations) {
  VEXODynamicArray<Tracked> a;
  EXPECT_TRUE(a.resize(3));
  EXPECT_EQ(values(a), (std::vector<int>{-1, -1, -1}));
  a[0].value = 5;
  EXPECT_TRUE(a.resize(1));
  EXPECT_EQ(values(a), (std::vector<int>{5}));
  EXPECT_TRUE(a.frontGrow(2));
  EXPECT_EQ(values(a), (std::vector<int>{-1, -1, 5}));
  EXPECT_TRUE(a.frontShrink(2));
  EXPECT_TRUE(a.endGrow(1));
  EXPECT_EQ(values(a), (std::vector<int>{5, -1}));
  EXPECT_TRUE(a.endShrink(5)); // more than there are: stops when empty
  // Shrinking an array that is already empty still reports success.
  EXPECT_TRUE(a.frontShrink(1));
  EXPECT_EQ(a.size(), 0);
  EXPECT_EQ(Tracked::live, 0);
}

TEST_F(VEXODynamicArrayTest, ReverseSwapsAroundTheMiddle) {
  // Sizes 0 to 5 cover the empty array, even sizes, and odd ones whose middle element stays put.
  for (int n = 0; n <= 5; ++n) {
    VEXODynamicArray<int> a;
    std::vector<int> expected;
    for (int i = 0; i < n; ++i) {
      a.add(i);
      expected.insert(expected.begin(), i);
    }
    a.reverse();
    EXPECT_EQ(contents(a), expected) << n << " elements";
  }
}

TEST_F(VEXODynamicArrayTest, PurgeStartsOverWithoutTouchingOtherOwners) {
  VEXODynamicArray<Tracked> a;
  a.add(1);
  VEXODynamicArray<Tracked> other(a);
  a.purge();
  EXPECT_EQ(a.size(), 0);
  EXPECT_FALSE(a == other);
  EXPECT_EQ(values(other), (std::vector<int>{1}));
  a.add(2);
  EXPECT_EQ(Tracked::live, 2);
}

TEST_F(VEXODynamicArrayTest, ReserveGrowsOnlyWhenAsked) {
  VEXODynamicArray<int> a;
  a.add(4);
  EXPECT_TRUE(a.reserve(100));
  // The 99 further adds must fit the reserved block, so this address may not change.
  const int* data = a.getArray();
  for (int i = 1; i < 100; ++i)
    a.add(i);
  EXPECT_EQ(a.getArray(), data);
  EXPECT_TRUE(a.reserve(10));
  EXPECT_EQ(a[0], 4);
}

TEST_F(VEXODynamicArrayTest, FailuresLeaveTheArrayAsItWas) {
  VEXODynamicArray<Tracked> a;
  a.add(1);
  a.add(2);
  Tracked::failCopies = true;
  // Building Tracked(3) from an int works; the copy into the array is what throws.
  EXPECT_THROW(a.add(Tracked(3)), std::runtime_error);
  EXPECT_THROW(a.insert(0, Tracked(3)), std::runtime_error);
  // A filling constructor that fails releases its storage (the leak checker
  // of the sanitizer build sees it otherwise).
  EXPECT_THROW(VEXODynamicArray<Tracked>(3, Tracked(3)), std::runtime_error);
  Tracked::failCopies = false;
  EXPECT_EQ(values(a), (std::vector<int>{1, 2}));

  KernelHeapMode heap;
  VEXODynamicArray<int> b;
  b.add(1);
  // The new array has room for one element, so the second add needs memory.
  kema_fail_next_allocations(1);
  EXPECT_THROW(b.add(2), VEXOAllocException);
  EXPECT_EQ(contents(b), (std::vector<int>{1}));
  kema_fail_next_allocations(1);
  // Even an empty array allocates on construction, so this can throw.
  EXPECT_THROW(VEXODynamicArray<int>(), VEXOAllocException);
}

TEST(VEXODynamicArrayConcurrency, CopiesAreTakenAndDroppedOnManyThreads) {
  VEXODynamicArray<std::string> shared;
  shared.add("kept");
  std::vector<std::thread> threads;
  // Captured by value, so each thread starts with its own owner of the same storage.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([shared] {
      for (int i = 0; i < 5000; ++i) {
        VEXODynamicArray<std::string> mine(shared);
        VEXODynamicArray<std::string> again;
        again = mine;
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(shared.size(), 1);
  EXPECT_EQ(shared[0], "kept");
}

} // namespace
