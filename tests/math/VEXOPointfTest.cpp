/*
 * Checks the single-precision point, vector and direction types by building values, applying one
 * operation and comparing x, y and z. The comparisons go through expectComponents, which reads the
 * members and hands them to expectXYZ. The cases also fix how the types differ: points compare by
 * position, vectors compare without regard to sense, and directions are brought to unit length
 * when built. Input too short to normalise becomes the x axis, and an angle to such a vector is 0.
 */
#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/VEXOPointf.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kPi = 3.141592653589793;

// EXPECT_FLOAT_EQ accepts a few units in the last place, so a computed 0.6f need not match bit for
// bit, while an expected 0 leaves practically no slack.
void expectXYZ(float x, float y, float z, float ex, float ey, float ez) {
  EXPECT_FLOAT_EQ(x, ex);
  EXPECT_FLOAT_EQ(y, ey);
  EXPECT_FLOAT_EQ(z, ez);
}

template <class V>
void expectComponents(const V& v, float x, float y, float z) {
  expectXYZ(v.x, v.y, v.z, x, y, z);
}

TEST(VEXOPointfTest, DefaultsAndConstruction) {
  expectComponents(VEXOPointf(), 0, 0, 0);
  expectComponents(VEXOVectorf(), 1, 0, 0);
  expectComponents(VEXODirectionf(), 1, 0, 0);

  const float xyz[3] = {1, 2, 3};
  expectComponents(VEXOPointf(xyz), 1, 2, 3);
  expectComponents(VEXOVectorf(xyz), 1, 2, 3);
  // The two-point form runs from the first point to the second: 2-1, 3-1, 4-1.
  expectComponents(VEXOVectorf(VEXOPointf(1, 1, 1), VEXOPointf(2, 3, 4)), 1, 2, 3);
  // The direction is already (0, 1, 0) when the vector is made from it, so the length 2 is lost.
  expectComponents(VEXOVectorf(VEXODirectionf(0, 2, 0)), 0, 1, 0);

  float out[3] = {};
  VEXOPointf(4, 5, 6).GetValue(out);
  expectXYZ(out[0], out[1], out[2], 4, 5, 6);
  float a = 0, b = 0, c = 0;
  VEXOPointf(7, 8, 9).GetValue(a, b, c);
  expectXYZ(a, b, c, 7, 8, 9);
}

TEST(VEXOPointfTest, PointArithmeticAndDistances) {
  const VEXOPointf p(1, 2, 3), q(4, 6, 3);
  EXPECT_TRUE(p == VEXOPointf(1, 2, 3));
  EXPECT_FALSE(p == VEXOPointf(1, 2, 3.0001f));
  expectComponents(q - p, 3, 4, 0);
  expectComponents(p + VEXOVectorf(1, 1, 1), 2, 3, 4);
  expectComponents(p - VEXOVectorf(1, 1, 1), 0, 1, 2);
  EXPECT_FLOAT_EQ(p.DistanceTo(q), 5.0f);
  // The L1 distance adds the absolute differences: |1-0| + |2-4| + |3+1| = 7.
  EXPECT_FLOAT_EQ(p.DistanceL1To(VEXOPointf(0, 4, -1)), 1 + 2 + 4);

  VEXOPointf corner(1, 5, -2);
  // Works per component and in place, so the GetMinimum call below starts from (3, 5, -1) and not
  // from the original corner.
  corner.GetMaximum(VEXOPointf(3, 2, -1));
  expectComponents(corner, 3, 5, -1);
  corner.GetMinimum(VEXOPointf(0, 7, -4));
  expectComponents(corner, 0, 5, -4);
}

TEST(VEXOPointfTest, VectorArithmetic) {
  const VEXOVectorf u(1, 2, 3), v(-2, 0, 1);
  expectComponents(u + v, -1, 2, 4);
  expectComponents(u + VEXOPointf(1, 1, 1), 2, 3, 4);
  expectComponents(u - v, 3, 2, 2);
  expectComponents(-u, -1, -2, -3);
  expectComponents(u * 2.0f, 2, 4, 6);
  expectComponents(2.0f * u, 2, 4, 6);
  expectComponents(u / 2.0f, 0.5f, 1, 1.5f);
  // Between two vectors * is the dot product: -2 + 0 + 3 = 1.
  EXPECT_FLOAT_EQ(u * v, 1.0f);
  expectComponents(VEXOVectorf(1, 0, 0) ^ VEXOVectorf(0, 1, 0), 0, 0, 1);
  // The cross product is (2*1 - 3*0, 3*(-2) - 1*1, 1*0 - 2*(-2)) = (2, -7, 4), which pins the
  // operand order.
  expectComponents(u ^ v, 2, -7, 4);
  EXPECT_FLOAT_EQ(VEXOVectorf(2, 3, 6).Norm(), 7.0f);

  VEXOVectorf w;
  w.SetCoord(4, 5, 6);
  float a = 0, b = 0, c = 0;
  w.GetCoord(a, b, c);
  expectXYZ(a, b, c, 4, 5, 6);
  const float in[3] = {7, 8, 9};
  w.SetCoord(in);
  float out[3] = {};
  w.GetCoord(out);
  expectXYZ(out[0], out[1], out[2], 7, 8, 9);
}

