#ifndef VEXOBASE_MATH_VEXOMORPH_H
#define VEXOBASE_MATH_VEXOMORPH_H

#include <cstddef>
#include <typeinfo>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/math/VEXOAffine.h>
#include <vexobase/math/VEXOPoint.h>

class VEXOAssemblyComponentTransform;
class VEXOStreamFormatter;

// A similarity transform p -> s.(A.p) + t (column vectors): a matrix A, a
// uniform scale s and a translation t.
//
// Three cached flags (scale is one, matrix is the identity, translation is
// zero) let the point transforms skip the parts that do nothing; they are
// recomputed after every construction from values, inversion and product.
// The inverse of a morph takes its matrix to be orthogonal (a rotation,
// possibly with reflection); VEXOAffine::GetInverse is the general one.
//
// Morphs are values. The base has no virtual destructor: it is never deleted
// through, which its protected destructor enforces.
class VEXOBASE_API VEXOMorph {
public:
  virtual void setScale(double factor) = 0;
  // result must be a morph of the same class; another one is left alone.
  virtual void Inverse(VEXOMorph& result) const = 0;
  virtual void Multiply(const VEXOMorph& other, VEXOMorph& result) const = 0;
  virtual bool isEqual(const VEXOMorph& other) const = 0;
  virtual const VEXOPoint& GetTranslation() const = 0;
  virtual const VEXOAffine& GetAffine() const = 0;

  bool isScale() const { return !scaleIsOne_; }
  bool isAffine() const { return !affineIsIdentity_; }
  bool isTranslation() const { return !translationIsZero_; }
  bool isIdentity() const { return scaleIsOne_ && affineIsIdentity_ && translationIsZero_; }
  double scaleFactor() const { return scale_; }
  // The determinant of the matrix is negative; the matrix is expected to be
  // orthogonal (|det| = 1).
  bool isMirror() const;

protected:
  VEXOMorph() : scale_(1.0), scaleIsOne_(true), affineIsIdentity_(true), translationIsZero_(true) {}
  VEXOMorph(const VEXOMorph&) = default;
  VEXOMorph& operator=(const VEXOMorph&) = default;
  ~VEXOMorph() = default;

  // Re-establishes the flags from the scale, the matrix and the translation.
  void fixMorphFlags();
  // The scale-is-one flag after the scale was changed by setScale.
  void fixScaleFlag();

  double scale_;
  bool scaleIsOne_;
  bool affineIsIdentity_;
  bool translationIsZero_;
};

// Writes the matrix, the translation and the scale as an indented block.
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& formatter, const VEXOMorph& morph);

// A similarity transform of the plane. The product a.Multiply(b, r) applies
// b first, then a: r(p) = a(b(p)) (the opposite order of VEXOMorph3D).
class VEXOBASE_API VEXOMorph2D : public VEXOMorph {
public:
  // The identity.
  VEXOMorph2D();
  explicit VEXOMorph2D(double scale);
  explicit VEXOMorph2D(const VEXOPoint2D& translation);
  VEXOMorph2D(const VEXOAffine2D& affine, const VEXOPoint2D& translation, double scale = 1.0);
  // What a plane rotation from a point and an angle should be is not
  // settled: this gives the identity and fails its internal check.
  VEXOMorph2D(const VEXOPoint2D& point, double angle);
  VEXOMorph2D(const VEXOMorph2D& other);
  VEXOMorph2D& operator=(const VEXOMorph2D& other);

  void SetToIdentity();
  // Scales the translation and the scale factor alike.
  void setScale(double factor) override;
  void Inverse(VEXOMorph& result) const override;
  VEXOMorph2D inverse() const;
  void Multiply(const VEXOMorph& other, VEXOMorph& result) const override;
  VEXOMorph2D multiply(const VEXOMorph& other) const;
  bool isEqual(const VEXOMorph& other) const override;
  // Carries points[0] .. points[count - 1] through the morph in place, with
  // the same result, bit for bit, as points[i].Transform(*this, isVector) on
  // each one: a tessellation or a control net in one call. The flags, the
  // matrix, the scale and the translation are read once; a point of exactly
  // class VEXOPoint2D is mapped in the loop itself, one of a derived class
  // through its own virtual Transform. A count of 0 or less does nothing.
  // The points must not include this morph's own translation.
  void Transform(VEXOPoint2D* points, int count, bool isVector = false) const;
  const VEXOPoint& GetTranslation() const override;
  const VEXOAffine& GetAffine() const override;

