#ifndef VEXOBASE_MATH_VEXOASSEMBLYCOMPONENTTRANSFORM_H
#define VEXOBASE_MATH_VEXOASSEMBLYCOMPONENTTRANSFORM_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>

// The placement of a component in an assembly: p -> R.p + t (column
// vectors), with a scale factor carried alongside that no operation of this
// class applies. Converts to and from the 4x4 and 3x4 single-precision
// layouts of graphics data; VEXOMorph3D converts from it.
//
// The twelve values are stored as exchange formats write them: the rotation
// column by column (value 3j + i is R(i, j)), then the translation. The
// determinant and the identity, mirror and validity flags are computed on
// the first query after a change and kept.
//
// Array arguments hold the number of values their name says; a null array
// gives VEXO_RESULT_INVALID_ARGUMENT and changes nothing.
class VEXOBASE_API VEXOAssemblyComponentTransform : public VEXOAllocated {
public:
  // R the identity, t zero, scale 1.
  VEXOAssemblyComponentTransform();
  // Twelve values and the scale; a null array keeps the identity placement.
  VEXOAssemblyComponentTransform(const double* values, double scale);
  // The copy takes the flags along and computes its determinant anew.
  VEXOAssemblyComponentTransform(const VEXOAssemblyComponentTransform& other);
  VEXOAssemblyComponentTransform& operator=(const VEXOAssemblyComponentTransform& other);
  virtual ~VEXOAssemblyComponentTransform();

  VEXOResult Get(double* values) const;
  VEXOResult Set(const double* values);
  // The nine rotation values, column by column.
  VEXOResult GetRotation(double* rotation) const;
  VEXOResult SetRotation(const double* rotation);
  VEXOResult GetTranslation(double* translation) const;
  VEXOResult SetTranslation(const double* translation);
  VEXOResult GetScale(double& scale) const;
  // Changes no flag: the scale takes no part in them.
  VEXOResult SetScale(double scale);
  VEXOResult GetDeterminant(double& determinant) const;

  // The column-vector matrix [R t; 0 1] stored column by column, which is
  // also the row-vector matrix of VEXO4x4Matrix stored row by row.
  VEXOResult Get4x4ByColumn(float* matrix) const;
  // The column-vector matrix [R t; 0 1] stored row by row.
  VEXOResult Get4x4ByRow(float* matrix) const;
  // Reads R and t back from the layout of Get4x4ByColumn; the fourth row of
  // the column-vector matrix is not read.
  VEXOResult Set4x4ByColumn(const float* matrix);
  // Reads [R t] stored row by row (element 4i + j).
  VEXOResult Set3x4ByRow(const float* matrix);

  // p -> R.p + t in place, computed in double; the identity placement
  // leaves p as it is.
  VEXOResult ApplyTransform(float* point) const;
  // p -> R.p in place.
  VEXOResult ApplyRotation(float* vector) const;

  // Every element of R and t within 1e-6 of the identity placement.
  bool IsIdentityTransform() const;
  // The determinant of R is negative.
  bool IsMirrorTransform() const;
  // The determinant of R is not 0.
  bool IsValid() const;

  // The placement that applies other first, then this one. Its scale is 1.
  VEXOAssemblyComponentTransform operator*(const VEXOAssemblyComponentTransform& other) const;

private:
  // Forgets the determinant and the flags after a change.
  void ResetFlags();
  void computeDeterminant() const;
  void computeFlags() const;
  // R(i, j).
  double rotation(int i, int j) const { return values_[3 * j + i]; }

  double values_[12];
  mutable double determinant_;
  double scale_;
  mutable bool determinantKnown_;
  mutable bool flagsKnown_;
  mutable bool valid_;
  mutable bool identity_;
  mutable bool mirror_;
};

#endif
