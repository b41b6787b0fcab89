/*
 * Checks axis-aligned boxes in two and three dimensions with corners worked out by hand. A box
 * takes any two opposite corners and keeps the smaller coordinate of each axis in its low point
 * and the larger in its high point. It can also be empty, as a default or Reset box is, and the
 * tests see that state through what extending, expanding, moving and comparing do with it. A
 * tolerance, passed in for the 3D box, decides what counts as outside or equal.
 */
#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/VEXOAffine.h>
#include <vexobase/math/VEXOBox.h>
#include <vexobase/math/VEXOMorph.h>
#include <vexobase/math/VEXOPoint.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kPi = 3.141592653589793;

void expectPoint(const VEXOPoint3D& p, double x, double y, double z, double tol = 0.0) {
  EXPECT_NEAR(p[0], x, tol);
  EXPECT_NEAR(p[1], y, tol);
  EXPECT_NEAR(p[2], z, tol);
}

void expectPoint(const VEXOPoint2D& p, double x, double y, double tol = 0.0) {
  EXPECT_NEAR(p[0], x, tol);
  EXPECT_NEAR(p[1], y, tol);
}

TEST(VEXOBoxTest, CornersAndDiagonal) {
  // Each axis is sorted on its own: (1, 5, 0) and (3, 2, 4) give low (1, 2, 0) and high (3, 5, 4).
  // The extents 2, 3 and 4 then give the diagonal sqrt(4 + 9 + 16).
  const VEXOBox3D box(VEXOPoint3D(1, 5, 0), VEXOPoint3D(3, 2, 4), 1e-6);
  expectPoint(box.low(), 1, 2, 0);
  expectPoint(box.high(), 3, 5, 4);
  EXPECT_DOUBLE_EQ(box.diagonal(), std::sqrt(29.0));
  EXPECT_EQ(box.GetDimension(), 3);

  const VEXOBox2D flat(VEXOPoint2D(4, -1), VEXOPoint2D(1, 3));
  expectPoint(flat.low(), 1, -1);
  expectPoint(flat.high(), 4, 3);
  EXPECT_DOUBLE_EQ(flat.diagonal(), 5.0);
  EXPECT_EQ(flat.GetDimension(), 2);

  VEXOBox3D set;
  EXPECT_EQ(set.Set(VEXOPoint3D(0, 0, 0), VEXOPoint3D(-1, -1, -1), 0.5), VEXO_RESULT_SUCCESS);
  expectPoint(set.low(), -1, -1, -1);
  VEXOBox2D set2;
  EXPECT_EQ(set2.Set(VEXOPoint2D(2, 2), VEXOPoint2D(1, 1)), VEXO_RESULT_SUCCESS);
  expectPoint(set2.high(), 2, 2);

  const VEXOBox3D copy(box);
  expectPoint(copy.high(), 3, 5, 4);
  VEXOBox2D assigned;
  assigned = flat;
  expectPoint(assigned.low(), 1, -1);
}

