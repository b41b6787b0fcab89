/*
 * Checks the 2 by 2 and 3 by 3 matrix classes: element access and its errors, tolerant comparison,
 * products, determinants and inverses. Two builders turn literal numbers into matrices, and
 * results are compared with values worked out by hand or, for random inverses, multiplied back to
 * the identity. Operations write into an argument, so some tests pass an operand as its own
 * result. The abort request in Gk_ErrMgr is shared state, and the last test uses up each request
 * it raises.
 */
#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/core/Gk_Exception.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/math/VEXOAffine.h>
#include <vexobase/math/VEXOMorph.h>
#include <vexobase/math/VEXOPoint.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

VEXOAffine3D matrix3(const double (&rows)[3][3]) {
  VEXOAffine3D a;
  for (int i = 0; i < 3; ++i)
    a.SetRow(i, rows[i]);
  return a;
}

VEXOAffine2D matrix2(double a00, double a01, double a10, double a11) {
  VEXOAffine2D a;
  a.SetElement(0, 0, a00);
  a.SetElement(0, 1, a01);
  a.SetElement(1, 0, a10);
  a.SetElement(1, 1, a11);
  return a;
}

// The parameter is a plain function pointer, so the lambdas passed in capture nothing and build
// their own matrices. Only Gk_Exception is caught; an exception of another type leaves the helper
// and fails the running test.
void expectIndexError(void (*call)()) {
  try {
    call();
    ADD_FAILURE() << "no exception";
  } catch (const Gk_Exception& e) {
    EXPECT_STREQ(e.token(), "Array index is out of bound");
    EXPECT_TRUE(e == Gk_Marker("Array index is out of bound"));
  }
}

TEST(VEXOAffineTest, DefaultIsTheZeroMatrix) {
  const VEXOAffine3D a;
  const VEXOAffine2D b;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_EQ(a.GetElement(i, j), 0.0);
  EXPECT_EQ(b.GetElement(1, 1), 0.0);
  EXPECT_EQ(a.IsIdentity(), 0);
  VEXOAffine3D id;
  id.MakeIdentity();
  EXPECT_EQ(id.IsIdentity(), 1);
  id.Initialize(2.5);
  EXPECT_EQ(id.GetElement(2, 1), 2.5);
}

TEST(VEXOAffineTest, IndexOutsideTheDimensionThrows) {
  expectIndexError([] { VEXOAffine3D().GetElement(3, 0); });
  expectIndexError([] { VEXOAffine3D().GetElement(0, -1); });
  expectIndexError([] { VEXOAffine2D().GetElement(2, 0); });
  expectIndexError([] { VEXOAffine2D().SetElement(0, 2, 1.0); });
  expectIndexError([] {
    double row[3];
    VEXOAffine2D().GetRow(2, row);
  });
  expectIndexError([] {
    double column[3];
    VEXOAffine3D().GetColumn(-1, column);
  });
  // The index has to be rejected before the row is read, as the pointer is null here.
  expectIndexError([] { VEXOAffine2D().SetRow(5, nullptr); });
  expectIndexError([] { VEXOAffine3D().SetColumn(3, VEXOPoint3D()); });
  // An inverse whose result is smaller than the matrix runs out of bounds.
  expectIndexError([] {
    VEXOAffine3D a;
    a.MakeIdentity();
    VEXOAffine2D small;
    a.GetInverse(small);
  });
}

