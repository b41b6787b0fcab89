/*
 * Tests a 4x4 float matrix that stores a determinant and a scaling beside its sixteen elements.
 * Points are treated as row vectors: the translation sits in the last row, and in a product the
 * left operand acts first, although a point is written to the right of the matrix. Some operations
 * recompute the stored determinant and others carry it along, so several tests check it apart from
 * the elements. Expected values are worked out by hand, or come from seeded random input checked
 * against the identity or a double-precision rotation.
 */
#include <vexobase/math/VEXO4x4Matrix.h>
#include <vexobase/math/VEXOMorph.h>
#include <vexobase/math/VEXOPoint.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

const float kPi = 3.14159265358979f;
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A template so that points, vectors and directions can share it. The default tolerance absorbs
// rounding, such as the cosine of kPi / 2, which in float is about -4e-8 instead of 0.
template <class V>
void expectXYZ(const V& v, float x, float y, float z, float tol = 1e-6f) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

// Elements run row by row: k is row k / 4, column k % 4. A tolerance of 0 demands equal values.
void expectElements(const VEXO4x4Matrix& m, const float (&expected)[16], float tol = 1e-6f) {
  const float* e = m.GetMatrix();
  for (int k = 0; k < 16; ++k)
    EXPECT_NEAR(e[k], expected[k], tol) << "element " << k;
}

TEST(VEXO4x4MatrixTest, DefaultIsTheIdentity) {
  const VEXO4x4Matrix m;
  EXPECT_EQ(m.IsIdentity(), 1);
  EXPECT_EQ(m.GetDeterminant(), 1.0f);
  EXPECT_EQ(m.GetScaling(), 1.0f);
  expectElements(m, kIdentity, 0.0f);
  EXPECT_TRUE(m == VEXO4x4Matrix(kIdentity));
  VEXO4x4Matrix moved;
  // Neither IsIdentity nor == allows a tolerance: 1e-30 in one element is enough to differ.
  moved.SetElement(3, 0, 1e-30f);
  EXPECT_EQ(moved.IsIdentity(), 0);
  EXPECT_FALSE(moved == m);
}

TEST(VEXO4x4MatrixTest, RowConstructors) {
  const VEXO4x4Matrix axes(VEXOVectorf(0, 2, 0), VEXOVectorf(-2, 0, 0), VEXOVectorf(0, 0, 2),
                           VEXOVectorf(1, 2, 3));
  expectElements(axes, {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1}, 0.0f);
  EXPECT_FLOAT_EQ(axes.GetDeterminant(), 8.0f);
  EXPECT_FLOAT_EQ(axes.GetScaling(), 2.0f);
  // The point picks the first row (0, 2, 0) and adds the translation (1, 2, 3), giving (1, 4, 3).
  // The vector below takes the row alone.
  expectXYZ(axes * VEXOPointf(1, 0, 0), 1, 4, 3);
  expectXYZ(axes * VEXOVectorf(1, 0, 0), 0, 2, 0);

  float r0[3] = {0, 2, 0}, r1[3] = {-2, 0, 0}, r2[3] = {0, 0, 2};
  float* rows[3] = {r0, r1, r2};
  EXPECT_TRUE(VEXO4x4Matrix(rows, VEXOVectorf(1, 2, 3)) == axes);

  // Sixteen elements are taken as they are, column 3 included.
  const float raw[16] = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 8};
  const VEXO4x4Matrix m(raw);
  expectElements(m, raw, 0.0f);
  // The determinant is that of the upper left 3x3 block; over all sixteen elements it would be 8.
  EXPECT_EQ(m.GetDeterminant(), 1.0f);

  const VEXO4x4Matrix scaled(VEXOVectorf(4, 5, 6), 3.0f);
  expectElements(scaled, {3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, 4, 5, 6, 1}, 0.0f);
  EXPECT_EQ(scaled.GetDeterminant(), 27.0f);
  EXPECT_EQ(scaled.GetScaling(), 3.0f);
}