// Equality is "parallel and of equal length" within FuzzPos, so the sense
// is not compared.
TEST(VEXOPointfTest, VectorEqualityIgnoresTheSense) {
  const VEXOVectorf v(1, 0, 0);
  EXPECT_TRUE(v == VEXOVectorf(-1, 0, 0));
  // A length difference of 5e-7 is accepted and one of 5e-6 is not, so the tolerance lies between
  // them.
  EXPECT_TRUE(v == VEXOVectorf(1 + 5e-7f, 0, 0));
  EXPECT_FALSE(v == VEXOVectorf(1 + 5e-6f, 0, 0));
  EXPECT_FALSE(v == VEXOVectorf(0, 1, 0));
  EXPECT_FALSE(v == VEXOVectorf(1, 1e-5f, 0));
}

TEST(VEXOPointfTest, NormalizeTurnsTinyVectorsIntoTheXAxis) {
  struct Case {
    VEXOVectorf in;
    float x, y, z;
  };
  const Case cases[] = {
      {VEXOVectorf(3, 0, 4), 0.6f, 0, 0.8f},
      {VEXOVectorf(0, -2, 0), 0, -1, 0},
      {VEXOVectorf(0, 0, 0), 1, 0, 0},
      // The squared length decides: 2.5e-15 is below the limit of 1e-14.
      {VEXOVectorf(0, 5e-8f, 0), 1, 0, 0},
      {VEXOVectorf(0, 0, 1e-6f), 0, 0, 1},
  };
  for (const Case& c : cases) {
    // Normalize changes its object, so the const table entry is copied first. The direction
    // constructor must then give the same result from the same input, including the x-axis
    // fallback.
    VEXOVectorf v = c.in;
    v.Normalize();
    expectComponents(v, c.x, c.y, c.z);
    expectComponents(VEXODirectionf(c.in), c.x, c.y, c.z);
  }
}

TEST(VEXOPointfTest, DirectionsStayUnit) {
  expectComponents(VEXODirectionf(0, 0, 0), 1, 0, 0);
  expectComponents(VEXODirectionf(3, 0, 4), 0.6f, 0, 0.8f);
  const float xyz[3] = {0, 5, 0};
  expectComponents(VEXODirectionf(xyz), 0, 1, 0);
  expectComponents(VEXODirectionf(VEXOPointf(1, 1, 1), VEXOPointf(1, 1, -3)), 0, 0, -1);
  expectComponents(-VEXODirectionf(0, 1, 0), 0, -1, 0);

  // The copy renormalises a direction whose components were written.
  VEXODirectionf d;
  // Writing a member does not renormalise, so d keeps length 2 until Normalize is called on it.
  d.x = 2;
  expectComponents(VEXODirectionf(d), 1, 0, 0);
  d.Normalize();
  expectComponents(d, 1, 0, 0);

  // Cross products and scaled copies are plain vectors.
  const VEXODirectionf ex(1, 0, 0), ey(0, 1, 0);
  expectComponents(ex ^ ey, 0, 0, 1);
  expectComponents(ex ^ VEXOVectorf(0, 2, 0), 0, 0, 2);
  expectComponents(ey * 3.0f, 0, 3, 0);
  expectComponents(3.0f * ey, 0, 3, 0);
}

TEST(VEXOPointfTest, AngleTo) {
  const VEXOVectorf ex(1, 0, 0), ey(0, 1, 0), ez(0, 0, 1);
  EXPECT_NEAR(ex.AngleTo(ey), kPi / 2, 1e-12);
  EXPECT_NEAR(ex.AngleTo(VEXOVectorf(-1, 0, 0)), kPi, 1e-12);
  EXPECT_NEAR(ex.AngleTo(VEXOVectorf(1, 1, 0)), kPi / 4, 1e-7);
  EXPECT_EQ(ex.AngleTo(VEXOVectorf(0, 0, 0)), 0.0);
  EXPECT_EQ(VEXOVectorf(0, 1e-15f, 0).AngleTo(ex), 0.0);

  EXPECT_NEAR(ex.AngleTo(ey, ez), kPi / 2, 1e-12);
  // The third argument picks the side from which the turn is measured. ex ^ ey points along +z, so
  // ez gives pi/2, while -ez gives 2*pi - pi/2 = 3*pi/2.
  EXPECT_NEAR(ex.AngleTo(ey, -ez), 3 * kPi / 2, 1e-12);
  // Here the cross product is (0, 0, -1), against ez, so the plain angle 3*pi/4 becomes 2*pi -
  // 3*pi/4 = 5*pi/4.
  EXPECT_NEAR(ex.AngleTo(VEXOVectorf(-1, -1, 0), ez), 5 * kPi / 4, 1e-7);
  EXPECT_NEAR(ex.AngleTo(VEXOVectorf(-1, 0, 0), ez), kPi, 1e-12);
  // Parallel vectors: the angle is 0, not a full turn.
  EXPECT_EQ(ex.AngleTo(VEXOVectorf(2, 0, 0), ez), 0.0);
  // A reference the cross product does not point along counts as the
  // other side.
  EXPECT_NEAR(ex.AngleTo(ey, VEXOVectorf(1, 0, 0)), 3 * kPi / 2, 1e-12);
  EXPECT_EQ(ex.AngleTo(VEXOVectorf(0, 0, 0), ez), 0.0);
}

} // namespace
