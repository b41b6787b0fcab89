/*
 * Checks a named set of pointers that refuses null, ignores duplicates and grows as needed.
 * Members are read back through an iterator whose Next returns null at the end, which works
 * because null can never be a member. Copies and assignments take over name, flag and members.
 */
#include <vexobase/modeldata/VEXOSelectionSet.h>

#include <gtest/gtest.h>

#include <set>

namespace {

// Collects into a multiset, so a member visited twice would make the result differ from the
// expected one.
std::multiset<void*> visit(const VEXOSelectionSet& set) {
  std::multiset<void*> seen;
  VEXOSelectionSet::Iterator_t it = set.GetIterator();
  EXPECT_EQ(it.GetSlot(), 0);
  while (void* member = it.Next())
    seen.insert(member);
  // An iterator that has reached the end must stay there.
  EXPECT_EQ(it.Next(), nullptr);
  return seen;
}

TEST(VEXOSelectionSetTest, MembersAreUniqueAndNeverNull) {
  VEXOSelectionSet set(VEXOString("Picked"), true);
  int a = 0;
  int b = 0;
  EXPECT_EQ(set.AddMember(&a), VEXO_RESULT_SUCCESS);
  // Adding a member again succeeds, but the length stays at 1.
  EXPECT_EQ(set.AddMember(&a), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(set.SelectionSetLength(), 1);
  EXPECT_EQ(set.AddMember(nullptr), VEXO_RESULT_FAILURE);
  EXPECT_EQ(set.SelectionSetLength(), 1);
  EXPECT_TRUE(set.IsMember(&a));
  EXPECT_FALSE(set.IsMember(&b));
  EXPECT_FALSE(set.IsMember(nullptr));
  EXPECT_EQ(set.GetName(), VEXOString("Picked"));
  EXPECT_TRUE(set.IsCurrent());
}

TEST(VEXOSelectionSetTest, IteratorVisitsEveryMemberOnceAsTheSetGrows) {
  VEXOSelectionSet set(VEXOString("Many"), false);
  EXPECT_TRUE(visit(set).empty());
  // Past the 12 members the set is built for, it grows.
  int entities[40];
  std::multiset<void*> added;
  for (int& entity : entities) {
    ASSERT_EQ(set.AddMember(&entity), VEXO_RESULT_SUCCESS);
    added.insert(&entity);
  }
  EXPECT_EQ(set.SelectionSetLength(), 40);
  EXPECT_EQ(visit(set), added);
  for (int& entity : entities)
    EXPECT_TRUE(set.IsMember(&entity));
}

TEST(VEXOSelectionSetTest, CopiesShareTheMembers) {
  // The integers are never read; only their addresses serve as members.
  int members[3];
  VEXOSelectionSet source(VEXOString("Source"), true);
  for (int& m : members)
    source.AddMember(&m);
  const VEXOSelectionSet copy(source);
  VEXOSelectionSet assigned(VEXOString("Target"), false);
  int own = 0;
  assigned.AddMember(&own);
  assigned = source;
  for (const VEXOSelectionSet* set : {&copy, static_cast<const VEXOSelectionSet*>(&assigned)}) {
    EXPECT_EQ(set->GetName(), VEXOString("Source"));
    EXPECT_TRUE(set->IsCurrent());
    EXPECT_EQ(set->SelectionSetLength(), 3);
    EXPECT_EQ(visit(*set), visit(source));
  }
  // Assignment replaces the old members instead of merging them with the new ones.
  EXPECT_FALSE(assigned.IsMember(&own));
  const auto& self = assigned;
  assigned = self;
  EXPECT_EQ(assigned.SelectionSetLength(), 3);
}

} // namespace