TEST(VEXO4x4MatrixTest, ScalingFromTheDeterminant) {
  struct Case {
    float d;
    float scaling;
  };
  // The scaling is the cube root of the determinant's magnitude, so the sign is lost: -8 gives 2.
  // Determinants a hair away from 1 are expected to give 1, while 1.00001 keeps its own root.
  const Case cases[] = {
      {8.0f, 2.0f},  {1.0000005f, 1.0f}, {0.9999995f, 1.0f}, {-1.0000005f, 1.0f},
      {-8.0f, 2.0f}, {27.0f, 3.0f},      {0.125f, 0.5f},     {1.00001f, std::cbrt(1.00001f)},
  };
  for (const Case& c : cases) {
    // The identity with one diagonal element replaced has exactly that element as its determinant.
    const float elements[16] = {c.d, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const VEXO4x4Matrix m(elements);
    EXPECT_FLOAT_EQ(m.GetDeterminant(), c.d);
    EXPECT_FLOAT_EQ(m.GetScaling(), c.scaling) << c.d;
  }
}

// In the row-vector convention the rotation turns points by -angle seen
// from the tip of the axis.
TEST(VEXO4x4MatrixTest, RotationAboutAnAxisThroughACentre) {
  const VEXOPointf origin;
  // The vector's direction is the axis and its length the angle in radians.
  const VEXO4x4Matrix aboutZ(VEXOVectorf(0, 0, kPi / 2), origin, 1.0f);
  expectXYZ(aboutZ * VEXOPointf(1, 0, 0), 0, -1, 0);
  EXPECT_NEAR(aboutZ.GetDeterminant(), 1.0f, 1e-6f);
  EXPECT_EQ(aboutZ.GetScaling(), 1.0f);
  const VEXO4x4Matrix aboutMinusZ(VEXOVectorf(0, 0, -kPi / 2), origin, 1.0f);
  expectXYZ(aboutMinusZ * VEXOPointf(1, 0, 0), 0, 1, 0);

  const VEXO4x4Matrix aboutX(VEXOVectorf(kPi / 2, 0, 0), origin, 1.0f);
  expectXYZ(aboutX * VEXOPointf(0, 1, 0), 0, 0, -1);
  expectXYZ(aboutX * VEXOPointf(0, 0, 1), 0, 1, 0);

  const VEXO4x4Matrix throughCentre(VEXOVectorf(0, 0, kPi / 2), VEXOPointf(1, 0, 0), 1.0f);
  expectXYZ(throughCentre * VEXOPointf(1, 0, 0), 1, 0, 0);
  // The point lies one unit from the centre: the offset (1, 0, 0) turns to (0, -1, 0), and adding
  // the centre gives (1, -1, 0).
  expectXYZ(throughCentre * VEXOPointf(2, 0, 0), 1, -1, 0);
  // Vectors are not moved by the centre.
  expectXYZ(throughCentre * VEXOVectorf(1, 0, 0), 0, -1, 0);

  // The scale multiplies the 3x3 block only.
  const VEXO4x4Matrix scaled(VEXOVectorf(0, 0, kPi / 2), origin, 2.0f);
  expectXYZ(scaled * VEXOPointf(1, 0, 0), 0, -2, 0);
  EXPECT_NEAR(scaled.GetDeterminant(), 8.0f, 1e-5f);
  EXPECT_NEAR(scaled.GetScaling(), 2.0f, 1e-6f);

  // Without a rotation: diag(s, s, s, 1), the centre unused.
  const VEXO4x4Matrix still(VEXOVectorf(0, 0, 0), VEXOPointf(5, 5, 5), 3.0f);
  expectElements(still, {3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1}, 0.0f);
  EXPECT_EQ(still.GetDeterminant(), 27.0f);
  EXPECT_EQ(still.GetScaling(), 3.0f);
}

// Against the double-precision rotation morph, which turns by +angle in the
// column-vector convention.
TEST(VEXO4x4MatrixTest, RotationAgreesWithTheMorphTurningTheOtherWay) {
  // The fixed seed repeats the same sequence on each run. Which component gets which draw may
  // vary, since the order of evaluating arguments is left to the compiler.
  std::mt19937 random(17);
  std::uniform_real_distribution<float> component(-1.0f, 1.0f), angle(0.01f, 3.0f);
  for (int n = 0; n < 200; ++n) {
    VEXOVectorf axis(component(random), component(random), component(random));
    // A very short axis is skipped, because normalising it would magnify its rounding error or
    // divide by zero.
    if (axis.Norm() < 0.1f)
      continue;
    axis.Normalize();
    const float theta = angle(random);
    const VEXO4x4Matrix m(axis * theta, VEXOPointf(), 1.0f);
    // The negated angle makes up for the opposite sense of rotation, so both sides should move the
    // point to the same place.
    const VEXOMorph3D morph(VEXOPoint3D(axis.x, axis.y, axis.z), -static_cast<double>(theta));
    const VEXOPointf p(component(random), component(random), component(random));
    VEXOPoint3D q(p.x, p.y, p.z);
    q.Transform(morph, false);
    const VEXOPointf r = m * p;
    EXPECT_NEAR(r.x, q[0], 1e-5f);
    EXPECT_NEAR(r.y, q[1], 1e-5f);
    EXPECT_NEAR(r.z, q[2], 1e-5f);
  }
}

TEST(VEXO4x4MatrixTest, TranslationRotationAndScale) {
  const VEXOPointf origin;
  const VEXO4x4Matrix turnedThenMoved(VEXOVectorf(1, 2, 3), VEXOVectorf(0, 0, kPi / 2), origin, 1.0f);
  // Rotation comes first and translation last: (1, 0, 0) turns to (0, -1, 0), and adding (1, 2, 3)
  // gives (1, 1, 3).
  expectXYZ(turnedThenMoved * VEXOPointf(1, 0, 0), 1, 1, 3);
  const VEXO4x4Matrix scaled(VEXOVectorf(1, 2, 3), VEXOVectorf(0, 0, kPi / 2), origin, 2.0f);
  // The scale does not reach the translation: (0, -2, 0) + (1, 2, 3) is (1, 0, 3).
  expectXYZ(scaled * VEXOPointf(1, 0, 0), 1, 0, 3);
  EXPECT_NEAR(scaled.GetDeterminant(), 8.0f, 1e-5f);

  const VEXO4x4Matrix moved(VEXOVectorf(1, 2, 3), VEXOVectorf(0, 0, 0), origin, 1.0f);
  expectElements(moved, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}, 0.0f);
  const VEXO4x4Matrix movedScaled(VEXOVectorf(1, 2, 3), VEXOVectorf(0, 0, 0), origin, 2.0f);
  expectElements(movedScaled, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1}, 0.0f);
  EXPECT_EQ(movedScaled.GetDeterminant(), 8.0f);
  EXPECT_EQ(movedScaled.GetScaling(), 2.0f);
}

