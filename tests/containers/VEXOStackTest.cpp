/*
 * Checks a stack of plain pointers: the count after each push, reads by position from the bottom,
 * last-in first-out order, and copies that change apart from each other.
 */
#include <vexobase/containers/VEXOStack.h>

#include <gtest/gtest.h>

namespace {

int objects[3];

TEST(VEXOStackTest, PushCountsAndPopReturnsTheTop) {
  VEXOStack stack;
  EXPECT_TRUE(stack.IsEmpty());
  // An empty stack answers null instead of failing.
  EXPECT_EQ(stack.Pop(), nullptr);
  EXPECT_EQ(stack.GetTop(), nullptr);
  EXPECT_EQ(stack.Push(&objects[0]), 1);
  EXPECT_EQ(stack.Push(&objects[1]), 2);
  EXPECT_EQ(stack.Push(&objects[2]), 3);
  EXPECT_EQ(stack.Size(), 3);
  EXPECT_EQ(stack.ElementAt(0), &objects[0]);
  EXPECT_EQ(stack.ElementAt(2), &objects[2]);
  // Three elements have positions 0 to 2; 3 and -1 lie just outside and give null.
  EXPECT_EQ(stack.ElementAt(3), nullptr);
  EXPECT_EQ(stack.ElementAt(-1), nullptr);
  EXPECT_EQ(stack.GetTop(), &objects[2]);
  EXPECT_EQ(stack.Pop(), &objects[2]);
  EXPECT_EQ(stack.Pop(), &objects[1]);
  EXPECT_EQ(stack.Size(), 1);
  EXPECT_FALSE(stack.IsEmpty());
}

TEST(VEXOStackTest, CopiesAreIndependent) {
  VEXOStack stack;
  stack.Push(&objects[0]);
  VEXOStack copy(stack);
  copy.Push(&objects[1]);
  EXPECT_EQ(stack.Size(), 1);
  VEXOStack assigned;
  assigned = copy;
  // Takes &objects[1] off assigned only, so copy still holds two.
  assigned.Pop();
  EXPECT_EQ(copy.Size(), 2);
  EXPECT_EQ(assigned.GetTop(), &objects[0]);
}

} // namespace
