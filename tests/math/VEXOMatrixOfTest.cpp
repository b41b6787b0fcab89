/*
 * Checks the two-dimensional grid template with numbers and points as elements. Expected contents
 * are flat arrays in which v runs fastest, the same layout the array constructor reads, and a
 * shared helper compares sizes and elements against them. The tests cover construction, copying,
 * transposing and cutting out blocks, including empty grids.
 */
#include <vexobase/math/VEXOMatrixOf.h>
#include <vexobase/math/VEXOPoint.h>

#include <gtest/gtest.h>

namespace {

const double kSix[6] = {1, 2, 3, 4, 5, 6};

template <class T>
void expectGrid(const VEXOMatrixOf<T>& m, int u, int v, const double* expected) {
  // The sizes are asserted first because a mismatch would make the element loop index outside the
  // grid or the expected array.
  ASSERT_EQ(m.uSize(), u);
  ASSERT_EQ(m.vSize(), v);
  for (int i = 0; i < u; ++i)
    for (int j = 0; j < v; ++j)
      EXPECT_EQ(m.elem(i, j), expected[i * v + j]) << i << "," << j;
}

TEST(VEXOMatrixOfTest, Construction) {
  const VEXOMatrixOfdouble empty;
  EXPECT_EQ(empty.uSize(), 0);
  EXPECT_EQ(empty.vSize(), 0);

  const double zeros[6] = {};
  expectGrid(VEXOMatrixOfdouble(2, 3), 2, 3, zeros);
  const double fives[6] = {5, 5, 5, 5, 5, 5};
  expectGrid(VEXOMatrixOfdouble(3, 2, 5.0), 3, 2, fives);

  const VEXOMatrixOfdouble m(kSix, 2, 3);
  // Element (1, 0) is number 1 * 3 + 0 = 3 of the array, which holds 4.
  EXPECT_EQ(m.elem(1, 0), 4.0);
  expectGrid(m, 2, 3, kSix);

  // Negative sizes are empty grids.
  const VEXOMatrixOfdouble negative(-2, 3);
  EXPECT_EQ(negative.uSize(), 0);
  // Only the negative size becomes 0; the other one is kept, so vSize alone does not show that a
  // grid is empty.
  EXPECT_EQ(negative.vSize(), 3);
}

TEST(VEXOMatrixOfTest, DefaultPointElements) {
  const VEXOMatrixOfVEXOPoint3D points(2, 2);
  EXPECT_EQ(points.elem(1, 1).GetDimension(), 3);
  EXPECT_EQ(points.elem(1, 1).Length(), 0.0);
  const VEXOMatrixOfVEXOWeightPoint3D weights(1, 3);
  // A default weighted point has weight 0, not 1.
  EXPECT_EQ(weights.elem(0, 2).GetWeight(), 0.0);
  EXPECT_EQ(weights.elem(0, 2).Length(), 0.0);

  const VEXOWeightPoint3D fill(VEXOPoint3D(1, 2, 3), 2.0, true);
  const VEXOMatrixOfVEXOWeightPoint3D filled(2, 2, fill);
  EXPECT_EQ(filled.elem(1, 0).GetWeight(), 2.0);
  EXPECT_EQ(filled.elem(1, 0).GetCoords()[2], 3.0);

  const VEXOPoint3D net[4] = {VEXOPoint3D(0, 0, 0), VEXOPoint3D(1, 0, 0), VEXOPoint3D(0, 1, 0),
                              VEXOPoint3D(1, 1, 1)};
  VEXOMatrixOfVEXOPoint3D grid(net, 2, 2);
  EXPECT_EQ(grid.elem(1, 1)[2], 1.0);
  grid.elem(0, 1) = VEXOPoint3D(7, 8, 9);
  EXPECT_EQ(grid.elem(0, 1)[1], 8.0);
}

TEST(VEXOMatrixOfTest, CopiesAreIndependent) {
  VEXOMatrixOfdouble a(kSix, 2, 3);
  VEXOMatrixOfdouble b(a);
  VEXOMatrixOfdouble c;
  c = a;
  VEXOMatrixOfdouble d = a.copy();
  // The source changes only after all three copies exist, so storage shared with any of them would
  // show up as 100.
  a.elem(0, 0) = 100.0;
  for (const VEXOMatrixOfdouble* m : {&b, &c, &d})
    expectGrid(*m, 2, 3, kSix);
  // Self-assignment must not lose the elements, as it would if the old storage were released
  // before being read.
  const VEXOMatrixOfdouble& self = c;
  c = self;
  expectGrid(c, 2, 3, kSix);
}

TEST(VEXOMatrixOfTest, Transpose) {
  VEXOMatrixOfdouble m(kSix, 2, 3);
  m.transpose();
  const double transposed[6] = {1, 4, 2, 5, 3, 6};
  expectGrid(m, 3, 2, transposed);
  EXPECT_EQ(m.elem(0, 1), 4.0);
  m.transpose();
  expectGrid(m, 2, 3, kSix);

  const double square[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  VEXOMatrixOfdouble s(square, 3, 3);
  s.transpose();
  const double squareT[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
  expectGrid(s, 3, 3, squareT);

  const VEXOPoint3D row[3] = {VEXOPoint3D(1, 0, 0), VEXOPoint3D(2, 0, 0), VEXOPoint3D(3, 0, 0)};
  VEXOMatrixOfVEXOPoint3D points(row, 1, 3);
  points.transpose();
  ASSERT_EQ(points.uSize(), 3);
  ASSERT_EQ(points.vSize(), 1);
  EXPECT_EQ(points.elem(2, 0)[0], 3.0);

  VEXOMatrixOfdouble empty;
  empty.transpose();
  EXPECT_EQ(empty.uSize(), 0);
}

TEST(VEXOMatrixOfTest, Subset) {
  // The tens digit is the row and the units digit the column, so 12 sits at (1, 2).
  const double grid[12] = {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23};
  const VEXOMatrixOfdouble m(grid, 3, 4);
  // Rows 1..2 and columns 1..3, named last row, last column, first row,
  // first column.
  const double block[6] = {11, 12, 13, 21, 22, 23};
  expectGrid(m.subset(2, 3, 1, 1), 2, 3, block);
  const double one[1] = {12};
  // Both bounds are inclusive, so equal first and last indices select one element.
  expectGrid(m.subset(1, 2, 1, 2), 1, 1, one);
  expectGrid(m.subset(2, 3, 0, 0), 3, 4, grid);

  // Blocks outside the grid, or reversed, are empty.
  for (const VEXOMatrixOfdouble& empty : {m.subset(3, 3, 1, 1), m.subset(2, 4, 0, 0), m.subset(2, 3, -1, 0),
                                          m.subset(0, 3, 1, 0), m.subset(2, 0, 0, 1)}) {
    // In order, the blocks fail by last row 3, last column 4, first row -1, last row before first
    // row, and last column before first column.
    EXPECT_EQ(empty.uSize(), 0);
    EXPECT_EQ(empty.vSize(), 0);
  }
}

} // namespace
