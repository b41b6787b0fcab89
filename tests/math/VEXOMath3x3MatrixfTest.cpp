/*
 * Checks a 3x3 float matrix that keeps track of its kind: general, an isometry, or an isometry
 * times a uniform factor, the last two with the sign of their determinant. The tests read the kind
 * back through kindOf and follow it through constructors, setters, scaling, products, sums,
 * transposes and inverses. Elements are listed row by row, and vectors are multiplied as columns.
 * Expected values are worked out by hand, while random matrices are multiplied by their inverses
 * and held against the identity.
 */
#include <vexobase/math/VEXOMath3x3Matrixf.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

const double kPi = 3.141592653589793;

// The kind is observable: isometries (+-1) and similarities (+-2) are
// "scaling", only +-1 are isometries, and the determinant gives the sign.
enum class Kind { General, Rotation, Reflection, Similarity, NegativeSimilarity };

Kind kindOf(const VEXOMath3x3Matrixf& m) {
  // IsScaling has to be asked first, because the determinant of a general matrix has a sign too
  // and would pass for one of the other kinds. IsIsometry comes after it, since isometries and
  // similarities both count as scaling.
  if (!m.IsScaling())
    return Kind::General;
  const bool positive = m.Determinant() > 0;
  if (m.IsIsometry())
    return positive ? Kind::Rotation : Kind::Reflection;
  return positive ? Kind::Similarity : Kind::NegativeSimilarity;
}

void expectElements(const VEXOMath3x3Matrixf& m, const float (&expected)[9], float tol = 1e-6f) {
  float c[9];
  m.GetCoef(c);
  for (int k = 0; k < 9; ++k)
    EXPECT_NEAR(c[k], expected[k], tol) << "element " << k;
}

void expectVector(const VEXOVectorf& v, float x, float y, float z, float tol = 1e-6f) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

void expectIdentity(const VEXOMath3x3Matrixf& m, float tol) {
  expectElements(m, {1, 0, 0, 0, 1, 0, 0, 0, 1}, tol);
}

TEST(VEXOMath3x3MatrixfTest, ConstructorsSetOrFindTheKind) {
  struct Case {
    const char* name;
    VEXOMath3x3Matrixf m;
    Kind kind;
  };
  const float permutation[9] = {0, 1, 0, 1, 0, 0, 0, 0, 1};
  // A similarity needs orthogonal columns of equal length: diag(1, 2, 2) has the first but not the
  // second, the shear has neither, and both are general. The literal 0 is also a null pointer
  // constant, so the int cases make sure that it is read as a uniform factor.
  const Case cases[] = {
      {"default", VEXOMath3x3Matrixf(), Kind::Rotation},
      {"uniform 1", VEXOMath3x3Matrixf(1.0f), Kind::Rotation},
      {"uniform -1", VEXOMath3x3Matrixf(-1.0f), Kind::Reflection},
      {"uniform 2", VEXOMath3x3Matrixf(2.0f), Kind::Similarity},
      {"uniform -3", VEXOMath3x3Matrixf(-3.0f), Kind::NegativeSimilarity},
      {"uniform 0", VEXOMath3x3Matrixf(0.0f), Kind::General},
      {"uniform int 0", VEXOMath3x3Matrixf(0), Kind::General},
      {"uniform int 2", VEXOMath3x3Matrixf(2), Kind::Similarity},
      {"diagonal equal", VEXOMath3x3Matrixf(5.0f, 5.0f, 5.0f), Kind::Similarity},
      // Unequal diagonals are general, even the orthonormal diag(1, 1, -1).
      {"diagonal unequal", VEXOMath3x3Matrixf(1.0f, 1.0f, -1.0f), Kind::General},
      {"permutation array", VEXOMath3x3Matrixf(permutation), Kind::Reflection},
      {"permutation elements", VEXOMath3x3Matrixf(0, 0, 1, 1, 0, 0, 0, 1, 0), Kind::Rotation},
      {"scaled permutation", VEXOMath3x3Matrixf(0, 0, 2, 2, 0, 0, 0, 2, 0), Kind::Similarity},
      {"shear", VEXOMath3x3Matrixf(1, 1, 0, 0, 1, 0, 0, 0, 1), Kind::General},
      {"orthogonal unequal columns", VEXOMath3x3Matrixf(1, 0, 0, 0, 2, 0, 0, 0, 2), Kind::General},
      {"singular", VEXOMath3x3Matrixf(1, 0, 0, 0, 1, 0, 0, 0, 0), Kind::General},
      {"columns", VEXOMath3x3Matrixf(VEXOVectorf(2, 0, 0), VEXOVectorf(0, 0, 2), VEXOVectorf(0, -2, 0)),
       Kind::Similarity},
      {"outer product", VEXOVectorf(1, 2, 3) % VEXOVectorf(4, 5, 6), Kind::General},
      {"reflection", VEXOMath3x3Matrixf(VEXOVectorf(1, 2, 3)), Kind::Reflection},
      {"rotation", VEXOMath3x3Matrixf(VEXOVectorf(1, 2, 3), 0.7), Kind::Rotation},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kindOf(c.m), c.kind) << c.name;
}

