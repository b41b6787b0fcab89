#ifndef VEXOBASE_MATH_VEXO4X4MATRIX_H
#define VEXOBASE_MATH_VEXO4X4MATRIX_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/math/VEXOPointf.h>

// A single-precision homogeneous 4x4 matrix in the row-vector convention of
// tessellation and view data: a point (x, y, z) maps to (x, y, z, 1) x M, a
// vector or direction to (x, y, z) x the upper 3x3 block. Rows 0 to 2 hold
// the images of the x, y and z axes, row 3 the translation; column 3 is
// normally (0, 0, 0, 1). Elements are stored row by row, (r, c) at 4r + c.
//
// So A x B applies A first, then B. (The double-precision transforms,
// VEXOMorph3D and VEXOAssemblyComponentTransform, use column vectors: the
// 4x4 layout of a placement read by column is this matrix read by row.)
//
// The matrix keeps the determinant of its 3x3 block and a uniform scaling
// derived from it: 1 when |determinant| is within 1e-6 of 1, otherwise
// |determinant|^(1/3). Operations that set the block recompute both; the
// products multiply those of their operands; SetElement and writes through
// GetMatrix leave them as they were.
class VEXOBASE_API VEXO4x4Matrix : public VEXOAllocated {
public:
  // The identity.
  VEXO4x4Matrix();
  // Rows 0 to 3 from the axes' images and the translation.
  VEXO4x4Matrix(const VEXOVectorf& xAxis, const VEXOVectorf& yAxis, const VEXOVectorf& zAxis,
                const VEXOVectorf& translation);
  // Rows 0 to 2 from three rows of three floats, row 3 from the translation.
  VEXO4x4Matrix(const float* const* rows, const VEXOVectorf& translation);
  // Sixteen elements row by row, column 3 included, as they are.
  explicit VEXO4x4Matrix(const float* elements);
  // diag(s, s, s, 1) with the translation; determinant s^3, scaling s.
  VEXO4x4Matrix(const VEXOVectorf& translation, float scale);
  // The rotation by the angle |rotation| (radians) about the axis along
  // rotation through centre, then the 3x3 block scaled by scale. Points turn
  // by -|rotation| seen from the axis tip: about +z by a quarter turn, the
  // x axis goes to -y. A (near) zero rotation gives diag(s, s, s, 1).
  VEXO4x4Matrix(const VEXOVectorf& rotation, const VEXOPointf& centre, float scale);
  // The same rotation followed by the translation, then scaled.
  VEXO4x4Matrix(const VEXOVectorf& translation, const VEXOVectorf& rotation, const VEXOPointf& centre,
                float scale);
  VEXO4x4Matrix(const VEXO4x4Matrix&) = default;
  VEXO4x4Matrix& operator=(const VEXO4x4Matrix&) = default;
  virtual ~VEXO4x4Matrix();

  // All sixteen elements exactly equal.
  bool operator==(const VEXO4x4Matrix& other) const;
  // 1 when every element equals the identity's exactly.
  int IsIdentity() const;

  // this x other: this matrix applies first.
  VEXO4x4Matrix operator*(const VEXO4x4Matrix& other) const;
  VEXO4x4Matrix& operator*=(const VEXO4x4Matrix& other);
  // this = a x b; a or b may be this matrix.
  void multiply(const VEXO4x4Matrix& a, const VEXO4x4Matrix& b);

  // Transformed copies; points include the translation.
  VEXOPointf operator*(const VEXOPointf& p) const;
  VEXOVectorf operator*(const VEXOVectorf& v) const;
  VEXODirectionf operator*(const VEXODirectionf& d) const;
  // In place. A direction is renormalised unless the scaling is exactly 1.
  void multiply(VEXOPointf& p) const;
  void multiply(VEXOVectorf& v) const;
  void multiply(VEXODirectionf& d) const;

  // Rows 0 to 2 and row 3, as they are (directions are not renormalised).
  void GetComponents(VEXOVectorf& xAxis, VEXOVectorf& yAxis, VEXOVectorf& zAxis, VEXOPointf& origin) const;
  void GetComponents(VEXODirectionf& xAxis, VEXODirectionf& yAxis, VEXODirectionf& zAxis,
                     VEXOPointf& origin) const;
  // Rows 0 to 3, column 3 = (0, 0, 0, 1).
  void SetComponents(const VEXOVectorf& xAxis, const VEXOVectorf& yAxis, const VEXOVectorf& zAxis,
                     const VEXOPointf& origin);
  void SetComponents(const VEXODirectionf& xAxis, const VEXODirectionf& yAxis, const VEXODirectionf& zAxis,
                     const VEXOPointf& origin);
  void GetTranslation(VEXOVectorf& translation) const;
  // Row 3; the float argument is not used.
  void SetTranslation(const VEXOVectorf& translation, float unused = 0.0f);

  // No index check (keep row and column in 0..3) and no determinant update.
  void SetElement(int row, int column, float value) { elements_[4 * row + column] = value; }
  // The sixteen elements, row by row.
  float* GetMatrix() { return elements_; }
  const float* GetMatrix() const { return elements_; }
  float GetDeterminant() const { return determinant_; }
  float GetScaling() const { return scaling_; }

  // The inverse of the affine map; a matrix whose |determinant| is at most
  // 1e-15 leaves inverse unchanged. inverse may be this matrix.
  void GetInvertedMatrix(VEXO4x4Matrix& inverse) const;
  // Row 2 of the full 4x4 inverse (the third column of the inverse
  // transpose, which carries plane equations), scaled so that its first
  // three components have unit length; (0, 0, 0, 1) when the matrix is
  // singular or those components vanish. Writes four floats.
  void ComputeInverseTransposeThirdColumnNormalized(float* column) const;

private:
  // Makes this the rotation by angle about the unit axis through centre.
  void SetRotation(const VEXOVectorf& axis, const VEXOPointf& centre, float angle);
  // Scales the 3x3 block (not the translation).
  void SetScaling(float scale);
  // Recomputes the determinant and the scaling from the 3x3 block.
  void fixDeterminant();
  void setRow(int row, float x, float y, float z, float w);
  // The product a x b into this matrix's elements.
  void setProduct(const VEXO4x4Matrix& a, const VEXO4x4Matrix& b);
  // (x, y, z) x the 3x3 block, plus row 3 when translate is set.
  void transform(float& x, float& y, float& z, bool translate) const;

  float elements_[16];
  float determinant_;
  float scaling_;
};

#endif
