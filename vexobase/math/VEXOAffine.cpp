#include <vexobase/math/VEXOAffine.h>

#include <cmath>
#include <cstring>

#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/core/Gk_Exception.h>
#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/Gk_Func.h>
#include <vexobase/math/VEXOPoint.h>

namespace {

// An internal check: a cancellation point, then the assertion hook.
void check(bool condition, int line) {
  // Polled on every call, even when the condition holds.
  Gk_ErrMgr::checkAbort();
  if (!condition)
    Gk_ErrMgr::doAssert(__FILE__, line);
}

} // namespace

// The elements start as zeros, not as the identity; call MakeIdentity when that is wanted.
VEXOAffine::VEXOAffine(int dimension) : dimension_(dimension), elements_() {}

VEXOAffine::VEXOAffine(const VEXOAffine& other) : dimension_(other.dimension_) {
  Gk_ErrMgr::checkAbort();
  std::memcpy(elements_, other.elements_, sizeof elements_);
}

VEXOAffine& VEXOAffine::operator=(const VEXOAffine& other) {
  Gk_ErrMgr::checkAbort();
  dimension_ = other.dimension_;
  // The whole array is copied whatever the dimension, and memmove tolerates assigning a matrix to
  // itself. The dimension is taken over as well, unlike in SetTo.
  std::memmove(elements_, other.elements_, sizeof elements_);
  return *this;
}

VEXOAffine::~VEXOAffine() = default;

void VEXOAffine::checkIndex(int index) const {
  // The bound is the current dimension, not the storage size, so index 2 throws on a 2x2 matrix.
  if (index < 0 || index >= dimension_)
    throw Gk_Exception("Array index is out of bound");
}

double VEXOAffine::GetElement(int row, int column) const {
  checkIndex(row);
  checkIndex(column);
  return elements_[row][column];
}

void VEXOAffine::SetElement(int row, int column, double value) {
  checkIndex(row);
  checkIndex(column);
  elements_[row][column] = value;
}

void VEXOAffine::GetRow(int row, double* values) const {
  // Only the index can be checked; values must have room for as many doubles as the dimension.
  checkIndex(row);
  for (int j = 0; j < dimension_; ++j)
    values[j] = elements_[row][j];
}

void VEXOAffine::GetColumn(int column, double* values) const {
  checkIndex(column);
  for (int i = 0; i < dimension_; ++i)
    values[i] = elements_[i][column];
}

void VEXOAffine::SetRow(int row, const double* values) {
  // The check precedes the loop, so a bad index leaves the matrix unchanged.
  checkIndex(row);
  for (int j = 0; j < dimension_; ++j)
    elements_[row][j] = values[j];
}

void VEXOAffine::SetColumn(int column, const double* values) {
  checkIndex(column);
  for (int i = 0; i < dimension_; ++i)
    elements_[i][column] = values[i];
}

void VEXOAffine::Initialize(double value) {
  for (int i = 0; i < dimension_; ++i)
    for (int j = 0; j < dimension_; ++j)
      elements_[i][j] = value;
}

void VEXOAffine::MakeIdentity() {
  for (int i = 0; i < dimension_; ++i)
    for (int j = 0; j < dimension_; ++j)
      elements_[i][j] = i == j ? 1.0 : 0.0;
}

int VEXOAffine::IsIdentity() const {
  for (int i = 0; i < dimension_; ++i) {
    double rowSum = 0.0;
    for (int j = 0; j < dimension_; ++j)
      rowSum += elements_[i][j];
    if (!Gk_Func::equal(elements_[i][i], 1.0, Gk_Def::FuzzReal) || !Gk_Func::equal(rowSum, 1.0, Gk_Def::FuzzReal))
      return 0;
  }
  return 1;
}

bool VEXOAffine::operator==(const VEXOAffine& other) const {
  for (int i = 0; i < dimension_; ++i)
    for (int j = 0; j < dimension_; ++j)
      if (!Gk_Func::equal(elements_[i][j], other.elements_[i][j], Gk_Def::FuzzPos))
        return false;
  return true;
}

VEXOAffine& VEXOAffine::Multiply(double factor) {
  for (int i = 0; i < dimension_; ++i)
    for (int j = 0; j < dimension_; ++j)
      elements_[i][j] *= factor;
  return *this;
}

VEXOAffine& VEXOAffine::Divide(double divisor) {
  Gk_ErrMgr::checkAbort();
  // A zero divisor is not trapped: nonzero elements become infinite and zero elements NaN.
  return Multiply(1.0 / divisor);
}

void VEXOAffine::Multiply(const VEXOAffine& other, VEXOAffine& result) const {
  // Accumulated locally so that result may be this matrix or other.
  double product[3][3] = {};
  for (int i = 0; i < dimension_; ++i)
    for (int j = 0; j < dimension_; ++j)
      for (int k = 0; k < dimension_; ++k)
        product[i][j] += elements_[i][k] * other.elements_[k][j];
  for (int i = 0; i < dimension_; ++i)
    for (int j = 0; j < dimension_; ++j)
      result.SetElement(i, j, product[i][j]);
}

