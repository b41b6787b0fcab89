#ifndef VEXOBASE_MATH_VEXOBOX_H
#define VEXOBASE_MATH_VEXOBOX_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/math/Gk_Domain.h>
#include <vexobase/math/VEXOPoint.h>

class VEXOMorph2D;
class VEXOMorph3D;

// An axis-aligned bounding box: one parameter domain (Gk_Domain) per axis.
//
// A box built by default or Reset is empty; the first point it is extended
// by makes it the degenerate box at that point, and later points grow it.
// Tests of points and boxes admit the tolerance of the box's domains.
//
// The base has no virtual destructor; a box is never deleted through it,
// which its protected destructor enforces.
class VEXOBASE_API VEXOBox : public VEXOAllocated {
public:
  // Makes the box empty again.
  virtual VEXOResult Reset() = 0;
  // Moves every face outwards by distance; true.
  virtual bool expand(double distance) = 0;
  virtual int GetDimension() const = 0;

protected:
  VEXOBox() = default;
  VEXOBox(const VEXOBox&) = default;
  VEXOBox& operator=(const VEXOBox&) = default;
  ~VEXOBox() = default;
};

// A box of the plane; its domains have the tolerance FuzzKnot.
class VEXOBASE_API VEXOBox2D : public VEXOBox {
public:
  // Empty.
  VEXOBox2D();
  // The box with corners a and b, in any order.
  VEXOBox2D(const VEXOPoint2D& a, const VEXOPoint2D& b);
  VEXOBox2D(const VEXOBox2D&) = default;
  VEXOBox2D& operator=(const VEXOBox2D&) = default;

  VEXOResult Reset() override;
  bool expand(double distance) override;
  int GetDimension() const override;
  virtual ~VEXOBox2D();

  virtual VEXOResult Set(const VEXOPoint2D& a, const VEXOPoint2D& b);
  // True when this box grew. An empty box adds nothing.
  virtual bool ExtendTo(const VEXOBox2D& box);
  // True when this box grew: the point lay outside by more than the
  // tolerance on some axis.
  virtual bool ExtendTo(const VEXOPoint2D& point);
  virtual VEXOPoint2D low() const;
  virtual VEXOPoint2D high() const;
  // The length of high - low.
  virtual double diagonal() const;
  // Rebuilds the box from its two corners carried through the morph (not
  // from all four: under a rotation this is not the box of the turned box).
  // An empty box stays empty.
  virtual void apply(const VEXOMorph2D& morph);
  // Every axis of box lies within this box's.
  virtual bool isContained(const VEXOBox2D& box) const;
  // Every axis equal within its tolerance.
  virtual bool isEqual(const VEXOBox2D& box) const;

protected:
  bool isEmpty() const { return !domains_[0].isFinite(); }
  void setCorners(const VEXOPoint2D& a, const VEXOPoint2D& b);

  Gk_Domain domains_[2];
};

// A box of space; the domains it builds have the box's tolerance.
class VEXOBASE_API VEXOBox3D : public VEXOBox {
public:
  // Empty, with the tolerance FuzzKnot until Set gives one.
  VEXOBox3D();
  // The box with corners a and b, in any order.
  VEXOBox3D(const VEXOPoint3D& a, const VEXOPoint3D& b, double tolerance);
  VEXOBox3D(const VEXOBox3D&) = default;
  VEXOBox3D& operator=(const VEXOBox3D&) = default;

  VEXOResult Reset() override;
  bool expand(double distance) override;
  int GetDimension() const override;
  virtual ~VEXOBox3D();

  virtual VEXOResult Set(const VEXOPoint3D& a, const VEXOPoint3D& b, double tolerance);
  // True when this box grew. An empty box adds nothing.
  virtual bool ExtendTo(const VEXOBox3D& box);
  // True when this box grew: the point lay outside by more than the
  // tolerance on some axis.
  virtual bool ExtendTo(const VEXOPoint3D& point);
  virtual VEXOPoint3D low() const;
  virtual VEXOPoint3D high() const;
  // The length of high - low.
  virtual double diagonal() const;
  // Rebuilds the box from its two corners carried through the morph (not
  // from all eight: under a rotation this is not the box of the turned
  // box). An empty box stays empty.
  virtual void apply(const VEXOMorph3D& morph);
  // Every axis of box lies within this box's.
  virtual bool isContained(const VEXOBox3D& box) const;
  // Every axis equal within its tolerance.
  virtual bool isEqual(const VEXOBox3D& box) const;

protected:
  bool isEmpty() const { return !domains_[0].isFinite(); }
  void setCorners(const VEXOPoint3D& a, const VEXOPoint3D& b, double tolerance);

  Gk_Domain domains_[3];
  double tolerance_;
};

#endif