TEST(VEXO4x4MatrixTest, ProductsApplyTheLeftOperandFirst) {
  const VEXO4x4Matrix move(VEXOVectorf(1, 0, 0), 1.0f);
  const VEXO4x4Matrix turn(VEXOVectorf(0, 0, kPi / 2), VEXOPointf(), 1.0f);
  // The origin moves to (1, 0, 0) and then turns to (0, -1, 0). In the other order the turn leaves
  // the origin alone and only the move shows.
  expectXYZ((move * turn) * VEXOPointf(), 0, -1, 0);
  expectXYZ((turn * move) * VEXOPointf(), 1, 0, 0);

  VEXO4x4Matrix inPlace = move;
  inPlace *= turn;
  EXPECT_TRUE(inPlace == move * turn);
  VEXO4x4Matrix twoArguments;
  twoArguments.multiply(move, turn);
  EXPECT_TRUE(twoArguments == move * turn);
  // The operands may be the matrix itself.
  VEXO4x4Matrix squared = turn;
  // The result must not overwrite elements that are still to be read. Two quarter turns make a
  // half turn, so (1, 0, 0) ends at (-1, 0, 0).
  squared.multiply(squared, squared);
  expectXYZ(squared * VEXOPointf(1, 0, 0), -1, 0, 0);

  const VEXO4x4Matrix two(VEXOVectorf(0, 0, 0), 2.0f), three(VEXOVectorf(0, 0, 0), 3.0f);
  VEXO4x4Matrix six = two;
  six *= three;
  // 8 * 27 = 216, and its cube root is the product of both scales.
  EXPECT_EQ(six.GetDeterminant(), 216.0f);
  EXPECT_EQ(six.GetScaling(), 6.0f);
}

