/*
 * Checks a component placement, twelve doubles plus a scale, against hand-worked numbers and
 * against the matrix and morph types. The twelve values are the rotation column by column at
 * indices 0 to 8, then the translation at 9 to 11. Random placements, from randomPlacement or from
 * morphs, go through setters, getters and products, and the resulting elements or points are
 * compared. The generators have fixed seeds, and the tests share only constants and helpers, so
 * they can run in any order.
 */
#include <vexobase/core/VEXOResult.h>
#include <vexobase/math/VEXO4x4Matrix.h>
#include <vexobase/math/VEXOAssemblyComponentTransform.h>
#include <vexobase/math/VEXOMorph.h>
#include <vexobase/math/VEXOPoint.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// A quarter turn about z (R(0, 1) = -1, R(1, 0) = 1) moved by (1, 2, 3),
// rotation stored column by column.
const double kQuarterTurn[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3};

// A random proper rotation (column by column) and translation.
void randomPlacement(std::mt19937& random, double values[12]) {
  std::uniform_real_distribution<double> angle(-3.0, 3.0), coordinate(-100.0, 100.0);
  const double a = angle(random), b = angle(random), c = angle(random);
  // Rz(a).Ry(b).Rx(c), written out by rows, then stored by columns.
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
               sc = std::sin(c);
  // A product of three rotations has determinant +1, so no mirror comes out of here.
  const double r[3][3] = {{ca * cb, ca * sb * sc - sa * cc, ca * sb * cc + sa * sc},
                          {sa * cb, sa * sb * sc + ca * cc, sa * sb * cc - ca * sc},
                          {-sb, cb * sc, cb * cc}};
  // Element (i, j) goes to index 3 * j + i: r[1][0] lands in values[1] and r[0][1] in values[3].
  // Exchanging the indices would store the transpose, which is the inverse rotation.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      values[3 * j + i] = r[i][j];
  for (int i = 9; i < 12; ++i)
    values[i] = coordinate(random);
}

// With the default tolerance of zero the values must be equal, though 0 and -0 still match. Both
// arrays must hold at least n floats.
void expectFloats(const float* actual, const float* expected, int n, float tol = 0.0f) {
  for (int k = 0; k < n; ++k)
    EXPECT_NEAR(actual[k], expected[k], tol) << "index " << k;
}

