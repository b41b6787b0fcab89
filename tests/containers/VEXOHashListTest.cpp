/*
 * Checks a pointer set built on a slot table, using both the default hash and equality and ones
 * supplied by the caller. Expected results come from fixed sequences or from a standard set given
 * the same operations. Slot numbers from Find are compared with a walk over the table, so an entry
 * that is stored but can't be reached shows up.
 */
#include <vexobase/containers/VEXOHashList.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>

namespace {

struct Node {
  int object;
};

// Two nodes are the same when they carry the same object; a null node
// equals nothing, not even itself.
bool sameObject(Node* const& a, Node* const& b) { return a != nullptr && b != nullptr && a->object == b->object; }

TEST(VEXOHashList, HoldsEachPointerOnce) {
  int values[20] = {};
  VEXOHashList<int*> set;
  EXPECT_EQ(set.GetSlotCount(), 17);
  for (int& v : values)
    EXPECT_TRUE(set.Insert(&v));
  for (int& v : values)
    EXPECT_FALSE(set.Insert(&v));
  EXPECT_EQ(set.GetCount(), 20);
  // Three quarters of 17 slots is 12.75, of 34 slots 25.5: twenty elements need exactly one
  // doubling.
  EXPECT_EQ(set.GetSlotCount(), 34);
  for (int& v : values)
    EXPECT_TRUE(set.Contains(&v));
  int other = 0;
  EXPECT_FALSE(set.Contains(&other));
  EXPECT_EQ(set.Find(&other), -1);

  EXPECT_TRUE(set.Remove(&values[3]));
  EXPECT_FALSE(set.Remove(&values[3]));
  EXPECT_FALSE(set.Contains(&values[3]));
  EXPECT_EQ(set.GetCount(), 19);

  int walked = 0;
  for (int slot = 0; slot < set.GetSlotCount(); ++slot) {
    if (set.IsUsed(slot)) {
      ++walked;
      EXPECT_EQ(set.Find(set.GetElement(slot)), slot);
    }
  }
  EXPECT_EQ(walked, 19);

  set.Reset();
  EXPECT_EQ(set.GetCount(), 0);
  EXPECT_EQ(set.GetSlotCount(), 17);
}

TEST(VEXOHashList, CustomEqualityComparesWhatTheElementsCarry) {
  Node a{1}, b{1}, c{2};
  // A constant hash sends every element to one home slot, leaving sameObject alone to tell them
  // apart.
  VEXOHashList<Node*> visited(
      12, [](Node* const&) { return std::uint32_t{0}; }, sameObject);
  EXPECT_TRUE(visited.Insert(&a));
  EXPECT_FALSE(visited.Insert(&b));
  EXPECT_TRUE(visited.Insert(&c));
  EXPECT_TRUE(visited.Contains(&b));
  // Since null equals nothing, Insert finds no match and adds it, yet Contains can't find it
  // afterwards.
  EXPECT_TRUE(visited.Insert(nullptr));
  EXPECT_FALSE(visited.Contains(nullptr));
  EXPECT_EQ(visited.GetCount(), 3);
}

TEST(VEXOHashList, MatchesTheStandardSetUnderCollisions) {
  std::mt19937 random(4321);
  char storage[300];
  // Five home slots for up to 300 addresses force long runs, so removals keep hitting occupied
  // neighbours.
  const auto colliding = [](char* const& p) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p) % 5);
  };
  VEXOHashList<char*> set(4, colliding);
  std::unordered_set<char*> model;
  for (int step = 0; step < 30000; ++step) {
    char* element = &storage[random() % 300];
    if (random() % 2)
      ASSERT_EQ(set.Insert(element), model.insert(element).second) << step;
    else
      ASSERT_EQ(set.Remove(element), model.erase(element) == 1) << step;
    ASSERT_EQ(set.GetCount(), static_cast<int>(model.size()));
    if (step % 500 == 0) {
      for (char& c : storage)
        ASSERT_EQ(set.Contains(&c), model.count(&c) == 1);
    }
  }
}

} // namespace