// The const product recomputes the determinant from the block; the
// in-place and two-argument products multiply the stored values.
TEST(VEXO4x4MatrixTest, ProductsKeepOrRecomputeTheDeterminant) {
  VEXO4x4Matrix stale;
  // SetElement leaves the stored determinant alone: it stays 1 although the block now gives 2.
  stale.SetElement(0, 0, 2.0f);
  EXPECT_EQ(stale.GetDeterminant(), 1.0f);
  const VEXO4x4Matrix identity;
  EXPECT_EQ((stale * identity).GetDeterminant(), 2.0f);
  EXPECT_FLOAT_EQ((stale * identity).GetScaling(), std::cbrt(2.0f));
  VEXO4x4Matrix inPlace = stale;
  inPlace *= identity;
  EXPECT_EQ(inPlace.GetDeterminant(), 1.0f);
  EXPECT_EQ(inPlace.GetScaling(), 1.0f);
  VEXO4x4Matrix twoArguments;
  twoArguments.multiply(stale, identity);
  EXPECT_EQ(twoArguments.GetDeterminant(), 1.0f);
}

TEST(VEXO4x4MatrixTest, InPlaceTransforms) {
  const VEXO4x4Matrix m(VEXOVectorf(0, 2, 0), VEXOVectorf(-2, 0, 0), VEXOVectorf(0, 0, 2), VEXOVectorf(1, 2, 3));
  VEXOPointf p(1, 1, 0);
  m.multiply(p);
  // Row 0 plus row 1 is (-2, 2, 0), and the translation (1, 2, 3) makes it (-1, 4, 3).
  expectXYZ(p, -1, 4, 3);
  VEXOVectorf v(1, 1, 0);
  m.multiply(v);
  expectXYZ(v, -2, 2, 0);
  // Scaling 2: the direction is renormalised.
  VEXODirectionf d(1, 0, 0);
  m.multiply(d);
  expectXYZ(d, 0, 1, 0);
  expectXYZ(m * VEXODirectionf(0, 0, 1), 0, 0, 1);

  // Scaling exactly 1 (determinant 1): the direction is left as it comes.
  const VEXO4x4Matrix stretch(VEXOVectorf(2, 0, 0), VEXOVectorf(0, 0.5f, 0), VEXOVectorf(0, 0, 1), VEXOVectorf());
  // The stretches 2 and 0.5 cancel in the determinant, so the scaling is 1 although lengths
  // change. Renormalising depends on the scaling, which is why the direction below comes out with
  // length 2.
  ASSERT_EQ(stretch.GetScaling(), 1.0f);
  VEXODirectionf e(1, 0, 0);
  stretch.multiply(e);
  expectXYZ(e, 2, 0, 0);
}

TEST(VEXO4x4MatrixTest, ComponentsAndTranslation) {
  VEXO4x4Matrix m;
  m.SetComponents(VEXOVectorf(2, 0, 0), VEXOVectorf(0, 2, 0), VEXOVectorf(0, 0, 2), VEXOPointf(4, 5, 6));
  EXPECT_EQ(m.GetDeterminant(), 8.0f);
  VEXOVectorf x, y, z;
  VEXOPointf origin;
  m.GetComponents(x, y, z, origin);
  expectXYZ(x, 2, 0, 0);
  expectXYZ(y, 0, 2, 0);
  expectXYZ(z, 0, 0, 2);
  expectXYZ(origin, 4, 5, 6);
  // Copied as they are: directions are not renormalised.
  VEXODirectionf dx, dy, dz;
  m.GetComponents(dx, dy, dz, origin);
  expectXYZ(dx, 2, 0, 0);

  m.SetComponents(VEXODirectionf(0, 1, 0), VEXODirectionf(1, 0, 0), VEXODirectionf(0, 0, 1), VEXOPointf(1, 1, 1));
  // Swapping two axes mirrors the space, so the determinant is negative while the scaling stays
  // positive.
  EXPECT_EQ(m.GetDeterminant(), -1.0f);
  EXPECT_EQ(m.GetScaling(), 1.0f);

  // Column 3 starts out filled with 9; SetComponents must reset it to (0, 0, 0, 1), or the matrix
  // would not be the identity.
  const float raw[16] = {1, 0, 0, 9, 0, 1, 0, 9, 0, 0, 1, 9, 0, 0, 0, 9};
  VEXO4x4Matrix fourth(raw);
  fourth.SetComponents(VEXOVectorf(1, 0, 0), VEXOVectorf(0, 1, 0), VEXOVectorf(0, 0, 1), VEXOPointf());
  EXPECT_EQ(fourth.IsIdentity(), 1);

  VEXOVectorf t;
  // The second argument leaves no trace in the translation read back.
  m.SetTranslation(VEXOVectorf(7, 8, 9), 123.0f);
  m.GetTranslation(t);
  expectXYZ(t, 7, 8, 9);
  m.SetTranslation(VEXOVectorf(1, 0, 0));
  expectXYZ(m * VEXOPointf(), 1, 0, 0);
}