TEST(VEXOAssemblyComponentTransformTest, DefaultIsTheIdentity) {
  const VEXOAssemblyComponentTransform t;
  EXPECT_TRUE(t.IsIdentityTransform());
  EXPECT_TRUE(t.IsValid());
  EXPECT_FALSE(t.IsMirrorTransform());
  double determinant = 0, scale = 0, values[12];
  EXPECT_EQ(t.GetDeterminant(determinant), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(determinant, 1.0);
  EXPECT_EQ(t.GetScale(scale), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(scale, 1.0);
  EXPECT_EQ(t.Get(values), VEXO_RESULT_SUCCESS);
  const double identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  for (int k = 0; k < 12; ++k)
    EXPECT_EQ(values[k], identity[k]);
}

TEST(VEXOAssemblyComponentTransformTest, IdentityToleranceIsStrictlyBelowOneMillionth) {
  struct Case {
    int index;
    double value;
    bool identity;
  };
  // Each element is held against the identity on its own: 1 + 9e-7 is off by 9e-7 and passes,
  // while a shift of exactly -1e-6 fails, so the bound itself is outside. Both signs appear, so a
  // comparison without the absolute value would be caught.
  const Case cases[] = {
      {11, 1e-7, true}, {11, 1e-5, false}, {0, 1 + 9e-7, true}, {0, 1 - 2e-6, false},
      {3, -5e-7, true}, {3, 2e-6, false},  {9, -1e-6, false},
  };
  for (const Case& c : cases) {
    double values[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    values[c.index] = c.value;
    VEXOAssemblyComponentTransform t;
    ASSERT_EQ(t.Set(values), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(t.IsIdentityTransform(), c.identity) << c.index << " " << c.value;
  }

  // Asking after each change matters: an answer remembered from the small shift must not survive
  // the large one.
  VEXOAssemblyComponentTransform moved;
  const double small[3] = {0, 0, 1e-7}, large[3] = {0, 0, 1e-5};
  moved.SetTranslation(small);
  EXPECT_TRUE(moved.IsIdentityTransform());
  moved.SetTranslation(large);
  EXPECT_FALSE(moved.IsIdentityTransform());
  // The scale takes no part.
  moved.SetTranslation(small);
  EXPECT_EQ(moved.SetScale(5.0), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(moved.IsIdentityTransform());
}

TEST(VEXOAssemblyComponentTransformTest, MirrorAndValidity) {
  VEXOAssemblyComponentTransform t;
  const double mirror[9] = {1, 0, 0, 0, 1, 0, 0, 0, -1};
  ASSERT_EQ(t.SetRotation(mirror), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(t.IsMirrorTransform());
  EXPECT_TRUE(t.IsValid());
  double determinant = 0;
  t.GetDeterminant(determinant);
  EXPECT_EQ(determinant, -1.0);

  // The zero y column makes the determinant 0. The setter still stores it, and the placement is
  // then neither valid nor a mirror.
  const double zeroColumn[9] = {1, 0, 0, 0, 0, 0, 0, 0, 1};
  t.SetRotation(zeroColumn);
  EXPECT_FALSE(t.IsValid());
  EXPECT_FALSE(t.IsMirrorTransform());
  t.GetDeterminant(determinant);
  EXPECT_EQ(determinant, 0.0);

  // Every setter forgets the cached determinant.
  const double scaled[9] = {2, 0, 0, 0, 2, 0, 0, 0, 2};
  t.SetRotation(scaled);
  t.GetDeterminant(determinant);
  EXPECT_EQ(determinant, 8.0);
  // Read by rows this exchanges x and y, so the determinant goes from 2 * 2 * 2 = 8 to -1. An old
  // value kept by this setter would still read 8.
  const float flipped[12] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  t.Set3x4ByRow(flipped);
  t.GetDeterminant(determinant);
  EXPECT_EQ(determinant, -1.0);
  EXPECT_TRUE(t.IsMirrorTransform());
}

TEST(VEXOAssemblyComponentTransformTest, ValuesScaleAndCopies) {
  VEXOAssemblyComponentTransform t(kQuarterTurn, 2.5);
  double rotation[9], translation[3], scale = 0;
  t.GetRotation(rotation);
  t.GetTranslation(translation);
  t.GetScale(scale);
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(rotation[k], kQuarterTurn[k]);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(translation[k], kQuarterTurn[9 + k]);
  EXPECT_EQ(scale, 2.5);
  EXPECT_FALSE(t.IsIdentityTransform());

  // The source was asked whether it is the identity just before, so whatever it keeps about that
  // answer has to reach the copy correctly or be worked out again.
  const VEXOAssemblyComponentTransform copy(t);
  double values[12];
  copy.Get(values);
  for (int k = 0; k < 12; ++k)
    EXPECT_EQ(values[k], kQuarterTurn[k]);
  copy.GetScale(scale);
  EXPECT_EQ(scale, 2.5);
  EXPECT_FALSE(copy.IsIdentityTransform());
  double determinant = 0;
  copy.GetDeterminant(determinant);
  EXPECT_EQ(determinant, 1.0);

  VEXOAssemblyComponentTransform assigned;
  assigned = t;
  EXPECT_FALSE(assigned.IsIdentityTransform());
  assigned.GetScale(scale);
  EXPECT_EQ(scale, 2.5);
}

TEST(VEXOAssemblyComponentTransformTest, NullArraysAreRefused) {
  VEXOAssemblyComponentTransform t(kQuarterTurn, 1.0);
  EXPECT_EQ(t.Get(nullptr), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(t.Set(nullptr), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(t.GetRotation(nullptr), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(t.SetRotation(nullptr), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(t.GetTranslation(nullptr), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(t.SetTranslation(nullptr), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(t.Get4x4ByColumn(nullptr), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(t.Get4x4ByRow(nullptr), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(t.Set4x4ByColumn(nullptr), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(t.Set3x4ByRow(nullptr), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(t.ApplyTransform(nullptr), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(t.ApplyRotation(nullptr), VEXO_RESULT_INVALID_ARGUMENT);
  // The placement is not the identity, so a refused call that had reset or overwritten it would
  // show here.
  double values[12];
  t.Get(values);
  for (int k = 0; k < 12; ++k)
    EXPECT_EQ(values[k], kQuarterTurn[k]);

  // A null array at construction keeps the identity placement.
  const VEXOAssemblyComponentTransform fromNull(nullptr, 3.0);
  // Only the missing array is ignored; the scale given beside it is still taken.
  EXPECT_TRUE(fromNull.IsIdentityTransform());
  double scale = 0;
  fromNull.GetScale(scale);
  EXPECT_EQ(scale, 3.0);
}

TEST(VEXOAssemblyComponentTransformTest, MatrixLayouts) {
  const VEXOAssemblyComponentTransform t(kQuarterTurn, 1.0);
  float byRow[16], byColumn[16];
  ASSERT_EQ(t.Get4x4ByRow(byRow), VEXO_RESULT_SUCCESS);
  ASSERT_EQ(t.Get4x4ByColumn(byColumn), VEXO_RESULT_SUCCESS);
  // By rows the translation ends each of the first three rows, at indices 3, 7 and 11. By columns
  // it fills the last column, at 12, 13 and 14.
  const float rows[16] = {0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1};
  const float columns[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
  expectFloats(byRow, rows, 16);
  expectFloats(byColumn, columns, 16);

  VEXOAssemblyComponentTransform fromColumns;
  ASSERT_EQ(fromColumns.Set4x4ByColumn(byColumn), VEXO_RESULT_SUCCESS);
  // The first twelve floats of the 4x4 by rows are exactly the 3x4 by rows, so the larger array
  // can be passed on as it is.
  VEXOAssemblyComponentTransform fromRows;
  ASSERT_EQ(fromRows.Set3x4ByRow(byRow), VEXO_RESULT_SUCCESS);
  double a[12], b[12];
  fromColumns.Get(a);
  fromRows.Get(b);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(a[k], kQuarterTurn[k]);
    EXPECT_EQ(b[k], kQuarterTurn[k]);
  }
}

TEST(VEXOAssemblyComponentTransformTest, LayoutsRoundTripOnRandomPlacements) {
  std::mt19937 random(11);
  for (int n = 0; n < 100; ++n) {
    double values[12];
    randomPlacement(random, values);
    const VEXOAssemblyComponentTransform t(values, 1.0);
    float byColumn[16], byRow[16];
    t.Get4x4ByColumn(byColumn);
    t.Get4x4ByRow(byRow);
    VEXOAssemblyComponentTransform back, backFromRows;
    back.Set4x4ByColumn(byColumn);
    backFromRows.Set3x4ByRow(byRow);
    double a[12], b[12];
    back.Get(a);
    backFromRows.Get(b);
    // Rounding to float errs by at most 2^-24 of the value, about 5.96e-8, so 6e-8 just covers it;
    // a coordinate of 100 may be off by 6e-6. The added 1e-30 keeps the tolerance above zero when
    // a value is 0.
    for (int k = 0; k < 12; ++k) {
      // Single precision: half a unit in the last place of the value.
      const double tol = std::fabs(values[k]) * 6e-8 + 1e-30;
      EXPECT_NEAR(a[k], values[k], tol);
      EXPECT_NEAR(b[k], values[k], tol);
    }
  }
}

TEST(VEXOAssemblyComponentTransformTest, ApplyTransformAndRotation) {
  const VEXOAssemblyComponentTransform t(kQuarterTurn, 1.0);
  // The turn takes (1, 0, 0) to (0, 1, 0), then the shift (1, 2, 3) gives (1, 3, 3). The array is
  // overwritten in place.
  float p[3] = {1, 0, 0};
  ASSERT_EQ(t.ApplyTransform(p), VEXO_RESULT_SUCCESS);
  const float moved[3] = {1, 3, 3};
  expectFloats(p, moved, 3);
  // ApplyRotation leaves the shift out, so the same input ends at (0, 1, 0).
  float v[3] = {1, 0, 0};
  ASSERT_EQ(t.ApplyRotation(v), VEXO_RESULT_SUCCESS);
  const float turned[3] = {0, 1, 0};
  expectFloats(v, turned, 3);

  // Within the identity tolerance nothing moves at all.
  const double nearlyIdentity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 5e-7};
  const VEXOAssemblyComponentTransform still(nearlyIdentity, 1.0);
  // Floats near 3 are about 2.4e-7 apart, so adding 5e-7 to z would show in the exact comparison.
  // The point has to be left alone, not merely moved very little.
  float q[3] = {1, 2, 3};
  still.ApplyTransform(q);
  const float same[3] = {1, 2, 3};
  expectFloats(q, same, 3);
}

// The 4x4 layout read by column is the row-vector matrix of VEXO4x4Matrix:
// both carry a point to the same place.
TEST(VEXOAssemblyComponentTransformTest, ColumnLayoutIsTheRowVectorMatrix) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> coordinate(-10.0f, 10.0f);
  for (int n = 0; n < 100; ++n) {
    double values[12];
    randomPlacement(random, values);
    const VEXOAssemblyComponentTransform t(values, 1.0);
    float elements[16];
    // Read as rows of four, indices 12 to 14 are the bottom row, which is where a row-vector
    // product takes its translation from.
    t.Get4x4ByColumn(elements);
    const VEXO4x4Matrix m(elements);
    // The language leaves the order of these three draws open, so the point may differ between
    // compilers; the check holds for whichever point comes out.
    const VEXOPointf p(coordinate(random), coordinate(random), coordinate(random));
    float q[3] = {p.x, p.y, p.z};
    t.ApplyTransform(q);
    const VEXOPointf r = m * p;
    EXPECT_NEAR(r.x, q[0], 1e-4f);
    EXPECT_NEAR(r.y, q[1], 1e-4f);
    EXPECT_NEAR(r.z, q[2], 1e-4f);
  }
}

// A rigid morph written into the twelve values (its matrix column by
// column, then its translation) places points where the morph does: both
// use column vectors.
TEST(VEXOAssemblyComponentTransformTest, MorphPartsMakeThePlacement) {
  std::mt19937 random(13);
  std::uniform_real_distribution<double> component(-1.0, 1.0), angle(-3.0, 3.0);
  for (int n = 0; n < 100; ++n) {
    const VEXOMorph3D turn(VEXOPoint3D(component(random), component(random), component(random)), angle(random));
    const VEXOMorph3D morph(turn.affine(), VEXOPoint3D(component(random) * 50, 0, component(random) * 50), 1.0);
    double values[12];
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        values[3 * j + i] = morph.affine().GetElement(i, j);
    VEXOGetDoublesFromVEXOPoint3D(morph.translation(), values + 9);
    const VEXOAssemblyComponentTransform placement(values, 1.0);
    EXPECT_FALSE(placement.IsMirrorTransform());

    VEXOPoint3D p(component(random) * 10, component(random) * 10, component(random) * 10);
    float q[3] = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
    // The point is rebuilt from its rounded floats so that both paths start from the same
    // coordinates and the comparison measures the transforms alone.
    p = VEXOPoint3D(q[0], q[1], q[2]);
    p.Transform(morph, false);
    placement.ApplyTransform(q);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(q[k], p[k], 1e-4);
  }
}

// Morph -> placement -> morph gives the morph back: the same matrix,
// translation and scale, and the flags recomputed from them.
TEST(VEXOAssemblyComponentTransformTest, MorphRoundTripsThroughThePlacement) {
  std::mt19937 random(29);
  std::uniform_real_distribution<double> component(-1.0, 1.0), angle(-3.0, 3.0), scale(0.1, 4.0);
  for (int n = 0; n < 100; ++n) {
    const VEXOMorph3D turn(VEXOPoint3D(component(random), component(random), component(random)), angle(random));
    const VEXOMorph3D morph(turn.affine(),
                            VEXOPoint3D(component(random) * 50, component(random) * 50, component(random) * 50),
                            scale(random));
    double values[12];
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        values[3 * j + i] = morph.affine().GetElement(i, j);
    VEXOGetDoublesFromVEXOPoint3D(morph.translation(), values + 9);
    // The scale is not among the twelve values, so it has to be handed over as a separate
    // argument.
    const VEXOMorph3D back(VEXOAssemblyComponentTransform(values, morph.scaleFactor()));
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j)
        EXPECT_DOUBLE_EQ(back.affine().GetElement(i, j), morph.affine().GetElement(i, j));
      EXPECT_DOUBLE_EQ(back.translation()[i], morph.translation()[i]);
    }
    EXPECT_DOUBLE_EQ(back.scaleFactor(), morph.scaleFactor());
    EXPECT_TRUE(back.isEqual(morph));
  }
  // The identity placement gives the identity morph, flags included.
  const VEXOMorph3D identity{VEXOAssemblyComponentTransform()};
  // The braces above are needed: with parentheses the language would read that line as the
  // declaration of a function.
  EXPECT_TRUE(identity.isIdentity());
  const double shift[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 10};
  const VEXOMorph3D moved{VEXOAssemblyComponentTransform(shift, 1.0)};
  EXPECT_TRUE(moved.isTranslation());
}

TEST(VEXOAssemblyComponentTransformTest, ProductAppliesTheOtherFirst) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> coordinate(-10.0f, 10.0f);
  for (int n = 0; n < 50; ++n) {
    double a[12], b[12];
    randomPlacement(random, a);
    randomPlacement(random, b);
    // The scales 2 and 3 are there to be noticed: the product has scale 1, not 6, and the points
    // below agree only because ApplyTransform leaves the scale out.
    const VEXOAssemblyComponentTransform ta(a, 2.0), tb(b, 3.0);
    const VEXOAssemblyComponentTransform product = ta * tb;
    double scale = 0;
    product.GetScale(scale);
    EXPECT_EQ(scale, 1.0);
    float p[3] = {coordinate(random), coordinate(random), coordinate(random)};
    float q[3] = {p[0], p[1], p[2]};
    product.ApplyTransform(p);
    // The right factor goes first: (ta * tb) p = ta (tb p). Exchanging these two calls would in
    // general give another point, since rotations about different axes do not commute.
    tb.ApplyTransform(q);
    ta.ApplyTransform(q);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(p[k], q[k], 1e-3f);
  }

  const VEXOAssemblyComponentTransform quarter(kQuarterTurn, 1.0);
  const VEXOAssemblyComponentTransform twice = quarter * quarter;
  double values[12];
  twice.Get(values);
  // A half turn about z; t = R.t + t = (-2, 1, 3) + (1, 2, 3).
  const double expected[12] = {-1, 0, 0, 0, -1, 0, 0, 0, 1, -1, 3, 6};
  for (int k = 0; k < 12; ++k)
    EXPECT_NEAR(values[k], expected[k], 1e-15);
  EXPECT_FALSE(twice.IsMirrorTransform());
}

} // namespace