void VEXOAffine::Transpose() {
  for (int i = 0; i < dimension_; ++i)
    for (int j = i + 1; j < dimension_; ++j) {
      const double upper = elements_[i][j];
      elements_[i][j] = elements_[j][i];
      elements_[j][i] = upper;
    }
}

void VEXOAffine::GetTranspose(VEXOAffine& result) const {
  // The assignment also gives result this matrix's dimension.
  result = *this;
  result.Transpose();
}

double VEXOAffine::Determinant() const {
  check(dimension_ >= 1, __LINE__);
  const auto& a = elements_;
  switch (dimension_) {
  case 1:
    return a[0][0];
  case 2:
    return a[0][0] * a[1][1] - a[1][0] * a[0][1];
  case 3:
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) + a[1][0] * (a[0][2] * a[2][1] - a[0][1] * a[2][2]) +
           a[2][0] * (a[0][1] * a[1][2] - a[0][2] * a[1][1]);
  default:
    return 0.0;
  }
}

double VEXOAffine::cofactor(int row, int column) const {
  const auto& a = elements_;
  if (dimension_ == 2) {
    // In a 2x2 matrix, 1 - index picks the other row or column, so the minor is a single element.
    const double minor = a[1 - row][1 - column];
    return (row + column) % 2 == 0 ? minor : -minor;
  }
  if (dimension_ != 3)
    return 0.0;
  // The two remaining indices in cyclic order. For row 0 and column 1 the rows are 1, 2 and the
  // columns 2, 0, giving a[1][2] * a[2][0] - a[1][0] * a[2][2], already the negated minor.
  const int r1 = (row + 1) % 3, r2 = (row + 2) % 3;
  const int c1 = (column + 1) % 3, c2 = (column + 2) % 3;
  // The cyclic form carries the sign by itself.
  const double cyclic = a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1];
  // Cross-check against the signed determinant of the minor, rows and
  // columns taken in increasing order.
  const int lowRow = r1 < r2 ? r1 : r2, highRow = r1 < r2 ? r2 : r1;
  const int lowCol = c1 < c2 ? c1 : c2, highCol = c1 < c2 ? c2 : c1;
  const double minor = a[lowRow][lowCol] * a[highRow][highCol] - a[lowRow][highCol] * a[highRow][lowCol];
  const double signedMinor = (row + column) % 2 == 0 ? minor : -minor;
  // The tolerance is absolute, and NaN in either value fails the comparison.
  check(Gk_Func::equal(cyclic, signedMinor, 1e-10), __LINE__);
  return cyclic;
}

void VEXOAffine::GetInverse(VEXOAffine& result) const {
  // All cofactors are taken before result is written, so that inverting a
  // matrix into itself reads only the original elements.
  double cofactors[3][3] = {};
  for (int i = 0; i < dimension_; ++i)
    for (int j = 0; j < dimension_; ++j)
      cofactors[i][j] = cofactor(i, j);
  // Taken before result is written for the same reason as the cofactors.
  const double determinant = Determinant();
  for (int i = 0; i < dimension_; ++i)
    for (int j = 0; j < dimension_; ++j)
      result.SetElement(i, j, cofactors[i][j]);
  // The transposed cofactors are the adjugate. For rows (1, 2) and (3, 4) the cofactors are (4,
  // -3) and (-2, 1), transposed (4, -2) and (-3, 1); dividing by the determinant -2 gives (-2, 1)
  // and (1.5, -0.5).
  result.Transpose();
  // Callers must rule out a singular matrix beforehand, since a zero determinant gives non-finite
  // elements rather than an exception.
  result.Divide(determinant);
}

const VEXOAffine& VEXOAffine::SetTo(const VEXOAffine& other) {
  // Dimensions are expected to match, because only elements are copied and dimension_ stays as it
  // is.
  check(dimension_ == other.dimension_, __LINE__);
  for (int i = 0; i < dimension_; ++i)
    for (int j = 0; j < dimension_; ++j)
      elements_[i][j] = other.elements_[i][j];
  return *this;
}

VEXOAffine2D::VEXOAffine2D() : VEXOAffine(2) {}
VEXOAffine2D::VEXOAffine2D(const VEXOAffine2D& other) = default;
VEXOAffine2D& VEXOAffine2D::operator=(const VEXOAffine2D& other) = default;
VEXOAffine2D::~VEXOAffine2D() = default;

void VEXOAffine2D::SetColumn(int column, const VEXOPoint2D& point) {
  // The base version reads a plain array of doubles, so the coordinates are gathered into one
  // first.
  const double values[2] = {point[0], point[1]};
  VEXOAffine::SetColumn(column, values);
}

VEXOAffine3D::VEXOAffine3D() : VEXOAffine(3) {}
VEXOAffine3D::VEXOAffine3D(const VEXOAffine3D& other) = default;
VEXOAffine3D& VEXOAffine3D::operator=(const VEXOAffine3D& other) = default;
VEXOAffine3D::~VEXOAffine3D() = default;

void VEXOAffine3D::SetColumn(int column, const VEXOPoint3D& point) {
  const double values[3] = {point[0], point[1], point[2]};
  // The qualified call selects the base version, which also performs the index check.
  VEXOAffine::SetColumn(column, values);
}