TEST(VEXOBoxTest, ExtendingAnEmptyBox) {
  VEXOBox3D box(VEXOPoint3D(5, 5, 5), VEXOPoint3D(6, 6, 6), Gk_Def::FuzzKnot);
  EXPECT_EQ(box.Reset(), VEXO_RESULT_SUCCESS);
  expectPoint(box.low(), 0, 0, 0);
  // The low point reads (0, 0, 0) after Reset, yet the first point added becomes both corners, so
  // the origin is not taken in. ExtendTo answers whether the box had to grow.
  EXPECT_TRUE(box.ExtendTo(VEXOPoint3D(1, 1, 1)));
  expectPoint(box.low(), 1, 1, 1);
  expectPoint(box.high(), 1, 1, 1);
  EXPECT_TRUE(box.ExtendTo(VEXOPoint3D(2, 3, 4)));
  expectPoint(box.low(), 1, 1, 1);
  expectPoint(box.high(), 2, 3, 4);
  // A point 1e-12 beyond the face is within the tolerance, so the box stays as it is.
  EXPECT_FALSE(box.ExtendTo(VEXOPoint3D(2, 3, 4 + 1e-12)));
  EXPECT_FALSE(box.ExtendTo(VEXOPoint3D(1.5, 2, 3)));
  // One axis outside is enough, and every axis is extended.
  EXPECT_TRUE(box.ExtendTo(VEXOPoint3D(0, 3, 5)));
  expectPoint(box.low(), 0, 1, 1);
  expectPoint(box.high(), 2, 3, 5);

  VEXOBox2D flat;
  EXPECT_TRUE(flat.ExtendTo(VEXOPoint2D(-1, 2)));
  EXPECT_TRUE(flat.ExtendTo(VEXOPoint2D(1, -2)));
  expectPoint(flat.low(), -1, -2);
  expectPoint(flat.high(), 1, 2);
  EXPECT_EQ(flat.Reset(), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(flat.ExtendTo(VEXOPoint2D(7, 7)));
  expectPoint(flat.low(), 7, 7);
}

TEST(VEXOBoxTest, ExtendByABox) {
  VEXOBox3D box;
  EXPECT_TRUE(box.ExtendTo(VEXOBox3D(VEXOPoint3D(1, 1, 1), VEXOPoint3D(2, 2, 2), Gk_Def::FuzzKnot)));
  expectPoint(box.low(), 1, 1, 1);
  expectPoint(box.high(), 2, 2, 2);
  EXPECT_FALSE(box.ExtendTo(VEXOBox3D(VEXOPoint3D(1.5, 1, 1), VEXOPoint3D(2, 2, 2), Gk_Def::FuzzKnot)));
  EXPECT_TRUE(box.ExtendTo(VEXOBox3D(VEXOPoint3D(0, 1, 1), VEXOPoint3D(1, 1, 3), Gk_Def::FuzzKnot)));
  expectPoint(box.low(), 0, 1, 1);
  expectPoint(box.high(), 2, 2, 3);
  // An empty box has no points: the origin does not slip in.
  EXPECT_FALSE(box.ExtendTo(VEXOBox3D()));
  expectPoint(box.low(), 0, 1, 1);

  VEXOBox2D flat(VEXOPoint2D(1, 1), VEXOPoint2D(2, 2));
  EXPECT_FALSE(flat.ExtendTo(VEXOBox2D()));
  // A box with equal corners still holds one point, so unlike an empty box it extends this one: x
  // up to 3 and y down to 0.
  EXPECT_TRUE(flat.ExtendTo(VEXOBox2D(VEXOPoint2D(3, 0), VEXOPoint2D(3, 0))));
  expectPoint(flat.low(), 1, 0);
  expectPoint(flat.high(), 3, 2);
  VEXOBox2D empty;
  EXPECT_TRUE(empty.ExtendTo(flat));
  EXPECT_TRUE(empty.isEqual(flat));
}

TEST(VEXOBoxTest, Expand) {
  VEXOBox3D box(VEXOPoint3D(0, 0, 0), VEXOPoint3D(1, 2, 3), Gk_Def::FuzzKnot);
  EXPECT_TRUE(box.expand(0.5));
  expectPoint(box.low(), -0.5, -0.5, -0.5);
  expectPoint(box.high(), 1.5, 2.5, 3.5);
  VEXOBox2D flat(VEXOPoint2D(0, 0), VEXOPoint2D(1, 1));
  EXPECT_TRUE(flat.expand(-0.25));
  expectPoint(flat.low(), 0.25, 0.25);
  // An empty box has no faces to move.
  VEXOBox3D empty;
  EXPECT_TRUE(empty.expand(1.0));
  // Had the expansion given the empty box real faces at -1 and 1, the low point would stay at -1
  // here.
  EXPECT_TRUE(empty.ExtendTo(VEXOPoint3D(4, 4, 4)));
  expectPoint(empty.low(), 4, 4, 4);
}

TEST(VEXOBoxTest, ContainmentAndEquality) {
  const VEXOBox3D outer(VEXOPoint3D(0, 0, 0), VEXOPoint3D(1, 1, 1), 1e-6);
  // The argument is tested for lying inside the box the call is made on; exchanging the two gives
  // false below.
  EXPECT_TRUE(outer.isContained(VEXOBox3D(VEXOPoint3D(0.2, 0.2, 0.2), VEXOPoint3D(0.5, 1, 0.5), 1e-6)));
  // Sticking out by 1e-6, as much as the tolerance of the outer box, still counts as inside, and
  // 1e-5 does not. The 1e-9 of the argument plays no part.
  EXPECT_TRUE(outer.isContained(VEXOBox3D(VEXOPoint3D(-1e-6, 0, 0), VEXOPoint3D(1, 1, 1 + 1e-6), 1e-9)));
  EXPECT_FALSE(outer.isContained(VEXOBox3D(VEXOPoint3D(-1e-5, 0, 0), VEXOPoint3D(1, 1, 1), 1e-9)));
  EXPECT_FALSE(VEXOBox3D(VEXOPoint3D(0.2, 0.2, 0.2), VEXOPoint3D(0.5, 1, 0.5), 1e-6).isContained(outer));

  EXPECT_TRUE(outer.isEqual(VEXOBox3D(VEXOPoint3D(5e-7, 0, 0), VEXOPoint3D(1, 1 - 5e-7, 1), 1e-6)));
  EXPECT_FALSE(outer.isEqual(VEXOBox3D(VEXOPoint3D(2e-6, 0, 0), VEXOPoint3D(1, 1, 1), 1e-6)));
  // The tolerance of this box decides.
  EXPECT_TRUE(VEXOBox3D(VEXOPoint3D(0, 0, 0), VEXOPoint3D(1, 1, 1), 1e-3)
                  .isEqual(VEXOBox3D(VEXOPoint3D(5e-4, 0, 0), VEXOPoint3D(1, 1, 1), 1e-9)));
  EXPECT_TRUE(VEXOBox3D().isEqual(VEXOBox3D()));
  EXPECT_FALSE(VEXOBox3D().isEqual(outer));

  const VEXOBox2D flat(VEXOPoint2D(0, 0), VEXOPoint2D(2, 2));
  EXPECT_TRUE(flat.isContained(VEXOBox2D(VEXOPoint2D(1, 1), VEXOPoint2D(2, 2))));
  EXPECT_FALSE(flat.isContained(VEXOBox2D(VEXOPoint2D(1, 1), VEXOPoint2D(2, 3))));
  EXPECT_TRUE(flat.isEqual(VEXOBox2D(VEXOPoint2D(5e-11, 0), VEXOPoint2D(2, 2))));
  EXPECT_FALSE(flat.isEqual(VEXOBox2D(VEXOPoint2D(1e-9, 0), VEXOPoint2D(2, 2))));
}

// Only the two corners are carried through the morph.
TEST(VEXOBoxTest, ApplyMovesTheTwoCorners) {
  VEXOBox3D box(VEXOPoint3D(0, 0, 0), VEXOPoint3D(1, 1, 1), 1e-6);
  // The quarter turn leaves (0, 0, 0) and takes (1, 1, 1) to (-1, 1, 1), so the corners have to be
  // sorted again. The cosine of kPi / 2 is not exactly zero, hence the 1e-15.
  box.apply(VEXOMorph3D(VEXOPoint3D(0, 0, 1), kPi / 2));
  expectPoint(box.low(), -1, 0, 0, 1e-15);
  expectPoint(box.high(), 0, 1, 1, 1e-15);
  // The box keeps its tolerance.
  EXPECT_TRUE(box.isEqual(VEXOBox3D(VEXOPoint3D(-1, 5e-7, 0), VEXOPoint3D(0, 1, 1), 1e-12)));

  VEXOAffine3D identity;
  identity.MakeIdentity();
  VEXOBox3D moved(VEXOPoint3D(0, 0, 0), VEXOPoint3D(1, 2, 3), 1e-6);
  // Scaling comes before the shift: (1, 2, 3) doubles to (2, 4, 6) and then moves to (12, 4, 6).
  moved.apply(VEXOMorph3D(identity, VEXOPoint3D(10, 0, 0), 2.0));
  expectPoint(moved.low(), 10, 0, 0);
  expectPoint(moved.high(), 12, 4, 6);

  VEXOAffine2D quarter;
  // Only the off-diagonal elements are set, so the result relies on a zero diagonal in a new
  // VEXOAffine2D. (2, 1) turns to (-1, 2) and shifts to (0, 3), while (0, 0) goes to (1, 1).
  quarter.SetElement(0, 1, -1);
  quarter.SetElement(1, 0, 1);
  VEXOBox2D flat(VEXOPoint2D(0, 0), VEXOPoint2D(2, 1));
  flat.apply(VEXOMorph2D(quarter, VEXOPoint2D(1, 1), 1.0));
  expectPoint(flat.low(), 0, 1);
  expectPoint(flat.high(), 1, 3);

  // An empty box stays empty.
  VEXOBox3D empty;
  empty.apply(VEXOMorph3D(VEXOPoint3D(5, 5, 5)));
  EXPECT_TRUE(empty.isEqual(VEXOBox3D()));
  VEXOBox2D empty2;
  empty2.apply(VEXOMorph2D(VEXOPoint2D(5, 5)));
  EXPECT_TRUE(empty2.isEqual(VEXOBox2D()));
}

TEST(VEXOBoxTest, UsedThroughTheBase) {
  VEXOBox3D box(VEXOPoint3D(0, 0, 0), VEXOPoint3D(1, 1, 1), 1e-6);
  // Calls through the base reference must reach the 3D behaviour, so the grown corner and the
  // empty state are read back from box itself.
  VEXOBox& base = box;
  EXPECT_EQ(base.GetDimension(), 3);
  EXPECT_TRUE(base.expand(1.0));
  expectPoint(box.high(), 2, 2, 2);
  EXPECT_EQ(base.Reset(), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(box.isEqual(VEXOBox3D()));
}

} // namespace