  const VEXOPoint2D& translation() const { return translation_; }
  const VEXOAffine2D& affine() const { return affine_; }

protected:
  VEXOAffine2D affine_;
  VEXOPoint2D translation_;
};

// A similarity transform of space. The product a.Multiply(b, r) applies a
// first, then b: r(p) = b(a(p)) (the opposite order of VEXOMorph2D).
class VEXOBASE_API VEXOMorph3D : public VEXOMorph {
public:
  // The identity.
  VEXOMorph3D();
  explicit VEXOMorph3D(double scale);
  explicit VEXOMorph3D(const VEXOPoint3D& translation);
  VEXOMorph3D(const VEXOAffine3D& affine, const VEXOPoint3D& translation, double scale = 1.0);
  // The right-handed rotation by angle (radians) about axis through the
  // origin; a zero axis gives a matrix of cos(angle) on the diagonal.
  VEXOMorph3D(const VEXOPoint3D& axis, double angle);
  explicit VEXOMorph3D(const VEXOAssemblyComponentTransform& transform);
  VEXOMorph3D(const VEXOMorph3D& other);
  VEXOMorph3D& operator=(const VEXOMorph3D& other);

  void SetToIdentity();
  // Scales the scale factor only; the translation stays.
  void setScale(double factor) override;
  void Inverse(VEXOMorph& result) const override;
  VEXOMorph3D inverse() const;
  void Multiply(const VEXOMorph& other, VEXOMorph& result) const override;
  VEXOMorph3D multiply(const VEXOMorph& other) const;
  bool isEqual(const VEXOMorph& other) const override;
  // Carries points[0] .. points[count - 1] through the morph in place, with
  // the same result, bit for bit, as points[i].Transform(*this, isVector) on
  // each one: a tessellation or a control net in one call. The flags, the
  // matrix, the scale and the translation are read once; a point of exactly
  // class VEXOPoint3D is mapped in the loop itself, one of a derived class
  // through its own virtual Transform. A count of 0 or less does nothing.
  // The points must not include this morph's own translation.
  void Transform(VEXOPoint3D* points, int count, bool isVector = false) const;
  // Carries count points kept as interleaved coordinates (x0, y0, z0, x1,
  // ...) in xyz through the morph in place, with the same result, bit for
  // bit, as VEXOPoint3D::Transform on each: coordinates kept in flat arrays
  // need no point objects. A count of 0 or less does nothing. The array
  // must not overlap this morph.
  void Transform(double* xyz, int count, bool isVector = false) const;
  // A bare null pointer is the point array it has always been, so that
  // Transform(nullptr, 0) still compiles.
  void Transform(std::nullptr_t, int count, bool isVector = false) const {
    Transform(static_cast<VEXOPoint3D*>(nullptr), count, isVector);
  }
  // Moves the scale into the translation: t becomes s.t and s becomes 1.
  // The matrix is not changed.
  void FixScaleFactor();

  const VEXOPoint3D& translation() const { return translation_; }
  const VEXOAffine3D& affine() const { return affine_; }

protected:
  const VEXOPoint& GetTranslation() const override;
  const VEXOAffine& GetAffine() const override;

  VEXOAffine3D affine_;
  VEXOPoint3D translation_;
};

// A point of exactly this class is mapped here, inline; one of a derived
// class goes through its virtual affine slot. The class test compares the
// type_info objects by address: where a copy differed the point would only
// take the (equivalent) out-of-line path.
inline void VEXOPoint3D::Transform(const VEXOMorph3D& morph, bool isVector) {
  if (morph.isIdentity())
    return;
  if (&typeid(*this) != &typeid(VEXOPoint3D)) {
    transformDerived(morph, isVector);
    return;
  }
  VEXOMorphCoordinates<3>(coords_, morph.isAffine(), morph.affine().elements_, morph.isScale(), morph.scaleFactor(),
                          !isVector && morph.isTranslation(), storedCoords(morph.translation()), 1.0);
}

#endif
