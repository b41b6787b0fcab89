/*
 * Checks a hash table that maps old entity pointers to new ones, and the callback that passes
 * replacement records on to objects. The entities are made-up addresses that serve as keys and
 * values only. Fixed cases cover adding, changing, removing, growing and copying, and a long
 * random run compares the table with a std::map. The helper contents reads a whole table through
 * its iterator, so the comparisons test the iterator as well.
 */
#include <vexobase/exchange/VEXOOldToNewMapping.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

using Mapping = VEXOOldToNewMapping;

// Gives distinct non-null addresses 16 bytes apart: entity(0) is 0x10000, entity(1) is 0x10010.
// Nothing lives there, so they must not be dereferenced.
void* entity(std::uintptr_t n) { return reinterpret_cast<void*>(0x10000 + 16 * n); }

// Collects the pairs of a table. An entity that the iterator returns twice fails the test, because
// the second emplace inserts nothing.
std::map<void*, void*> contents(const Mapping& mapping) {
  std::map<void*, void*> pairs;
  Mapping::Iterator_t it = mapping.GetIterator();
  void* from = nullptr;
  void* to = nullptr;
  while (it.GetNext(from, to))
    EXPECT_TRUE(pairs.emplace(from, to).second);
  return pairs;
}

// Entities whose home slot in a table of 17 slots is the same.
std::vector<void*> colliding(int count) {
  std::vector<void*> found;
  // The 17 must equal the slot count of a default mapping, or the keys found here no longer
  // collide in it. Entity 0 is always the first match.
  const std::uint32_t home = VEXOHashPointer(entity(0)) % 17;
  for (std::uintptr_t n = 0; static_cast<int>(found.size()) < count; ++n) {
    if (VEXOHashPointer(entity(n)) % 17 == home)
      found.push_back(entity(n));
  }
  return found;
}

TEST(VEXOOldToNewMappingTest, AddKeepsThePairOfAPresentEntity) {
  Mapping mapping;
  EXPECT_TRUE(mapping.Add(entity(1), entity(2)));
  EXPECT_FALSE(mapping.Add(entity(1), entity(3)));
  void* found = nullptr;
  ASSERT_TRUE(mapping.Get(entity(1), found));
  EXPECT_EQ(found, entity(2));
  EXPECT_EQ(mapping.GetCount(), 1);
}

TEST(VEXOOldToNewMappingTest, SetChangesOnlyPresentEntities) {
  Mapping mapping;
  EXPECT_FALSE(mapping.Set(entity(1), entity(3)));
  // Preset to an unrelated entity, to show that a failed Get does not write to it.
  void* found = entity(9);
  EXPECT_FALSE(mapping.Get(entity(1), found));
  EXPECT_EQ(found, entity(9));
  mapping.Add(entity(1), entity(2));
  EXPECT_TRUE(mapping.Set(entity(1), entity(3)));
  ASSERT_TRUE(mapping.Get(entity(1), found));
  EXPECT_EQ(found, entity(3));
}

TEST(VEXOOldToNewMappingTest, GrowsOnceForTheThirteenthPair) {
  Mapping mapping;
  EXPECT_EQ(mapping.GetSlotCount(), 17);
  // Twelve pairs still fit in 17 slots; the next one doubles the table to 34.
  for (int i = 0; i < 12; ++i)
    mapping.Add(entity(i), entity(100 + i));
  EXPECT_EQ(mapping.GetSlotCount(), 17);
  mapping.Add(entity(12), entity(112));
  EXPECT_EQ(mapping.GetSlotCount(), 34);
  // A home slot depends on the slot count, so growing has to place the old pairs anew. Each must
  // still be found with its own value.
  for (int i = 0; i < 13; ++i) {
    void* found = nullptr;
    ASSERT_TRUE(mapping.Get(entity(i), found)) << i;
    EXPECT_EQ(found, entity(100 + i));
  }
}

TEST(VEXOOldToNewMappingTest, RemovalInsideACollisionRunKeepsTheRunReachable) {
  const std::vector<void*> run = colliding(4);
  Mapping mapping;
  for (void* key : run)
    mapping.Add(key, key);
  // Takes out a key from the middle of the run. The search for the later keys must not end at the
  // gap this leaves.
  EXPECT_TRUE(mapping.Remove(run[1]));
  EXPECT_FALSE(mapping.Remove(run[1]));
  for (void* key : {run[0], run[2], run[3]}) {
    void* found = nullptr;
    EXPECT_TRUE(mapping.Get(key, found));
    EXPECT_EQ(found, key);
  }
  void* found = nullptr;
  EXPECT_FALSE(mapping.Get(run[1], found));
  EXPECT_EQ(mapping.GetCount(), 3);
}

