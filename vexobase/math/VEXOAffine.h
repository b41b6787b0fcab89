#ifndef VEXOBASE_MATH_VEXOAFFINE_H
#define VEXOBASE_MATH_VEXOAFFINE_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>

class VEXOPoint2D;
class VEXOPoint3D;
class VEXOWeightPoint2D;
class VEXOWeightPoint3D;

// A small square matrix (2x2 or 3x3) acting on column vectors: p' = A.p.
// Storage is always 3x3 row-major; only the top-left n x n block carries
// meaning. Every operation that takes an index checks it against n and
// throws Gk_Exception("Array index is out of bound") when it lies outside.
//
// The general inverse here is the adjugate over the determinant; a morph
// (VEXOMorph) has its own cheaper inverse for orthogonal matrices.
class VEXOBASE_API VEXOAffine {
public:
  VEXOAffine(const VEXOAffine& other);
  // Copies the dimension and all nine stored elements.
  VEXOAffine& operator=(const VEXOAffine& other);
  virtual ~VEXOAffine();

  double GetElement(int row, int column) const;
  void SetElement(int row, int column, double value);

  // Copy n values out of / into a row or a column.
  void GetRow(int row, double* values) const;
  void GetColumn(int column, double* values) const;
  void SetRow(int row, const double* values);
  void SetColumn(int column, const double* values);

  // Sets every element of the n x n block to value.
  void Initialize(double value);
  void MakeIdentity();

  // 1 when every diagonal element and every row sum is within FuzzReal of 1.
  // Off-diagonal elements are not tested one by one: only their sum per row
  // must vanish, which is enough for the matrices morphs are built from.
  int IsIdentity() const;

  // Every element of the n x n block within FuzzPos of the other's.
  bool operator==(const VEXOAffine& other) const;

  VEXOAffine& Multiply(double factor);
  // Multiplies by 1/divisor; a zero divisor gives infinities.
  VEXOAffine& Divide(double divisor);

  // result = this x other over this matrix's dimension. The product is
  // formed before result is written, so result may be this or other.
  void Multiply(const VEXOAffine& other, VEXOAffine& result) const;

  void Transpose();
  void GetTranspose(VEXOAffine& result) const;

  double Determinant() const;

  // The adjugate divided by the determinant. A singular matrix gives
  // infinite or undefined elements rather than an error. result may be this.
  void GetInverse(VEXOAffine& result) const;

  // Copies the n x n block of other, whose dimension must agree.
  const VEXOAffine& SetTo(const VEXOAffine& other);

protected:
  // The zero matrix of the given dimension.
  explicit VEXOAffine(int dimension);

  void checkIndex(int index) const;

  double cofactor(int row, int column) const;

  std::int32_t dimension_;
  double elements_[3][3];

private:
  // The point transforms read the elements without the index checks: their
  // indices never leave the block of a matrix of their own dimension.
  friend class VEXOPoint2D;
  friend class VEXOPoint3D;
  friend class VEXOWeightPoint2D;
  friend class VEXOWeightPoint3D;
};

// A 2x2 matrix; the default one is the zero matrix, not the identity.
class VEXOBASE_API VEXOAffine2D : public VEXOAffine {
public:
  VEXOAffine2D();
  VEXOAffine2D(const VEXOAffine2D& other);
  VEXOAffine2D& operator=(const VEXOAffine2D& other);
  ~VEXOAffine2D() override;

  using VEXOAffine::SetColumn;
  // The point's coordinates become the column.
  void SetColumn(int column, const VEXOPoint2D& point);
};

// A 3x3 matrix; the default one is the zero matrix, not the identity.
class VEXOBASE_API VEXOAffine3D : public VEXOAffine {
public:
  VEXOAffine3D();
  VEXOAffine3D(const VEXOAffine3D& other);
  VEXOAffine3D& operator=(const VEXOAffine3D& other);
  ~VEXOAffine3D() override;

  using VEXOAffine::SetColumn;
  // The point's coordinates become the column.
  void SetColumn(int column, const VEXOPoint3D& point);
};

#endif