TEST(VEXOMath3x3MatrixfTest, ElementsAndColumns) {
  const VEXOMath3x3Matrixf m(1, 2, 3, 4, 5, 6, 7, 8, 9);
  expectElements(m, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  expectVector(m.GetFirstColumn(), 1, 4, 7);
  expectVector(m.GetSecondColumn(), 2, 5, 8);
  VEXOVectorf third;
  m.GetThirdColumn(third);
  expectVector(third, 3, 6, 9);
  EXPECT_FLOAT_EQ(m.Trace(), 15.0f);
  // The norm is the largest absolute element, here 12, and not the largest row sum, which would be
  // 7 + 8 + 9 = 24.
  EXPECT_FLOAT_EQ(VEXOMath3x3Matrixf(1, -12, 3, 4, 5, 6, 7, 8, 9).InfiniteNorm(), 12.0f);
  expectElements(VEXOVectorf(1, 2, 3) % VEXOVectorf(4, 5, 6), {4, 5, 6, 8, 10, 12, 12, 15, 18});

  VEXOMath3x3Matrixf s;
  // Each column setter finds the kind anew. With (0, 1, 0) first, two columns are equal and the
  // determinant is 0; the second call completes an exchange of x and y, determinant -1; the third
  // turns z round and brings it to +1.
  s.SetFirstColumn(VEXOVectorf(0, 1, 0));
  EXPECT_EQ(kindOf(s), Kind::General);
  s.SetSecondColumn(VEXOVectorf(1, 0, 0));
  EXPECT_EQ(kindOf(s), Kind::Reflection);
  s.SetThirdColumn(VEXOVectorf(0, 0, -1));
  EXPECT_EQ(kindOf(s), Kind::Rotation);
  s.SetMatrix(VEXOVectorf(3, 0, 0), VEXOVectorf(0, 3, 0), VEXOVectorf(0, 0, 3));
  EXPECT_EQ(kindOf(s), Kind::Similarity);
  const float coefficients[9] = {1, 1, 0, 0, 1, 0, 0, 0, 1};
  s.SetCoef(coefficients);
  EXPECT_EQ(kindOf(s), Kind::General);
  expectElements(s, {1, 1, 0, 0, 1, 0, 0, 0, 1});
}

TEST(VEXOMath3x3MatrixfTest, RotationAndReflection) {
  const double quarter = kPi / 2;
  const VEXOMath3x3Matrixf r(VEXOVectorf(0, 0, 1), quarter);
  expectVector(r * VEXOVectorf(1, 0, 0), 0, 1, 0);
  expectVector(r * VEXOVectorf(0, 1, 0), -1, 0, 0);
  EXPECT_EQ(kindOf(r), Kind::Rotation);
  EXPECT_EQ(r.Determinant(), 1.0f);
  VEXOMath3x3Matrixf inverse;
  ASSERT_TRUE(r.Inverse(inverse));
  // The inverse of a rotation is its transpose, so the elements must match exactly, without the
  // rounding that a division by the determinant could add.
  float t[9], i[9];
  r.Transpose().GetCoef(t);
  inverse.GetCoef(i);
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(i[k], t[k]);
  EXPECT_EQ(kindOf(inverse), Kind::Rotation);

  // The axis is normalised; a third of a turn about (1, 1, 1) cycles the axes.
  const VEXOMath3x3Matrixf cycle(VEXOVectorf(2, 2, 2), 2 * kPi / 3);
  expectVector(cycle * VEXOVectorf(1, 0, 0), 0, 1, 0);
  expectVector(cycle * VEXOVectorf(0, 1, 0), 0, 0, 1);

  const VEXOMath3x3Matrixf mirror(VEXOVectorf(0, 0, 2));
  expectElements(mirror, {1, 0, 0, 0, 1, 0, 0, 0, -1});
  EXPECT_EQ(mirror.Determinant(), -1.0f);
  // The vector is the normal n of the mirror plane and need not have unit length. For n = (1, 1,
  // 0), v - 2 (v.n) n / (n.n) takes (1, 0, 0) to (1, 0, 0) - (1, 1, 0) = (0, -1, 0).
  expectVector(VEXOMath3x3Matrixf(VEXOVectorf(1, 1, 0)) * VEXOVectorf(1, 0, 0), 0, -1, 0);
}

TEST(VEXOMath3x3MatrixfTest, UniformScaleInvertsByScaledTranspose) {
  const VEXOMath3x3Matrixf m(2.0f);
  EXPECT_FLOAT_EQ(m.Determinant(), 8.0f);
  // For a factor s the inverse is the transpose over s * s, here 2 / 4 = 0.5.
  const VEXOMath3x3Matrixf inverse = m.Inverse();
  expectElements(inverse, {0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f});
  EXPECT_EQ(kindOf(inverse), Kind::Similarity);

  // A rotated similarity: M.M^-1 is the identity.
  const VEXOMath3x3Matrixf s(VEXOVectorf(0, 3, 0), VEXOVectorf(-3, 0, 0), VEXOVectorf(0, 0, -3));
  ASSERT_EQ(kindOf(s), Kind::NegativeSimilarity);
  expectIdentity(s * s.Inverse(), 1e-6f);
}

TEST(VEXOMath3x3MatrixfTest, GeneralMatricesInvertThroughTheAdjugate) {
  const VEXOMath3x3Matrixf shear(1, 2, 0, 0, 1, 0, 0, 0, 1);
  // Inverting the shear negates its 2, and the factor 3 divides each element, so the one beside
  // the diagonal becomes -2 / 3.
  const VEXOMath3x3Matrixf tripled = shear * 3.0f;
  EXPECT_EQ(kindOf(tripled), Kind::General);
  expectElements(tripled.Inverse(), {1.0f / 3, -2.0f / 3, 0, 0, 1.0f / 3, 0, 0, 0, 1.0f / 3});

  std::mt19937 random(7);
  std::uniform_real_distribution<float> value(-2.0f, 2.0f);
  for (int n = 0; n < 200; ++n) {
    float c[9];
    for (float& e : c)
      e = value(random);
    const VEXOMath3x3Matrixf m(c);
    // Near a zero determinant the inverse magnifies float rounding beyond the 1e-4 allowed below,
    // so such draws are passed over.
    if (std::fabs(m.Determinant()) < 0.1f)
      continue;
    expectIdentity(m * m.Inverse(), 1e-4f);
    expectIdentity(m.Inverse() * m, 1e-4f);
  }
}

TEST(VEXOMath3x3MatrixfTest, SingularMatrices) {
  // The second row is twice the first, so the determinant is 0. The inverse that returns a bool
  // leaves its output alone, as the sevens show, while the one that returns a matrix falls back on
  // the identity.
  const VEXOMath3x3Matrixf singular(1, 2, 3, 2, 4, 6, 0, 0, 1);
  VEXOMath3x3Matrixf out(7.0f);
  EXPECT_FALSE(singular.Inverse(out));
  expectElements(out, {7, 0, 0, 0, 7, 0, 0, 0, 7});
  expectIdentity(singular.Inverse(), 0.0f);
  EXPECT_FALSE(VEXOMath3x3Matrixf(0.0f).Inverse(out));
}

TEST(VEXOMath3x3MatrixfTest, InverseMayWriteIntoItsOwnMatrix) {
  VEXOMath3x3Matrixf m(1, 2, 0, 0, 1, 0, 0, 0, 4);
  // Source and target are one object, so no element may be overwritten while it is still needed:
  // storing the -2 early would spoil cofactors yet to be computed.
  ASSERT_TRUE(m.Inverse(m));
  expectElements(m, {1, -2, 0, 0, 1, 0, 0, 0, 0.25f});
}

TEST(VEXOMath3x3MatrixfTest, ScalingFollowsTheKindRules) {
  const VEXOMath3x3Matrixf rotation(VEXOVectorf(1, 2, 3), 0.7);
  const VEXOMath3x3Matrixf mirror(VEXOVectorf(1, 0, 0));
  const VEXOMath3x3Matrixf general(1, 2, 0, 0, 1, 0, 0, 0, 1);
  struct Case {
    const char* name;
    VEXOMath3x3Matrixf m;
    Kind kind;
  };
  // A factor f multiplies the determinant by f * f * f, so a negative one changes the sign: mirror
  // * -2 has -1 * -8 = 8. Only 1 and -1 keep an isometry, and 0 makes the matrix singular and
  // therefore general.
  const Case cases[] = {
      {"rotation * 1", rotation * 1.0f, Kind::Rotation},
      {"rotation * -1", rotation * -1.0f, Kind::Reflection},
      {"rotation * 2", rotation * 2.0f, Kind::Similarity},
      {"-2 * rotation", -2.0f * rotation, Kind::NegativeSimilarity},
      {"rotation * 0", rotation * 0.0f, Kind::General},
      {"mirror * 2", mirror * 2.0f, Kind::NegativeSimilarity},
      {"mirror * -2", mirror * -2.0f, Kind::Similarity},
      {"mirror / -1", mirror / -1.0f, Kind::Rotation},
      {"rotation / 4", rotation / 4.0f, Kind::Similarity},
      {"general * 3", general * 3.0f, Kind::General},
      {"general * -1", general * -1.0f, Kind::General},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kindOf(c.m), c.kind) << c.name;
  // An orthonormal kind answers its determinant at once.
  EXPECT_EQ((rotation * -1.0f).Determinant(), -1.0f);
  EXPECT_NEAR((rotation * 2.0f).Determinant(), 8.0f, 1e-5f);
}

TEST(VEXOMath3x3MatrixfTest, ProductsSumsAndTransposes) {
  const VEXOMath3x3Matrixf a(1, 2, 3, 4, 5, 6, 7, 8, 10);
  const VEXOMath3x3Matrixf b(0, 1, 0, 1, 0, 0, 0, 0, 1);
  // b exchanges two axes: on the right it swaps the first two columns of a, on the left the first
  // two rows.
  expectElements(a * b, {2, 1, 3, 5, 4, 6, 8, 7, 10});
  expectElements(b * a, {4, 5, 6, 1, 2, 3, 7, 8, 10});
  expectVector(a * VEXOVectorf(1, 0, -1), -2, -2, -3);
  expectElements(a + b, {1, 3, 3, 5, 5, 6, 7, 8, 11});
  expectElements(a - a, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  expectElements(a.Transpose(), {1, 4, 7, 2, 5, 8, 3, 6, 10});
  VEXOMath3x3Matrixf t;
  b.Transpose(t);
  EXPECT_EQ(kindOf(t), Kind::Reflection);

  struct Case {
    const char* name;
    VEXOMath3x3Matrixf m;
    Kind kind;
  };
  const VEXOMath3x3Matrixf rotation(VEXOVectorf(0, 1, 1), 0.3);
  const VEXOMath3x3Matrixf similarity(2.0f);
  const Case cases[] = {
      {"rotation * similarity", rotation * similarity, Kind::Similarity},
      {"similarity * similarity", similarity * similarity, Kind::Similarity},
      {"reflection * reflection", b * b, Kind::Rotation},
      {"reflection * -similarity", b * VEXOMath3x3Matrixf(-2.0f), Kind::Similarity},
      {"rotation * general", rotation * a, Kind::General},
      {"sum reclassified", VEXOMath3x3Matrixf() + VEXOMath3x3Matrixf(), Kind::Similarity},
      {"difference reclassified", VEXOMath3x3Matrixf(3.0f) - VEXOMath3x3Matrixf(), Kind::Similarity},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kindOf(c.m), c.kind) << c.name;
}

} // namespace
