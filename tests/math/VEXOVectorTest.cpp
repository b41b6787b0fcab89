/*
 * Checks the double-precision vector: construction, indexing, arithmetic, equality, normalisation
 * and angles. Each case builds its own vectors, so the tests share no state.
 */
#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/VEXOVector.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectVector(const VEXOVector& v, double x, double y, double z) {
  EXPECT_DOUBLE_EQ(v.x, x);
  EXPECT_DOUBLE_EQ(v.y, y);
  EXPECT_DOUBLE_EQ(v.z, z);
}

TEST(VEXOVectorTest, ConstructionAndClampedIndex) {
  expectVector(VEXOVector(), 1, 0, 0);
  const double xyz[3] = {4, 5, 6};
  VEXOVector v(xyz);
  expectVector(v, 4, 5, 6);
  // An index outside 0 to 2 is clamped to the nearest end: -2 reads x and 3 reads z. The write
  // through v[9] below therefore changes z.
  EXPECT_EQ(v[-2], 4);
  EXPECT_EQ(v[1], 5);
  EXPECT_EQ(v[3], 6);
  v[9] = 7;
  EXPECT_EQ(v.z, 7);
  VEXOVector w(v);
  w = VEXOVector(1, 2, 3);
  expectVector(w, 1, 2, 3);
}

TEST(VEXOVectorTest, Arithmetic) {
  const VEXOVector a(1, 2, 3), b(4, 5, 6);
  EXPECT_EQ(a * b, 32);
  expectVector(a + b, 5, 7, 9);
  expectVector(b - a, 3, 3, 3);
  expectVector(-a, -1, -2, -3);
  expectVector(2.0 * a, 2, 4, 6);
  expectVector(a / 2.0, 0.5, 1, 1.5);
  // A zero divisor is not intercepted; the components follow floating-point rules and become
  // infinite.
  const VEXOVector inf = a / 0.0;
  EXPECT_TRUE(std::isinf(inf.x));
  // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
  expectVector(a ^ b, -3, 6, -3);
  expectVector(VEXOVector(0, 1, 0) ^ VEXOVector(1, 0, 0), 0, 0, -1);
  EXPECT_DOUBLE_EQ(VEXOVector(2, 3, 6).Magnitude(), 7);
}

TEST(VEXOVectorTest, EqualityIgnoresSense) {
  EXPECT_TRUE(VEXOVector(1, 0, 0) == VEXOVector(-1, 0, 0));
  EXPECT_TRUE(VEXOVector(1, 2, 3) == VEXOVector(1, 2, 3 + 1e-7));
  EXPECT_FALSE(VEXOVector(1, 0, 0) == VEXOVector(2, 0, 0));
  EXPECT_FALSE(VEXOVector(1, 0, 0) == VEXOVector(0, 1, 0));
}

TEST(VEXOVectorTest, NormalizeAndAngle) {
  // A length of 1e-15 is too short to normalise and gives the x axis, while 1e-13 below keeps its
  // own direction, so the limit lies between them.
  VEXOVector v(0, 0, 1e-15);
  v.Normalize();
  expectVector(v, 1, 0, 0);
  VEXOVector w(0, 0, 1e-13);
  w.Normalize();
  expectVector(w, 0, 0, 1);
  VEXOVector u(3, 0, 4);
  u.Normalize();
  expectVector(u, 0.6, 0, 0.8);

  const double pi = Gk_Def::VEXOPI;
  EXPECT_DOUBLE_EQ(VEXOVector(1, 0, 0).AngleTo(VEXOVector(0, 2, 0)), pi / 2);
  EXPECT_DOUBLE_EQ(VEXOVector(1, 0, 0).AngleTo(VEXOVector(-1, 0, 0)), pi);
  EXPECT_EQ(VEXOVector(0, 0, 0).AngleTo(VEXOVector(1, 0, 0)), 0.0);
  EXPECT_EQ(VEXOVector(1, 0, 0).AngleTo(VEXOVector(0, 0, 1e-15)), 0.0);
  // Parallel vectors whose cosine rounds past 1 still give 0, not NaN.
  const VEXOVector d(1, 1, 1);
  EXPECT_EQ(d.AngleTo(d), 0.0);
  EXPECT_DOUBLE_EQ(d.AngleTo(-d), pi);
}

} // namespace