TEST(VEXOAffineTest, RowsAndColumns) {
  VEXOAffine3D a = matrix3({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  double values[3] = {};
  a.GetRow(1, values);
  EXPECT_EQ(values[0], 4);
  EXPECT_EQ(values[2], 6);
  a.GetColumn(2, values);
  EXPECT_EQ(values[0], 3);
  EXPECT_EQ(values[1], 6);
  EXPECT_EQ(values[2], 9);
  const double column[3] = {-1, -2, -3};
  a.SetColumn(0, column);
  EXPECT_EQ(a.GetElement(2, 0), -3);
  a.SetColumn(1, VEXOPoint3D(10, 11, 12));
  EXPECT_EQ(a.GetElement(1, 1), 11);

  VEXOAffine2D b;
  b.SetColumn(1, VEXOPoint2D(5, 6));
  EXPECT_EQ(b.GetElement(0, 1), 5);
  EXPECT_EQ(b.GetElement(1, 1), 6);
  double out[2] = {};
  b.GetColumn(1, out);
  EXPECT_EQ(out[1], 6);
}

TEST(VEXOAffineTest, IdentityTestsOnlyTheDiagonalAndRowSums) {
  // The first case is accepted because 1 + 0.5 - 0.5 is 1; without the -0.5 the sum is 1.5 and the
  // second case fails. An error of 5e-11 on the diagonal is tolerated, one of 3e-10 is not. The
  // last case has row sums of 1 but zeros on the diagonal, so the sums alone do not decide.
  struct {
    double rows[3][3];
    int identity;
  } cases[] = {
      {{{1, 0.5, -0.5}, {0, 1, 0}, {0, 0, 1}}, 1},
      {{{1, 0.5, 0}, {0, 1, 0}, {0, 0, 1}}, 0},
      {{{1, 0, 0}, {0, 1 + 5e-11, -5e-11}, {0, 0, 1}}, 1},
      {{{1, 0, 0}, {0, 1 + 3e-10, 0}, {0, 0, 1}}, 0},
      {{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(matrix3(c.rows).IsIdentity(), c.identity);
  EXPECT_EQ(matrix2(1, 0, 0, 1).IsIdentity(), 1);
  EXPECT_EQ(matrix2(1, 1, 0, 1).IsIdentity(), 0);
}

TEST(VEXOAffineTest, EqualityWithinFuzzPos) {
  const VEXOAffine3D a = matrix3({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  VEXOAffine3D b = a;
  EXPECT_TRUE(a == b);
  // A difference of 1e-6 still counts as equal and 2e-6 does not, so the limit lies between them.
  b.SetElement(2, 2, 9 + 1e-6);
  EXPECT_TRUE(a == b);
  b.SetElement(2, 2, 9 + 2e-6);
  EXPECT_FALSE(a == b);
}

TEST(VEXOAffineTest, ScalingProductAndTranspose) {
  VEXOAffine2D a = matrix2(1, 2, 3, 4);
  VEXOAffine& self = a.Multiply(2.0);
  EXPECT_EQ(&self, &a);
  EXPECT_EQ(a.GetElement(1, 1), 8);
  a.Divide(4.0);
  EXPECT_EQ(a.GetElement(0, 1), 1);
  VEXOAffine2D z = matrix2(1, 1, 1, 1);
  // Division by zero follows floating-point rules, 1 / 0 being infinity, and raises no exception.
  z.Divide(0.0);
  EXPECT_TRUE(std::isinf(z.GetElement(0, 0)));

  const VEXOAffine2D p = matrix2(1, 2, 3, 4), q = matrix2(0, 1, 1, 0);
  VEXOAffine2D r;
  // The receiver is the left factor: p times q swaps the columns of p, while q times p swaps its
  // rows.
  p.Multiply(q, r);
  EXPECT_TRUE(r == matrix2(2, 1, 4, 3));
  q.Multiply(p, r);
  EXPECT_TRUE(r == matrix2(3, 4, 1, 2));
  // The product into one of its operands still sees the old operands.
  VEXOAffine2D same = p;
  same.Multiply(same, same);
  EXPECT_TRUE(same == matrix2(7, 10, 15, 22));

  VEXOAffine2D t;
  p.GetTranspose(t);
  EXPECT_TRUE(t == matrix2(1, 3, 2, 4));
  t.Transpose();
  EXPECT_TRUE(t == p);

  VEXOAffine3D u;
  const VEXOAffine3D source = matrix3({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  const VEXOAffine& copied = u.SetTo(source);
  EXPECT_EQ(&copied, &u);
  EXPECT_TRUE(u == source);
}

TEST(VEXOAffineTest, Determinants) {
  EXPECT_EQ(matrix2(2, 1, 1, 1).Determinant(), 1);
  EXPECT_EQ(matrix2(1, 2, 3, 4).Determinant(), -2);
  // Expanding along the first row gives 1 * (50 - 48) - 2 * (40 - 42) + 3 * (32 - 35) = -3.
  EXPECT_EQ(matrix3({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}).Determinant(), -3);
  EXPECT_EQ(matrix3({{2, 0, 0}, {0, 3, 0}, {0, 0, 4}}).Determinant(), 24);
  EXPECT_EQ(matrix3({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}).Determinant(), 0);
}

TEST(VEXOAffineTest, InverseFixedCases) {
  VEXOAffine2D inverse;
  matrix2(2, 1, 1, 1).GetInverse(inverse);
  EXPECT_TRUE(inverse == matrix2(1, -1, -1, 2));

  const VEXOMorph3D rotation(VEXOPoint3D(1, 2, 3), 0.7);
  VEXOAffine3D rotationInverse, transposed;
  // A rotation matrix is orthogonal, so its inverse must equal its transpose.
  rotation.affine().GetInverse(rotationInverse);
  rotation.affine().GetTranspose(transposed);
  EXPECT_TRUE(rotationInverse == transposed);

  // Inverting in place.
  VEXOAffine3D m = matrix3({{1, 2, 3}, {0, 1, 4}, {5, 6, 0}});
  // The determinant is -24 + 40 - 15 = 1, so the inverse consists of whole numbers.
  m.GetInverse(m);
  EXPECT_TRUE(m == matrix3({{-24, 18, 5}, {20, -15, -4}, {-5, 4, 1}}));

  // A singular matrix gives non-finite elements, not an error.
  VEXOAffine3D singular = matrix3({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  VEXOAffine3D result;
  singular.GetInverse(result);
  EXPECT_FALSE(std::isfinite(result.GetElement(0, 0)));
}

TEST(VEXOAffineTest, InverseTimesMatrixIsIdentity) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> element(-1.0, 1.0);
  int tested = 0;
  while (tested < 500) {
    VEXOAffine3D a;
    // Off-diagonal elements stay within 1 and diagonal ones are at least 2, which keeps the matrix
    // invertible and the rounding error far below the 1e-9 bound.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        a.SetElement(i, j, element(random) + (i == j ? 3.0 : 0.0)); // diagonally dominant
    VEXOAffine3D inverse, product;
    a.GetInverse(inverse);
    inverse.Multiply(a, product);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        ASSERT_NEAR(product.GetElement(i, j), i == j ? 1.0 : 0.0, 1e-9);
    VEXOAffine2D b = matrix2(element(random) + 3, element(random), element(random), element(random) - 3);
    VEXOAffine2D inverse2, product2;
    b.GetInverse(inverse2);
    b.Multiply(inverse2, product2);
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        ASSERT_NEAR(product2.GetElement(i, j), i == j ? 1.0 : 0.0, 1e-9);
    ++tested;
  }
}

TEST(VEXOAffineTest, CopiesAndDeterminantAreCancellationPoints) {
  const VEXOAffine3D a = matrix3({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}});
  Gk_ErrMgr::setAbort();
  EXPECT_THROW(a.Determinant(), VEXOAbortException);
  // The throw clears the request, so it is raised again before each operation under test; the
  // final Determinant then runs to its result.
  Gk_ErrMgr::setAbort();
  EXPECT_THROW(VEXOAffine3D copy(a), VEXOAbortException);
  VEXOAffine3D b;
  Gk_ErrMgr::setAbort();
  EXPECT_THROW(b.Divide(2.0), VEXOAbortException);
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
  EXPECT_EQ(a.Determinant(), -3);
}

} // namespace
