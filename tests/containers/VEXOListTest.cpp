/*
 * Checks a doubly linked list of untyped pointers, mainly by reading its contents in both
 * directions after each change. The helpers build a list from given values and copy it out through
 * the forward or the reverse iterators, so a link mended on one side only makes the two results
 * disagree. Other tests cover calls on an empty list, node ownership, copying and iterator
 * conversions.
 */
#include <vexobase/containers/VEXOList.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Only the addresses matter: they serve as distinct values to store, and the integers are never
// read.
int objects[8];
void* a = &objects[0];
void* b = &objects[1];
void* c = &objects[2];
void* d = &objects[3];

std::vector<void*> forward(const VEXOList& list) {
  std::vector<void*> values;
  for (void* value : list)
    values.push_back(value);
  return values;
}

// Reaches the elements through the reverse iterators, which exposes a stale back link that a
// forward walk would miss.
std::vector<void*> backward(VEXOList& list) {
  std::vector<void*> values;
  for (auto it = list.ReverseBegin(); it != list.ReverseEnd(); ++it)
    values.push_back(*it);
  return values;
}

VEXOList listOf(std::initializer_list<void*> values) {
  VEXOList list;
  for (void* value : values)
    list.PushBack(value);
  return list;
}

// Every removal here has nothing to act on, including erasing End() of an empty list, and must
// leave the list usable.
TEST(VEXOListTest, EmptyListAnswersNullAndNothingToRemove) {
  VEXOList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetSize(), 0u);
  EXPECT_EQ(list.GetFront(), nullptr);
  EXPECT_EQ(list.GetBack(), nullptr);
  EXPECT_EQ(list.GetTop(), nullptr);
  list.PopBack();
  list.PopFront();
  list.Erase(list.End());
  list.Remove(a);
  list.Unique();
  EXPECT_TRUE(list.Begin() == list.End());
  EXPECT_TRUE(list.ReverseBegin() == list.ReverseEnd());
}

// The first node has to become both ends, and popping it from the back must clear the front as
// well.
TEST(VEXOListTest, PushFrontOnEmptyIsAlsoTheBack) {
  VEXOList list;
  list.PushFront(a);
  EXPECT_EQ(list.GetFront(), a);
  EXPECT_EQ(list.GetBack(), a);
  list.PopBack();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetSize(), 0u);
  EXPECT_EQ(list.GetFront(), nullptr);
}

TEST(VEXOListTest, BothEndsAndTheAliases) {
  VEXOList list;
  list.Push(b);
  list.Append(c);
  list.PushFront(a);
  list.PushBack(d);
  EXPECT_EQ(forward(list), (std::vector<void*>{a, b, c, d}));
  EXPECT_EQ(backward(list), (std::vector<void*>{d, c, b, a}));
  EXPECT_EQ(list.GetSize(), 4u);
  EXPECT_EQ(list.GetTop(), d);

  // Pop works at the back, the same end as GetTop: it takes d, PopFront takes a, and b, c remain.
  list.Pop();
  list.PopFront();
  EXPECT_EQ(forward(list), (std::vector<void*>{b, c}));
  EXPECT_EQ(backward(list), (std::vector<void*>{c, b}));
  EXPECT_EQ(list.GetSize(), 2u);
}

TEST(VEXOListTest, ReverseWalkAfterPopFrontEndsAtTheNewFirst) {
  VEXOList list = listOf({a, b, c});
  list.PopFront();
  EXPECT_EQ(backward(list), (std::vector<void*>{c, b}));
  // The last node is c and its prev is b. With a gone, b is first, so its own prev must be null
  // rather than point at the freed node.
  EXPECT_EQ(list.ReverseBegin().GetNode()->prev->prev, nullptr);
}

