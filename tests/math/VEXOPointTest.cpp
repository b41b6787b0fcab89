/*
 * Exercises the 2-D, 3-D and weighted points and their common base through public calls, comparing
 * with exact values or with the expectPoint helpers. The cases go from element access, copying and
 * handles through arithmetic, tolerances and perpendicular vectors to affine and morph transforms,
 * and end with the text written by a stream formatter. Each test builds its own points and shares
 * none with another. The abort request is the one piece of state set outside the points, and the
 * test that raises it also triggers the throw that answers it.
 */
#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/VEXOAffine.h>
#include <vexobase/math/VEXOMorph.h>
#include <vexobase/math/VEXOPoint.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "PointExpectations.h"

namespace {

TEST(VEXOPointTest, IndexAccessClamps) {
  const VEXOPoint3D p(1, 2, 3);
  struct {
    int index;
    double value;
  } cases[] = {{-5, 1}, {-1, 1}, {0, 1}, {1, 2}, {2, 3}, {3, 3}, {5, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(p[c.index], c.value) << c.index;

  VEXOPoint2D q(7, 8);
  q[9] = 5; // writes the last coordinate, never past it
  EXPECT_EQ(q[1], 5);
  q[-3] = 4;
  EXPECT_EQ(q[0], 4);
}

// A weight point has one more index than its dimension: in 2-D, index 2 and anything above reach
// the weight, while negative ones still reach coordinate 0. The write through w[4] shows up in
// GetWeight(), so the operator hands out the weight itself and not a copy.
TEST(VEXOPointTest, WeightPointIndexPastTheCoordinatesReadsTheWeight) {
  VEXOWeightPoint2D w(VEXOPoint2D(1, 2), 3.0, false);
  EXPECT_EQ(w[-1], 1);
  EXPECT_EQ(w[1], 2);
  EXPECT_EQ(w[2], 3);
  EXPECT_EQ(w[7], 3);
  w[4] = 9;
  EXPECT_EQ(w.GetWeight(), 9);

  const VEXOWeightPoint3D v(VEXOPoint3D(1, 2, 3), 4.0, false);
  EXPECT_EQ(v[2], 3);
  EXPECT_EQ(v[3], 4);
}

// A plain base point answers -1 for its dimension although it was built with 2, yet clamping and
// Length() work with that 2. Code holding a base reference to such a point cannot size a loop from
// GetDimension().
TEST(VEXOPointTest, BaseDimensionIsHiddenButUsed) {
  VEXOPoint p(2);
  p[0] = 3;
  p[1] = 4;
  p[2] = 100; // clamps onto coordinate 1
  EXPECT_EQ(p.GetDimension(), -1);
  EXPECT_EQ(p[1], 100);
  p[1] = 4;
  EXPECT_DOUBLE_EQ(p.Length(), 5.0);

  EXPECT_EQ(VEXOPoint2D().GetDimension(), 2);
  EXPECT_EQ(VEXOPoint3D().GetDimension(), 3);
  // The weight is not counted as a dimension, even though it can be indexed.
  EXPECT_EQ(VEXOWeightPoint2D().GetDimension(), 2);
  EXPECT_EQ(VEXOWeightPoint3D().GetDimension(), 3);
}

TEST(VEXOPointTest, DimensionsOutsideTheSlotsStayInBounds) {
  VEXOPoint wide(7);
  // Index 6 is inside the requested 7 but lands in slot 2, the last one there is. The length of
  // 1.0 shows that the value is counted once, not once for each requested dimension.
  wide[6] = 1;
  EXPECT_EQ(wide[2], 1);
  EXPECT_DOUBLE_EQ(wide.Length(), 1.0);
  VEXOPoint none(0);
  EXPECT_EQ(none[0], 0.0);
  EXPECT_EQ(none.Length(), 0.0);
  // With no coordinate to compare, no difference can be too large, so even (5, 5, 5) matches at
  // tolerance 0.
  EXPECT_TRUE(none.IsWithinTolerance(VEXOPoint3D(5, 5, 5), 0.0));
}

TEST(VEXOPointTest, CopiesAndAssignment) {
  VEXOPoint3D a(1, 2, 3);
  VEXOPoint3DHandle h(new VEXOPoint3D(4, 5, 6));
  VEXOPoint3D copy(*h);
  // The reference count belongs to the object and is not copied: the source is held by a handle,
  // the copy by none.
  EXPECT_EQ(copy.GetReferenceCount(), 0);
  expectPoint(copy, 4, 5, 6);
  copy = a;
  expectPoint(copy, 1, 2, 3);
  expectPoint(a.Copy(), 1, 2, 3);
  const double xyz[3] = {7, 8, 9};
  expectPoint(VEXOPoint3D(xyz), 7, 8, 9);

  // The base assignment copies three slots and keeps the dimension: a 2-D
  // source repeats its second coordinate into the third slot.
  VEXOPoint base(3);
  base = VEXOPoint2D(1, 2);
  expectPoint(base, 1, 2, 2);
  // Unlike assignment, copy construction takes over the dimension 2, giving 25 + 36 = 61. A third
  // slot repeating the 6 would have given 97.
  VEXOPoint baseCopy(VEXOPoint2D(5, 6));
  EXPECT_DOUBLE_EQ(baseCopy.Length(), std::sqrt(61.0));

  double out[3];
  VEXOGetDoublesFromVEXOPoint3D(a, out);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[2], 3);
}

TEST(VEXOPointTest, HandlesShareAndDeleteOnce) {
  VEXOPointHandle empty;
  EXPECT_FALSE(empty.IsValid());
  VEXOPoint2DHandle h(new VEXOPoint2D(1, 2));
  EXPECT_TRUE(h.IsLastCall());
  {
    // Copying the handle raises the count to 2, and leaving the inner block brings it back to 1
    // without deleting the point.
    VEXOPoint2DHandle other = h;
    EXPECT_EQ(h->GetReferenceCount(), 2);
    EXPECT_TRUE(other == h);
  }
  EXPECT_EQ(h->GetReferenceCount(), 1);
  EXPECT_EQ((*h)[1], 2);
  VEXOPointHandle base(new VEXOPoint3D(1, 1, 1));
  EXPECT_DOUBLE_EQ(base->Length(), std::sqrt(3.0));
}

TEST(VEXOPointTest, ArithmeticAndDivisionByZero) {
  VEXOPoint2D p(1, 2);
  // Division by exactly zero leaves the point as it was in all three forms, the operator, the
  // compound operator and Divide(). The caller gets no other sign of it here, so a zero divisor
  // that matters must be tested beforehand.
  p /= 0.0;
  expectPoint2(p, 1, 2);
  expectPoint2(p / 0.0, 1, 2);
  p.Divide(0.0);
  expectPoint2(p, 1, 2);
  expectPoint2(p / 2.0, 0.5, 1);
  expectPoint2(p * 3.0, 3, 6);
  expectPoint2(3.0 * p, 3, 6);
  expectPoint2(-p, -1, -2);
  expectPoint2(p + VEXOPoint2D(1, 1), 2, 3);
  expectPoint2(p - VEXOPoint2D(1, 1), 0, 1);
  // Between two points the operator is the scalar product, 1*3 + 2*4 = 11; with a number it
  // scales.
  EXPECT_EQ(p * VEXOPoint2D(3, 4), 11);
  // The compound operators return the point itself, which the chained statement below relies on:
  // (2, 3) less (2, 2) is (0, 1), doubled to (0, 2).
  VEXOPoint2D& self = (p += VEXOPoint2D(1, 1));
  EXPECT_EQ(&self, &p);
  (p -= VEXOPoint2D(2, 2)) *= 2.0;
  expectPoint2(p, 0, 2);
  p.Shift(VEXOPoint2D(1, 1));
  expectPoint2(p, 1, 3);
  p.Negate();
  expectPoint2(p, -1, -3);

  VEXOPoint3D a(1, 2, 3), b(4, 5, 6);
  EXPECT_EQ(a * b, 32);
  expectPoint(a + b, 5, 7, 9);
  expectPoint(b - a, 3, 3, 3);
  // Worked out: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3. Swapping the arguments would flip
  // the signs.
  expectPoint(VEXOPoint3D::VectorProduct(a, b), -3, 6, -3);
  expectPoint(VEXOPoint3D::VectorProduct(VEXOPoint3D(1, 0, 0), VEXOPoint3D(0, 1, 0)), 0, 0, 1);
  a.Add(b);
  expectPoint(a, 5, 7, 9);
  a.Substract(b);
  expectPoint(a, 1, 2, 3);
  a.Multiply(2);
  expectPoint(a, 2, 4, 6);
  a.Divide(std::nan(""));
  EXPECT_TRUE(std::isnan(a[0])); // a NaN divisor divides
  EXPECT_DOUBLE_EQ(VEXOPoint3D(1, 1, 1).DistanceTo(VEXOPoint3D(2, 3, 3)), 3.0);

  VEXOPoint3D target;
  b.CopyIn(target);
  expectPoint(target, 4, 5, 6);
}

TEST(VEXOPointTest, NormalizeKeepsZero) {
  expectPoint(VEXOPoint3D(0, 3, 4).Normalize(), 0, 0.6, 0.8);
  expectPoint2(VEXOPoint2D(3, 4).Normalize(), 0.6, 0.8);
  // A zero vector has no direction and comes back unchanged, so callers cannot count on a result
  // of length one.
  expectPoint(VEXOPoint3D().Normalize(), 0, 0, 0);
  expectPoint2(VEXOPoint2D().Normalize(), 0, 0);
}

TEST(VEXOPointTest, ToleranceIsABoxAndInclusive) {
  const VEXOPoint3D origin;
  // Each coordinate difference is compared with the magnitude of the tolerance: the sign of -1e-3
  // is ignored and a difference equal to it still passes.
  EXPECT_TRUE(origin.IsWithinTolerance(VEXOPoint3D(1e-3, 0, 0), -1e-3));
  EXPECT_TRUE(origin.IsWithinTolerance(VEXOPoint3D(0.5, 0.5, 0.5), 0.5)); // outside the sphere, inside the box
  EXPECT_FALSE(origin.IsWithinTolerance(VEXOPoint3D(0, 0, 0.50001), 0.5));
  // One tolerance per axis: x may differ by 1, y by 2 despite the minus sign, and z not at all, so
  // even 1e-300 fails.
  const VEXOPoint3D tolerances(1, -2, 0);
  EXPECT_TRUE(origin.IsWithinTolerance(VEXOPoint3D(1, 2, 0), tolerances));
  EXPECT_FALSE(origin.IsWithinTolerance(VEXOPoint3D(0, 0, 1e-300), tolerances));
  EXPECT_FALSE(origin.IsWithinTolerance(VEXOPoint3D(0, 2.5, 0), tolerances));

  // Weight points compare their weight as one more component.
  const VEXOWeightPoint3D w(VEXOPoint3D(1, 1, 1), 1.0, false);
  // 1.1 - 1.0 comes out slightly above 0.1 in double arithmetic, hence the extra 1e-15.
  EXPECT_TRUE(w.IsWithinTolerance(VEXOWeightPoint3D(VEXOPoint3D(1, 1, 1), 1.1, false), 0.1 + 1e-15));
  EXPECT_FALSE(w.IsWithinTolerance(VEXOWeightPoint3D(VEXOPoint3D(1, 1, 1), 2.0, false), 0.5));
  // The tolerance is a weight point too, and its weight of 0.5 is the limit for the weight
  // difference of 1.
  EXPECT_FALSE(w.IsWithinTolerance(VEXOWeightPoint3D(VEXOPoint3D(1, 1, 1), 2.0, false),
                                   VEXOWeightPoint3D(VEXOPoint3D(1, 1, 1), 0.5, false)));
  // Through the base interface only the coordinates count.
  const VEXOPoint& asBase = w;
  EXPECT_TRUE(asBase.IsWithinTolerance(VEXOWeightPoint3D(VEXOPoint3D(1, 1, 1), 2.0, false), 0.5));
}

TEST(VEXOPointTest, MismatchedDimensionsRunOverThisPoint) {
  VEXOPoint3D a(1, 2, 3);
  a.Add(VEXOPoint2D(10, 20)); // the missing third coordinate reads the last one
  expectPoint(a, 11, 22, 23);
  // The left point's dimension decides how many coordinates count: 3 and 4 give 5, and the 12 is
  // ignored.
  EXPECT_DOUBLE_EQ(VEXOPoint2D(0, 0).DistanceTo(VEXOPoint3D(3, 4, 12)), 5.0);
}

TEST(VEXOPointTest, ArithmeticChecksAreCancellationPoints) {
  VEXOPoint3D a(1, 2, 3);
  Gk_ErrMgr::setAbort();
  // The throw comes before the sum is stored, so the point keeps its old value after a cancelled
  // call.
  EXPECT_THROW(a.Add(VEXOPoint3D(1, 1, 1)), VEXOAbortException);
  expectPoint(a, 1, 2, 3);
  a.Add(VEXOPoint3D(1, 1, 1)); // the request was taken once
  expectPoint(a, 2, 3, 4);
  Gk_ErrMgr::setAbort();
  // A mere comparison can be cancelled as well, so callers must expect the exception from it too.
  EXPECT_THROW(a.IsWithinTolerance(a, 1.0), VEXOAbortException);
}

struct Orthogonal2D {
  double x, y, rx, ry;
};
struct Orthogonal3D {
  double x, y, z, rx, ry, rz;
};

TEST(VEXOPointTest, OrthogonalizeFixedCases) {
  // Rows hold the input and then the expected result. Two perpendicular directions exist and the
  // rows fix which is returned: (3, 4) gives (-0.8, 0.6), but (4, 3) gives (0.6, -0.8). The zero
  // vector yields (1, 0), so the result has length one even there.
  const Orthogonal2D plane[] = {
      {0, 0, 1, 0}, {3, 4, -0.8, 0.6}, {4, 3, 0.6, -0.8}, {1e-12, 2e-12, -2e-12, 1}, {5, 0, 0, -1}, {-2, 0, 0, -1},
  };
  for (const auto& c : plane) {
    SCOPED_TRACE(testing::Message() << c.x << ' ' << c.y);
    expectPoint2(VEXOPoint2D(c.x, c.y).Orthogonalize(), c.rx, c.ry);
  }
  // For (1, 2, 3) the result is (2, -1, 0) over its length sqrt(5), and 1*2 - 2*1 = 0. Opposite
  // inputs need not give opposite results: (5, 0, 0) gives the y axis, (-5, 0, 0) the z axis.
  const Orthogonal3D space[] = {
      {0, 0, 0, 0, 1, 0}, {0, 0, -5, 0, -1, 0}, {5, 0, 0, 0, 1, 0},
      {0, 0, 1, 1, 0, 0}, {-5, 0, 0, 0, 0, 1},  {1, 2, 3, 2 / std::sqrt(5.0), -1 / std::sqrt(5.0), 0},
  };
  for (const auto& c : space) {
    SCOPED_TRACE(testing::Message() << c.x << ' ' << c.y << ' ' << c.z);
    expectPoint(VEXOPoint3D(c.x, c.y, c.z).Orthogonalize(), c.rx, c.ry, c.rz);
  }
}

TEST(VEXOPointTest, OrthogonalizeGivesUnitOrthogonalVectors) {
  // The fixed seed repeats the same sequence on each run, so a failing sample can be reproduced.
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> coordinate(-10.0, 10.0);
  for (int n = 0; n < 2000; ++n) {
    const VEXOPoint3D p(coordinate(random), coordinate(random), coordinate(random));
    const VEXOPoint3D r = p.Orthogonalize();
    EXPECT_NEAR(r.Length(), 1.0, 1e-12);
    // Rounding in the product grows with the size of p, so the limit is scaled by its length.
    EXPECT_NEAR(p * r, 0.0, 1e-12 * p.Length());
    const VEXOPoint2D q(coordinate(random), coordinate(random));
    const VEXOPoint2D s = q.Orthogonalize();
    EXPECT_NEAR(s.Length(), 1.0, 1e-12);
    EXPECT_NEAR(q * s, 0.0, 1e-12 * q.Length());
  }
}

TEST(VEXOPointTest, WeightPointsAreHomogeneous) {
  // With true the coordinates are multiplied by the weight on the way in, (1, 2, 3) becoming (2,
  // 4, 6); with false they are stored as given. GetCoords() divides the weight out again.
  VEXOWeightPoint3D w(VEXOPoint3D(1, 2, 3), 2.0, true);
  expectPoint(w.GetWeightedCoords(), 2, 4, 6);
  expectPoint(w.GetCoords(), 1, 2, 3);
  EXPECT_EQ(w.GetWeight(), 2);
  expectPoint(VEXOWeightPoint3D(VEXOPoint3D(1, 2, 3), 2.0, false).GetWeightedCoords(), 1, 2, 3);

  VEXOWeightPoint3D zero;
  EXPECT_EQ(zero.GetWeight(), 0);
  zero.SetWeightedCoords(VEXOPoint3D(1, 2, 3));
  // At weight 0 there is nothing to divide by, and the stored coordinates are returned as they
  // are.
  expectPoint(zero.GetCoords(), 1, 2, 3);
  // Changing the weight leaves the stored coordinates alone, so the Cartesian point moves, here to
  // (1, 2, 3) / 4.
  zero.SetWeight(4);
  expectPoint(zero.GetWeightedCoords(), 1, 2, 3);
  expectPoint(zero.GetCoords(), 0.25, 0.5, 0.75);

  // Shift moves the Cartesian point.
  w.Shift(VEXOPoint3D(1, 0, -1));
  expectPoint(w.GetCoords(), 2, 2, 2);

  const VEXOWeightPoint3D all(1.5);
  expectPoint(all.GetWeightedCoords(), 1.5, 1.5, 1.5);
  EXPECT_EQ(all.GetWeight(), 1.5);
  // The weight counts in the length: four components of 1.5 give sqrt(4 * 2.25) = 3.
  EXPECT_DOUBLE_EQ(all.Length(), 3.0);

  VEXOWeightPoint2D plane(VEXOPoint2D(1, 2), 3.0, true);
  expectPoint2(plane.GetWeightedCoords(), 3, 6);
  expectPoint2(plane.GetCoords(), 1, 2);
  plane.Shift(VEXOPoint2D(1, 1));
  expectPoint2(plane.GetCoords(), 2, 3);
  EXPECT_DOUBLE_EQ(VEXOWeightPoint2D(VEXOPoint2D(3, 0), 4, false).Length(), 5.0);
}

TEST(VEXOPointTest, WeightPointArithmeticCarriesTheWeight) {
  const VEXOWeightPoint3D a(VEXOPoint3D(1, 2, 3), 4, false);
  const VEXOWeightPoint3D b(VEXOPoint3D(1, 1, 1), 1, false);
  // Sums and products work directly on the stored coordinates and the weight, without going
  // through the Cartesian points.
  VEXOWeightPoint3D c = a + b;
  expectPoint(c.GetWeightedCoords(), 2, 3, 4);
  EXPECT_EQ(c.GetWeight(), 5);
  c = a - b;
  EXPECT_EQ(c.GetWeight(), 3);
  c = a * 2.0;
  EXPECT_EQ(c.GetWeight(), 8);
  c = 2.0 * a;
  EXPECT_EQ(c[3], 8);
  c = a / 2.0;
  EXPECT_EQ(c.GetWeight(), 2);
  c = a / 0.0;
  EXPECT_EQ(c.GetWeight(), 4);
  c = -a;
  expectPoint(c.GetWeightedCoords(), -1, -2, -3);
  EXPECT_EQ(c.GetWeight(), -4);
  EXPECT_EQ(a * b, 1 + 2 + 3 + 4);
  c.Negate();
  EXPECT_EQ(c.GetWeight(), 4);

  VEXOWeightPoint3D d(a);
  const VEXOWeightPoint3D& self = (d += b);
  EXPECT_EQ(&self, &d);
  EXPECT_EQ(d.GetWeight(), 5);
  d -= b;
  d *= 0.5;
  d /= 0.5;
  EXPECT_TRUE(d.IsWithinTolerance(a, 1e-15));

  VEXOWeightPoint3D target;
  a.CopyIn(target);
  expectPoint(target.GetWeightedCoords(), 1, 2, 3);
  EXPECT_EQ(target.GetWeight(), 4);

  const VEXOWeightPoint2D p(VEXOPoint2D(1, 2), 3, false);
  const VEXOWeightPoint2D q = p + p;
  EXPECT_EQ(q.GetWeight(), 6);
  EXPECT_EQ(p * q, 2 + 8 + 18);
  EXPECT_EQ((-p).GetWeight(), -3);
  EXPECT_EQ((p * 2.0).GetWeight(), 6);
  EXPECT_EQ((2.0 * p - p).GetWeight(), 3);
  EXPECT_EQ((p / 3.0).GetWeight(), 1);
  VEXOWeightPoint2D r;
  r = p.Copy();
  EXPECT_EQ(r.GetWeight(), 3);
}

TEST(VEXOPointTest, AffineTransformUsesColumnVectors) {
  VEXOAffine3D a;
  const double rows[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
  for (int i = 0; i < 3; ++i)
    a.SetRow(i, rows[i]);
  VEXOPoint3D p(1, 0, -1);
  p.Transform(a);
  // Each row is multiplied with the point: 1 - 3 = -2, 4 - 6 = -2, 7 - 10 = -3. Treating the point
  // as a row vector would give (-6, -6, -7).
  expectPoint(p, -2, -2, -3);

  VEXOWeightPoint3D w(VEXOPoint3D(1, 0, -1), 5, false);
  w.Transform(a);
  expectPoint(w.GetWeightedCoords(), -2, -2, -3);
  EXPECT_EQ(w.GetWeight(), 5);

  VEXOAffine2D b;
  const double rows2[2][2] = {{0, -1}, {1, 0}};
  b.SetRow(0, rows2[0]);
  b.SetRow(1, rows2[1]);
  VEXOPoint2D q(2, 1);
  q.Transform(b);
  expectPoint2(q, -1, 2);
  VEXOWeightPoint2D v(VEXOPoint2D(2, 1), 7, false);
  v.Transform(b);
  expectPoint2(v.GetWeightedCoords(), -1, 2);
}

TEST(VEXOPointTest, MorphMapsPointsAndSkipsTranslationForVectors) {
  const VEXOMorph3D move(VEXOPoint3D(10, 0, 0));
  VEXOPoint3D p(1, 1, 1);
  p.Transform(move, false);
  expectPoint(p, 11, 1, 1);
  VEXOPoint3D v(1, 1, 1);
  v.Transform(move, true);
  expectPoint(v, 1, 1, 1);

  // s.(A.p) + t with a quarter turn about z, scale 2, translation (1, 2, 3).
  const VEXOMorph3D turn(VEXOPoint3D(0, 0, 1), Gk_Def::VEXOPI / 2);
  const VEXOMorph3D full(turn.affine(), VEXOPoint3D(1, 2, 3), 2.0);
  VEXOPoint3D q(1, 0, 0);
  q.Transform(full);
  // (1, 0, 0) turns to (0, 1, 0), doubles to (0, 2, 0) and moves to (1, 4, 3).
  expectPoint(q, 1, 4, 3);
  double x = 1, y = 0, z = 0;
  Transform(x, y, z, full, false);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 4, 1e-12);
  EXPECT_NEAR(z, 3, 1e-12);
  // The assignments reset the variables and still pass them by reference for the results. As a
  // vector, y ends at 2, without the translation's 2.
  Transform(x = 1, y = 0, z = 0, full, true);
  EXPECT_NEAR(y, 2, 1e-12);

  // A weight point maps its Cartesian point the same way.
  VEXOWeightPoint3D w(VEXOPoint3D(1, 0, 0), 4.0, true);
  w.Transform(full);
  expectPoint(w.GetCoords(), 1, 4, 3);
  EXPECT_EQ(w.GetWeight(), 4.0);

  const VEXOMorph2D move2(VEXOPoint2D(3, 4));
  VEXOPoint2D r(1, 1);
  r.Transform(move2);
  expectPoint2(r, 4, 5);
  VEXOWeightPoint2D s(VEXOPoint2D(1, 1), 2.0, true);
  // Order matters: (1, 1) doubled and then moved by (3, 4) is (5, 6), while moving first would
  // give (8, 10).
  s.Transform(VEXOMorph2D(2.0));
  s.Transform(move2);
  expectPoint2(s.GetCoords(), 5, 6);
  s.Transform(move2, true);
  expectPoint2(s.GetCoords(), 5, 6);
}

TEST(VEXOPointTest, OverriddenAffineSlotIsUsedByTheMorph) {
  struct Counting : VEXOPoint3D {
    int calls = 0;
    // Declaring this overload hides the other Transform overloads of the base, so the using
    // declaration below is needed for the morph calls on p.
    void Transform(const VEXOAffine3D& affine) override {
      ++calls;
      VEXOPoint3D::Transform(affine);
    }
    using VEXOPoint3D::Transform;
  } p;
  p.Transform(VEXOMorph3D(VEXOPoint3D(1, 0, 0), 1.0));
  EXPECT_EQ(p.calls, 1);
  // A subclass therefore cannot count on its affine override being called for each morph.
  p.Transform(VEXOMorph3D(VEXOPoint3D(1, 0, 0))); // identity matrix: skipped
  EXPECT_EQ(p.calls, 1);
}

} // namespace

#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

#include <string>

namespace {

template <class T>
std::string dumped(const T& value) {
  VEXOStringOutputStream stream;
  {
    // The formatter's scope ends before the contents are read, so its destructor has already run
    // by then.
    VEXOStreamFormatter formatter(&stream);
    formatter << value;
  }
  return stream.contents();
}

TEST(VEXOPointTest, DumpWritesEachCoordinateAndABlank) {
  EXPECT_EQ(dumped(VEXOPoint3D(1, 2.5, -3)), "1.0 2.5 -3.0 ");
  EXPECT_EQ(dumped(VEXOPoint2D(0.125, 1e20)), "0.125 1.0E+20 ");
  // The 3-D weight point prints its Cartesian point, the 2-D one its stored
  // (weighted) coordinates.
  EXPECT_EQ(dumped(VEXOWeightPoint3D(VEXOPoint3D(1, 2, 3), 2.0, true)), "1.0 2.0 3.0 ");
  EXPECT_EQ(dumped(VEXOWeightPoint2D(VEXOPoint2D(1, 2), 2.0, true)), "2.0 4.0 ");
  const VEXOPoint& base = VEXOPoint3D(7, 8, 9);
  EXPECT_EQ(dumped(base), "7.0 8.0 9.0 ");
}

} // namespace