TEST(VEXOOldToNewMappingTest, ReserveEmptiesAndSizesTheTable) {
  Mapping mapping(3);
  // The slot counts expected here fit n * 4 / 3 + 1 in whole numbers: 3 gives 5, 100 gives 134 and
  // 0 gives 1.
  EXPECT_EQ(mapping.GetSlotCount(), 5);
  for (int i = 0; i < 20; ++i)
    mapping.Add(entity(i), entity(i));
  // Reserve drops the 20 pairs as well as resizing, so it has to come before the adds it is meant
  // for.
  mapping.Reserve(100);
  EXPECT_EQ(mapping.GetCount(), 0);
  EXPECT_EQ(mapping.GetSlotCount(), 134);
  EXPECT_TRUE(contents(mapping).empty());
  void* found = nullptr;
  EXPECT_FALSE(mapping.Get(entity(1), found));
  mapping.Reserve(0);
  EXPECT_EQ(mapping.GetSlotCount(), 1);
  // Even the smallest table must accept a pair.
  EXPECT_TRUE(mapping.Add(entity(1), entity(2)));
}

TEST(VEXOOldToNewMappingTest, CopiesAreIndependent) {
  Mapping mapping;
  mapping.Add(entity(1), entity(2));
  Mapping copy(mapping);
  copy.Add(entity(3), entity(4));
  copy.Set(entity(1), entity(5));
  // Both sides are changed after copying, so shared storage would show up in either comparison
  // below.
  mapping.Remove(entity(1));
  EXPECT_EQ(contents(mapping).size(), 0u);
  EXPECT_EQ(contents(copy), (std::map<void*, void*>{{entity(1), entity(5)}, {entity(3), entity(4)}}));
  Mapping assigned(1);
  assigned = copy;
  Mapping& same = assigned;
  assigned = same;
  // Empties copy and gives it 12 * 4 / 3 + 1 = 17 slots. The assigned mapping must have taken that
  // size from its source, not kept its own smaller one, and still hold its two pairs.
  copy.Reserve(12);
  EXPECT_EQ(assigned.GetSlotCount(), copy.GetSlotCount());
  EXPECT_EQ(contents(assigned).size(), 2u);
}

// Random adds, sets and removals over a small set of entities, so that runs
// form, wrap and break up, checked against a std::map model.
TEST(VEXOOldToNewMappingModelTest, AgreesWithAStdMapModel) {
  // The fixed seed repeats the same steps in every run, so a failing step number can be
  // reproduced.
  std::mt19937 random(87);
  Mapping mapping(4);
  std::map<void*, void*> model;
  for (int step = 0; step < 20000; ++step) {
    // With only 96 keys for 20000 steps, many calls meet an entity that is already present.
    void* key = entity(random() % 96);
    // The value differs at each step, so a stale pair cannot pass for the current one.
    void* value = entity(1000 + step);
    switch (random() % 4) {
    case 0:
    case 1:
      EXPECT_EQ(mapping.Add(key, value), model.emplace(key, value).second);
      break;
    case 2: {
      auto found = model.find(key);
      EXPECT_EQ(mapping.Set(key, value), found != model.end());
      if (found != model.end())
        found->second = value;
      break;
    }
    default:
      EXPECT_EQ(mapping.Remove(key), model.erase(key) == 1);
    }
    // Comparing whole tables is slow, so it is done at 21 steps, from 0 to 19940.
    if (step % 997 == 0) {
      ASSERT_EQ(contents(mapping), model) << step;
    }
  }
  EXPECT_EQ(mapping.GetCount(), static_cast<int>(model.size()));
  EXPECT_EQ(contents(mapping), model);
  // Looks up all possible keys, so absent entities are tested too.
  for (std::uintptr_t n = 0; n < 96; ++n) {
    void* found = nullptr;
    const auto expected = model.find(entity(n));
    ASSERT_EQ(mapping.Get(entity(n), found), expected != model.end()) << n;
    if (expected != model.end()) {
      EXPECT_EQ(found, expected->second);
    }
  }
}

// Records what it is told.
class Follower : public Mapping::EntityReplacementCallback_t {
public:
  void ReplaceEntity(const Mapping::ReplacementData_t& replacement) override { told.push_back(replacement); }
  void ReplaceEntities(const Mapping&) override {}
  bool RefersTo(void*) const override { return false; }
  void ReplacementsDone() override {}

  std::vector<Mapping::ReplacementData_t> told;
};

TEST(VEXOOldToNewMappingTest, ReplaceHandsEachRecordToItsObject) {
  Follower first;
  Follower second;
  VEXODynamicArray<Mapping::ReplacementData_t> records;
  records.add({&first, entity(1)});
  // A record without an object is skipped.
  records.add({nullptr, entity(2)});
  records.add({&second, entity(3)});
  records.add({&first, entity(4)});
  Follower driver;
  // The driver only hands the records out; it is not told of any, as none names it as its object.
  driver.Replace(records);
  ASSERT_EQ(first.told.size(), 2u);
  EXPECT_EQ(first.told[0].object, &first);
  EXPECT_EQ(first.told[0].data, entity(1));
  EXPECT_EQ(first.told[1].data, entity(4));
  ASSERT_EQ(second.told.size(), 1u);
  EXPECT_EQ(second.told[0].data, entity(3));
  EXPECT_TRUE(driver.told.empty());
}

} // namespace