TEST(VEXOListTest, RemovalsKeepBothLinkDirections) {
  struct Case {
    const char* name;
    void (*remove)(VEXOList&);
    std::vector<void*> left;
  };
  // Removing the first, a middle and the last node each touches different links. The absent values
  // cover the no-op: Find on an address that was never added gives the end position, and erasing
  // that changes nothing.
  const Case cases[] = {
      {"erase first", [](VEXOList& l) { l.Erase(l.Find(a)); }, {b, c, d}},
      {"erase middle", [](VEXOList& l) { l.Erase(l.Find(b)); }, {a, c, d}},
      {"erase last", [](VEXOList& l) { l.Erase(l.Find(d)); }, {a, b, c}},
      {"erase end", [](VEXOList& l) { l.Erase(l.Find(&objects[7])); }, {a, b, c, d}},
      {"remove middle", [](VEXOList& l) { l.Remove(c); }, {a, b, d}},
      {"remove last", [](VEXOList& l) { l.Remove(d); }, {a, b, c}},
      {"remove absent", [](VEXOList& l) { l.Remove(nullptr); }, {a, b, c, d}},
  };
  // Each case starts from a fresh a, b, c, d, so no removal affects the next.
  for (const Case& test : cases) {
    VEXOList list = listOf({a, b, c, d});
    test.remove(list);
    EXPECT_EQ(forward(list), test.left) << test.name;
    std::vector<void*> reversed(test.left.rbegin(), test.left.rend());
    EXPECT_EQ(backward(list), reversed) << test.name;
    EXPECT_EQ(list.GetSize(), test.left.size()) << test.name;
    EXPECT_EQ(list.GetFront(), test.left.front()) << test.name;
    EXPECT_EQ(list.GetBack(), test.left.back()) << test.name;
  }
}

TEST(VEXOListTest, RemoveTakesOnlyTheFirstOfEqualValues) {
  VEXOList list = listOf({a, b, a});
  list.Remove(a);
  EXPECT_EQ(forward(list), (std::vector<void*>{b, a}));
  // Compares nodes, not values: the surviving a must be the last node, which shows that the first
  // one was taken.
  EXPECT_EQ(list.Find(a).GetNode(), list.ReverseBegin().GetNode());
}

// Both lists hold the same values, so only the identity of the node can tell that the iterator
// belongs elsewhere.
TEST(VEXOListTest, EraseWithAnotherListsIteratorChangesNothing) {
  VEXOList list = listOf({a, b});
  VEXOList other = listOf({a, b});
  list.Erase(other.Find(a));
  EXPECT_EQ(forward(list), (std::vector<void*>{a, b}));
  EXPECT_EQ(forward(other), (std::vector<void*>{a, b}));
}

// Only neighbours are compared: in a, a, b, a the final a stays because b separates it from the
// earlier run.
TEST(VEXOListTest, UniqueKeepsTheFirstOfEachRun) {
  VEXOList list = listOf({a, a, b, a});
  list.Unique();
  EXPECT_EQ(forward(list), (std::vector<void*>{a, b, a}));

  VEXOList runs = listOf({a, a, a, b, b});
  runs.Unique();
  EXPECT_EQ(forward(runs), (std::vector<void*>{a, b}));
  EXPECT_EQ(backward(runs), (std::vector<void*>{b, a}));
  EXPECT_EQ(runs.GetSize(), 2u);
}

// The list doesn't own what its pointers refer to. The integer is stored twice, is still readable
// after Clear, and is deleted once by the test.
TEST(VEXOListTest, ClearFreesTheNodesOnlyAndTheListIsReusable) {
  int* owned = new int(7);
  VEXOList list = listOf({owned, owned, b});
  list.Clear();
  EXPECT_EQ(list.GetSize(), 0u);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(*owned, 7);
  delete owned;
  list.PushBack(c);
  EXPECT_EQ(forward(list), (std::vector<void*>{c}));
}

TEST(VEXOListTest, CopiesHaveTheirOwnNodes) {
  VEXOList list = listOf({a, b});
  VEXOList copy(list);
  copy.PushBack(c);
  list.PopFront();
  EXPECT_EQ(forward(copy), (std::vector<void*>{a, b, c}));
  EXPECT_EQ(forward(list), (std::vector<void*>{b}));
  list = copy;
  // Self-assignment must keep the contents; freeing the old nodes before copying would lose them.
  VEXOList& same = list;
  list = same;
  EXPECT_EQ(forward(list), (std::vector<void*>{a, b, c}));
}

TEST(VEXOListTest, IteratorsWriteThroughAndConvertToConst) {
  VEXOList list = listOf({a, b});
  // Iterating by reference reaches the pointer stored in the node, so the assignment replaces the
  // list's own values.
  for (void*& value : list)
    value = c;
  const VEXOList& view = list;
  VEXOList::VEXOConstListIterator it = list.Begin();
  EXPECT_TRUE(it == view.Begin());
  // The postfix step yields the old position, so this reads the first element and leaves the
  // iterator on the second.
  EXPECT_EQ(*it++, c);
  EXPECT_EQ(*it, c);
  EXPECT_TRUE(++it == view.End());
  VEXOList::VEXOListNode::VEXOReverseListIterator back = list.ReverseBegin();
  EXPECT_EQ(back.GetValue(), c);
}

} // namespace