TEST(VEXO4x4MatrixTest, InvertedMatrix) {
  std::mt19937 random(23);
  // Scales from 0.5 to 3 keep the determinant between 0.125 and 27, far enough from zero for the
  // inverse to hold to 1e-4 in float.
  std::uniform_real_distribution<float> component(-1.0f, 1.0f), scale(0.5f, 3.0f);
  for (int n = 0; n < 100; ++n) {
    const VEXOVectorf translation(component(random) * 10, component(random) * 10, component(random) * 10);
    const VEXOVectorf rotation(component(random) * 2, component(random) * 2, component(random) * 2);
    const VEXOPointf centre(component(random), component(random), component(random));
    const VEXO4x4Matrix m(translation, rotation, centre, scale(random));
    VEXO4x4Matrix inverse;
    m.GetInvertedMatrix(inverse);
    expectElements(m * inverse, kIdentity, 1e-4f);
    expectElements(inverse * m, kIdentity, 1e-4f);
    EXPECT_NEAR(inverse.GetDeterminant() * m.GetDeterminant(), 1.0f, 1e-4f);
  }

  const VEXO4x4Matrix scaled(VEXOVectorf(1, 2, 3), 2.0f);
  VEXO4x4Matrix inverse;
  scaled.GetInvertedMatrix(inverse);
  // Undoing p * 2 + t gives p / 2 - t / 2, hence the last row (-0.5, -1, -1.5).
  expectElements(inverse, {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, -0.5f, -1, -1.5f, 1});
  EXPECT_EQ(inverse.GetDeterminant(), 0.125f);
  EXPECT_EQ(inverse.GetScaling(), 0.5f);

  VEXO4x4Matrix self = scaled;
  // Source and target are the same object, so the inverse must not be written over elements it
  // still needs.
  self.GetInvertedMatrix(self);
  EXPECT_TRUE(self == inverse);
}

TEST(VEXO4x4MatrixTest, SingularMatrixLeavesTheInverseAsItWas) {
  // Row 1 is all zero, which makes the determinant exactly 0.
  const float zeroRow[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
  const VEXO4x4Matrix singular(zeroRow);
  EXPECT_EQ(singular.GetDeterminant(), 0.0f);
  VEXO4x4Matrix out(VEXOVectorf(9, 9, 9), 4.0f);
  const VEXO4x4Matrix before = out;
  singular.GetInvertedMatrix(out);
  EXPECT_TRUE(out == before);
  // The stored determinant is untouched as well: 4 cubed is 64.
  EXPECT_EQ(out.GetDeterminant(), 64.0f);
}

TEST(VEXO4x4MatrixTest, InverseTransposeThirdColumn) {
  struct Case {
    const char* name;
    float m[16];
    float expected[4];
  };
  // The expected values are row 2 of the inverse, divided by the length of its first three
  // elements. For "scaled" that row is (0, 0, 0.5, -2), and dividing by 0.5 gives (0, 0, 1, -4).
  // For "sheared" it is (-1, -1, 1, 0) with length sqrt(3). Without an inverse, or when the three
  // elements vanish, the result is (0, 0, 0, 1).
  const Case cases[] = {
      {"identity", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 0}},
      {"translated", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 5, 1}, {0, 0, 1, 0}},
      {"column 3 set", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 3, 0, 0, 0, 1}, {0, 0, 1, -3}},
      {"scaled", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 4, 0, 0, 0, 1}, {0, 0, 1, -4}},
      {"mirrored", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, 0, 0, 0, 0, 1}, {0, 0, -1, 0}},
      {"sheared", {1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1}, {-0.57735027f, -0.57735027f, 0.57735027f, 0}},
      {"singular", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 0, 1}},
      // The inverse's row 2 is (0, 0, 0, 1): its first three vanish.
      {"z and w exchanged", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    // Filled with 7, a value no case expects, so that an element left unwritten shows up.
    float out[4] = {7, 7, 7, 7};
    VEXO4x4Matrix(c.m).ComputeInverseTransposeThirdColumnNormalized(out);
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(out[k], c.expected[k], 1e-6f) << c.name << " " << k;
  }
}

} // namespace
