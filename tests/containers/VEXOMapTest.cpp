/*
 * Checks an ordered list of key and pointer pairs in which a key may occur more than once. The
 * tests fill a small map, change it through its methods and compare what is left with a literal
 * list, read front to back by forward and back to front by backward. Reading both ways shows a
 * removal that mends the order in one direction only. Only the addresses of objects matter; the
 * ints behind them are not read.
 */
#include <vexobase/containers/VEXOMap.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

int objects[4];
void* x = &objects[0];
void* y = &objects[1];
void* z = &objects[2];

using Pairs = std::vector<std::pair<long, void*>>;

Pairs forward(VEXOMap& map) {
  Pairs pairs;
  for (auto it = map.Begin(); it != map.End(); ++it)
    pairs.emplace_back(it.GetKey(), *it);
  return pairs;
}

Pairs backward(VEXOMap& map) {
  Pairs pairs;
  for (auto it = map.ReverseBegin(); it != map.ReverseEnd(); ++it)
    pairs.emplace_back(it.GetKey(), *it);
  return pairs;
}

// (1, x), (2, y), (1, z)
VEXOMap sample() {
  VEXOMap map;
  map.PushBack(1, x);
  map.Append(2, y);
  map.Push(1, z);
  return map;
}

TEST(VEXOMapTest, EmptyMapAnswersNullAndZero) {
  VEXOMap map;
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetFront(), nullptr);
  EXPECT_EQ(map.GetBack(), nullptr);
  // Zero is also a legal key, as the entry (0, y) in EndsAndTheirKeys shows, so a key of 0 does
  // not prove that the map is empty.
  EXPECT_EQ(map.GetFrontKey(), 0);
  EXPECT_EQ(map.GetBackKey(), 0);
  EXPECT_EQ(map.GetTopKey(), 0);
  EXPECT_EQ(map.GetValueByKey(1), nullptr);
  EXPECT_TRUE(map.FindByKey(1) == map.End());
  map.PopBack();
  map.PopFront();
  map.RemoveByKey(1);
  EXPECT_EQ(map.GetSize(), 0u);
}

TEST(VEXOMapTest, KeyLookupsSearchFromTheirOwnEnd) {
  VEXOMap map = sample();
  // Key 1 is on both x and z. GetValueByKey meets z first because it starts at the back, while
  // FindByKey starts at the front and meets x.
  EXPECT_EQ(map.GetValueByKey(1), z);
  auto first = map.FindByKey(1);
  ASSERT_TRUE(first != map.End());
  EXPECT_EQ(*first, x);
  EXPECT_EQ(first.GetNode(), map.Begin().GetNode());
  EXPECT_EQ(*map.Find(y), y);
  EXPECT_EQ(map.Find(y).GetKey(), 2);
  EXPECT_TRUE(map.Find(nullptr) == map.End());
  EXPECT_EQ(map.GetValueByKey(3), nullptr);

  // Takes out only the front-most entry with key 1, so x goes and z stays.
  map.RemoveByKey(1);
  EXPECT_EQ(forward(map), (Pairs{{2, y}, {1, z}}));
  EXPECT_EQ(backward(map), (Pairs{{1, z}, {2, y}}));
}

TEST(VEXOMapTest, EndsAndTheirKeys) {
  VEXOMap map = sample();
  map.PushFront(0, y);
  EXPECT_EQ(map.GetFront(), y);
  EXPECT_EQ(map.GetFrontKey(), 0);
  EXPECT_EQ(map.GetTop(), z);
  EXPECT_EQ(map.GetTopKey(), 1);
  map.Pop();
  map.PopFront();
  EXPECT_EQ(forward(map), (Pairs{{1, x}, {2, y}}));
  EXPECT_EQ(map.GetSize(), 2u);

  VEXOMap single;
  single.PushFront(5, x);
  EXPECT_EQ(single.GetBackKey(), 5);
  single.PopBack();
  EXPECT_TRUE(single.IsEmpty());
}

TEST(VEXOMapTest, RemovalsByValueAndIterator) {
  VEXOMap map = sample();
  map.Remove(z);
  EXPECT_EQ(backward(map), (Pairs{{2, y}, {1, x}}));
  map.Erase(map.FindByKey(2));
  // Erasing the end position leaves the map as it is.
  map.Erase(map.End());
  EXPECT_EQ(forward(map), (Pairs{{1, x}}));
  EXPECT_EQ(map.GetBackKey(), 1);
}

TEST(VEXOMapTest, UniqueComparesValuesNotKeys) {
  VEXOMap map;
  map.PushBack(1, x);
  map.PushBack(2, x);
  map.PushBack(3, y);
  map.PushBack(3, x);
  // Only neighbours with equal values are merged, and the first of them stays. (2, x) goes, but
  // (3, x) stays because y lies between.
  map.Unique();
  EXPECT_EQ(forward(map), (Pairs{{1, x}, {3, y}, {3, x}}));
}

TEST(VEXOMapTest, KeysAreThirtyTwoBitsForStoringAndLookingUp) {
  VEXOMap map;
  map.PushBack(-7, x);
  // The low 32 bits of 0x100000005 are 5. A lookup cuts its key in the same way, so both spellings
  // find y.
  map.PushBack(0x100000005L, y);
  EXPECT_EQ(map.GetFrontKey(), -7);
  EXPECT_EQ(map.GetBackKey(), 5);
  EXPECT_EQ(map.GetValueByKey(5), y);
  EXPECT_EQ(map.GetValueByKey(0x100000005L), y);
}

TEST(VEXOMapTest, CopiesAndRangeLoops) {
  VEXOMap map = sample();
  VEXOMap copy;
  copy = map;
  map.Clear();
  EXPECT_TRUE(map.IsEmpty());
  std::vector<void*> values;
  for (void* value : copy)
    values.push_back(value);
  EXPECT_EQ(values, (std::vector<void*>{x, y, z}));
  const VEXOMap& view = copy;
  EXPECT_EQ(view.Begin().GetKey(), 1);
}

} // namespace
