#ifndef VEXOBASE_MATH_VEXOMATH3X3MATRIXF_H
#define VEXOBASE_MATH_VEXOMATH3X3MATRIXF_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/math/VEXOPointf.h>

// A single-precision 3x3 matrix acting on column vectors (M.v), stored row
// by row: element (i, j) at index 3i + j.
//
// The matrix keeps a kind that lets inversion and the determinant take
// shortcuts: 1 a rotation (orthonormal columns, determinant +1), -1
// orthonormal with determinant -1, 2 / -2 a similarity (mutually orthogonal
// columns of equal length) with positive / negative determinant, 0 general.
// Constructors that know the kind set it; every other change classifies the
// columns again, with a tolerance of 1e-14: only matrices built exactly
// (diagonal ones, axis permutations) are recognised, while products of
// rounded values usually come out general, which is always safe.
class VEXOBASE_API VEXOMath3x3Matrixf {
public:
  // The identity.
  VEXOMath3x3Matrixf();
  // diag(s, s, s). The int form keeps VEXOMath3x3Matrixf(0) from reading as
  // the null coefficient array.
  explicit VEXOMath3x3Matrixf(float s);
  explicit VEXOMath3x3Matrixf(int s) : VEXOMath3x3Matrixf(static_cast<float>(s)) {}
  // diag(a, b, c); general unless a = b = c.
  VEXOMath3x3Matrixf(float a, float b, float c);
  // The nine elements row by row, from an array or one by one.
  explicit VEXOMath3x3Matrixf(const float* coefficients);
  VEXOMath3x3Matrixf(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                     float m22);
  // The three columns.
  VEXOMath3x3Matrixf(const VEXOVectorf& c0, const VEXOVectorf& c1, const VEXOVectorf& c2);
  // The outer product a.b^T: element (i, j) is a_i.b_j.
  VEXOMath3x3Matrixf(const VEXOVectorf& a, const VEXOVectorf& b);
  // The reflection I - 2.u.u^T through the plane of normal u = n normalised.
  explicit VEXOMath3x3Matrixf(const VEXOVectorf& normal);
  // The rotation by angle (radians) about the normalised axis,
  // counter-clockwise seen from the axis tip.
  VEXOMath3x3Matrixf(const VEXOVectorf& axis, const double& angle);
  VEXOMath3x3Matrixf(const VEXOMath3x3Matrixf&) = default;
  VEXOMath3x3Matrixf& operator=(const VEXOMath3x3Matrixf&) = default;

  // Nine floats, row by row.
  void GetCoef(float* coefficients) const;
  void SetCoef(const float* coefficients);

  VEXOVectorf GetFirstColumn() const { return column(0); }
  VEXOVectorf GetSecondColumn() const { return column(1); }
  VEXOVectorf GetThirdColumn() const { return column(2); }
  void GetFirstColumn(VEXOVectorf& c) const { c = column(0); }
  void GetSecondColumn(VEXOVectorf& c) const { c = column(1); }
  void GetThirdColumn(VEXOVectorf& c) const { c = column(2); }
  void SetFirstColumn(const VEXOVectorf& c);
  void SetSecondColumn(const VEXOVectorf& c);
  void SetThirdColumn(const VEXOVectorf& c);
  void SetMatrix(const VEXOVectorf& c0, const VEXOVectorf& c1, const VEXOVectorf& c2);

  // +1 or -1 at once for the orthonormal kinds.
  float Determinant() const;
  float Trace() const;
  // The largest absolute value among the elements.
  float InfiniteNorm() const;
  // Orthonormal (kind 1 or -1).
  bool IsIsometry() const { return kind_ == 1 || kind_ == -1; }
  // Orthonormal or a similarity (kind not 0).
  bool IsScaling() const { return kind_ != 0; }

  VEXOMath3x3Matrixf Transpose() const;
  void Transpose(VEXOMath3x3Matrixf& result) const;

  // The inverse; a singular matrix (|determinant| <= 1e-14) gives the
  // identity.
  VEXOMath3x3Matrixf Inverse() const;
  // Writes the inverse into result and returns true; a singular matrix
  // leaves result unchanged and returns false. Orthonormal matrices invert
  // by transposition, similarities by a scaled transposition, others
  // through the adjugate. result may be this matrix.
  bool Inverse(VEXOMath3x3Matrixf& result) const;

  friend VEXOBASE_API VEXOMath3x3Matrixf operator*(const VEXOMath3x3Matrixf& a, const VEXOMath3x3Matrixf& b);
  friend VEXOBASE_API VEXOVectorf operator*(const VEXOMath3x3Matrixf& m, const VEXOVectorf& v);
  friend VEXOBASE_API VEXOMath3x3Matrixf operator*(const VEXOMath3x3Matrixf& m, float factor);
  friend VEXOBASE_API VEXOMath3x3Matrixf operator/(const VEXOMath3x3Matrixf& m, float divisor);
  friend VEXOBASE_API VEXOMath3x3Matrixf operator+(const VEXOMath3x3Matrixf& a, const VEXOMath3x3Matrixf& b);
  friend VEXOBASE_API VEXOMath3x3Matrixf operator-(const VEXOMath3x3Matrixf& a, const VEXOMath3x3Matrixf& b);

private:
  enum Kind : std::int32_t { kGeneral = 0, kRotation = 1, kSimilarity = 2 };

  VEXOVectorf column(int j) const { return VEXOVectorf(m_[j], m_[3 + j], m_[6 + j]); }
  void setColumn(int j, const VEXOVectorf& c);
  // The matrix of the given elements with an already known kind.
  static VEXOMath3x3Matrixf withKind(const float* elements, std::int32_t kind);
  // The kind that the elements' columns give.
  void classify();
  // The kind of this matrix multiplied by factor.
  std::int32_t scaledKind(float factor) const;
  float fullDeterminant() const;

  float m_[9];
  std::int32_t kind_;
};

// The product a.b; the kind is the product of the kinds (a similarity
// times a similarity stays a similarity).
VEXOBASE_API VEXOMath3x3Matrixf operator*(const VEXOMath3x3Matrixf& a, const VEXOMath3x3Matrixf& b);
VEXOBASE_API VEXOVectorf operator*(const VEXOMath3x3Matrixf& m, const VEXOVectorf& v);
VEXOBASE_API VEXOMath3x3Matrixf operator*(const VEXOMath3x3Matrixf& m, float factor);
inline VEXOMath3x3Matrixf operator*(float factor, const VEXOMath3x3Matrixf& m) { return m * factor; }
VEXOBASE_API VEXOMath3x3Matrixf operator/(const VEXOMath3x3Matrixf& m, float divisor);
VEXOBASE_API VEXOMath3x3Matrixf operator+(const VEXOMath3x3Matrixf& a, const VEXOMath3x3Matrixf& b);
VEXOBASE_API VEXOMath3x3Matrixf operator-(const VEXOMath3x3Matrixf& a, const VEXOMath3x3Matrixf& b);
// The outer product a.b^T.
inline VEXOMath3x3Matrixf operator%(const VEXOVectorf& a, const VEXOVectorf& b) {
  return VEXOMath3x3Matrixf(a, b);
}

#endif
