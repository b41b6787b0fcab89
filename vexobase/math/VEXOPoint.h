#ifndef VEXOBASE_MATH_VEXOPOINT_H
#define VEXOBASE_MATH_VEXOPOINT_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOReferenceCount.h>

class VEXOAffine2D;
class VEXOAffine3D;
class VEXOMorph2D;
class VEXOMorph3D;
class VEXOStreamFormatter;

// The point family. One set of value classes carries positions, displacement
// vectors and the translation parts of transforms alike: VEXOPoint is the
// dimensioned base, VEXOPoint2D/3D the plain forms, VEXOWeightPoint2D/3D the
// rational (homogeneous) control points of rational curves and surfaces.
//
// Coordinates live inline in three slots whatever the dimension, so points
// never allocate; slots beyond the dimension stay zero. Points are copied
// freely and, when shared, held through their handles.
//
// Every coordinate access of the base goes through the virtual operator[],
// which clamps its index: an index below 0 reads coordinate 0, one at or past
// the dimension reads the last coordinate (a weight point reads its weight
// there). That is what lets the tolerance tests and products of weight points
// see the weight as one more component.
class VEXOBASE_API VEXOPoint : public VEXOReferenceCount {
public:
  // All coordinates zero. The dimension is kept within the three slots.
  explicit VEXOPoint(int dimension);
  // Copies the three slots and the dimension; the copy has no owners yet.
  VEXOPoint(const VEXOPoint& other);
  // Copies all three slots through other's operator[] and keeps this
  // point's dimension, so a 2-D source writes its second coordinate again
  // into the third slot.
  VEXOPoint& operator=(const VEXOPoint& other);

  virtual double operator[](int index) const;
  virtual double& operator[](int index);
  // -1 for the base; the loops of the base use the stored dimension.
  virtual int GetDimension() const;
  virtual double Length() const;
  // Multiply(-1) through the virtual slot, so a weight point flips its
  // weight too.
  virtual void Negate();
  virtual void Multiply(double factor);
  // Division by exactly 0 leaves the point unchanged.
  virtual void Divide(double divisor);
  virtual void Substract(const VEXOPoint& other);
  virtual void Add(const VEXOPoint& other);
  // Writes this point's coordinates into target.
  virtual void CopyIn(VEXOPoint& target) const;
  // Each coordinate followed by the formatter's blank.
  virtual void Dump(VEXOStreamFormatter& formatter) const;

  double DistanceTo(const VEXOPoint& other) const;

  // Componentwise box tests, not Euclidean: each |this[i] - other[i]| must
  // not exceed the magnitude of its tolerance (equality passes).
  bool IsWithinTolerance(const VEXOPoint& other, const VEXOPoint& tolerances) const;
  bool IsWithinTolerance(const VEXOPoint& other, double tolerance) const;

protected:
  // The stored coordinates of any point, for the derived classes that
  // combine points of another class (a weight point and a translation).
  static const double* storedCoords(const VEXOPoint& point) { return point.coords_; }

  // The box test over the first `count` components; the per-component
  // tolerances are read when `tolerances` is not null.
  bool isWithinBox(const VEXOPoint& other, const VEXOPoint* tolerances, double tolerance, int count) const;

  double coords_[3];
  std::int32_t dimension_;
};

VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& formatter, const VEXOPoint& point);

// A point or vector of the plane.
class VEXOBASE_API VEXOPoint2D : public VEXOPoint {
public:
  VEXOPoint2D() : VEXOPoint(2) {}
  VEXOPoint2D(double x, double y) : VEXOPoint(2) {
    coords_[0] = x;
    coords_[1] = y;
  }
  VEXOPoint2D(const VEXOPoint2D& other) : VEXOPoint(2) {
    coords_[0] = other[0];
    coords_[1] = other[1];
  }
  VEXOPoint2D& operator=(const VEXOPoint2D& other) {
    const double x = other[0], y = other[1];
    coords_[0] = x;
    coords_[1] = y;
    return *this;
  }

  int GetDimension() const override;
  // p -> s.(A.p) + t; a vector (isVector true) skips the translation.
  virtual void Transform(const VEXOMorph2D& morph, bool isVector = false);
  virtual void Transform(const VEXOAffine2D& affine);

  VEXOPoint2D Copy() const { return *this; }
  // A copy of unit length; a zero-length point comes back unchanged.
  VEXOPoint2D Normalize() const;
  // A unit vector orthogonal to this one; (near) zero gives an axis.
  VEXOPoint2D Orthogonalize() const;
  void Shift(const VEXOPoint2D& delta) { *this += delta; }

  VEXOPoint2D operator-() const { return VEXOPoint2D(-coords_[0], -coords_[1]); }
  VEXOPoint2D& operator*=(double factor) {
    coords_[0] *= factor;
    coords_[1] *= factor;
    return *this;
  }
  VEXOPoint2D& operator/=(double divisor) {
    if (divisor != 0.0) {
      coords_[0] /= divisor;
      coords_[1] /= divisor;
    }
    return *this;
  }
  VEXOPoint2D& operator+=(const VEXOPoint2D& other) {
    coords_[0] += other.coords_[0];
    coords_[1] += other.coords_[1];
    return *this;
  }
  VEXOPoint2D& operator-=(const VEXOPoint2D& other) {
    coords_[0] -= other.coords_[0];
    coords_[1] -= other.coords_[1];
    return *this;
  }

  friend VEXOPoint2D operator*(const VEXOPoint2D& p, double factor);
  friend VEXOPoint2D operator/(const VEXOPoint2D& p, double divisor);
  friend VEXOPoint2D operator+(const VEXOPoint2D& a, const VEXOPoint2D& b);
  friend VEXOPoint2D operator-(const VEXOPoint2D& a, const VEXOPoint2D& b);
  friend double operator*(const VEXOPoint2D& a, const VEXOPoint2D& b);

private:
  // The batch form of VEXOMorph2D::Transform, beside the per-point
  // transform whose arithmetic it shares.
  friend class VEXOMorph2D;
  static void transformRange(VEXOPoint2D* points, int count, const VEXOMorph2D& morph, bool isVector);
};

// The free arithmetic reads the stored coordinates of its operands directly,
// so that no copy goes through the virtual operator[].
inline VEXOPoint2D operator*(const VEXOPoint2D& p, double factor) {
  return VEXOPoint2D(p.coords_[0] * factor, p.coords_[1] * factor);
}
inline VEXOPoint2D operator*(double factor, const VEXOPoint2D& p) { return p * factor; }
// A divisor of exactly 0 gives an unchanged copy.
inline VEXOPoint2D operator/(const VEXOPoint2D& p, double divisor) {
  if (divisor == 0.0)
    return VEXOPoint2D(p.coords_[0], p.coords_[1]);
  return VEXOPoint2D(p.coords_[0] / divisor, p.coords_[1] / divisor);
}
inline VEXOPoint2D operator+(const VEXOPoint2D& a, const VEXOPoint2D& b) {
  return VEXOPoint2D(a.coords_[0] + b.coords_[0], a.coords_[1] + b.coords_[1]);
}
inline VEXOPoint2D operator-(const VEXOPoint2D& a, const VEXOPoint2D& b) {
  return VEXOPoint2D(a.coords_[0] - b.coords_[0], a.coords_[1] - b.coords_[1]);
}
// The dot product.
inline double operator*(const VEXOPoint2D& a, const VEXOPoint2D& b) {
  return a.coords_[0] * b.coords_[0] + a.coords_[1] * b.coords_[1];
}

// p -> s.(A.p) + weight.t on the N stored coordinates (x, y[, z]) of a
// point, each step only where its flag asks for it: the one arithmetic of
// every morph of points, one by one and in batches, so that all give the
// same bits. Every input is the old coordinate.
template <int N>
inline void VEXOMorphCoordinates(double* coords, bool affine, const double (&matrix)[3][3], bool scale, double factor,
                                 bool translate, const double* translation, double weight) {
  double x = coords[0], y = coords[1], z = N == 3 ? coords[2] : 0.0;
  if (affine) {
    const double x0 = x, y0 = y, z0 = z;
    x = matrix[0][0] * x0 + matrix[0][1] * y0;
    y = matrix[1][0] * x0 + matrix[1][1] * y0;
    if constexpr (N == 3) {
      x += matrix[0][2] * z0;
      y += matrix[1][2] * z0;
      z = matrix[2][0] * x0 + matrix[2][1] * y0 + matrix[2][2] * z0;
    }
  }
  if (scale) {
    x *= factor;
    y *= factor;
    z *= factor;
  }
  if (translate) {
    x += translation[0] * weight;
    y += translation[1] * weight;
    if constexpr (N == 3)
      z += translation[2] * weight;
  }
  coords[0] = x;
  coords[1] = y;
  if constexpr (N == 3)
    coords[2] = z;
}

// A point or vector of space.
class VEXOBASE_API VEXOPoint3D : public VEXOPoint {
public:
  VEXOPoint3D() : VEXOPoint(3) {}
  VEXOPoint3D(double x, double y, double z) : VEXOPoint(3) {
    coords_[0] = x;
    coords_[1] = y;
    coords_[2] = z;
  }
  explicit VEXOPoint3D(const double* xyz) : VEXOPoint3D(xyz[0], xyz[1], xyz[2]) {}
  VEXOPoint3D(const VEXOPoint3D& other) : VEXOPoint3D(other[0], other[1], other[2]) {}
  VEXOPoint3D& operator=(const VEXOPoint3D& other) {
    const double x = other[0], y = other[1], z = other[2];
    coords_[0] = x;
    coords_[1] = y;
    coords_[2] = z;
    return *this;
  }

  int GetDimension() const override;
  // p -> s.(A.p) + t; a vector (isVector true) skips the translation.
  // Defined in VEXOMorph.h (which this header includes), where the morph
  // is complete, so that a call the compiler can bind to this class is
  // inlined whole.
  virtual void Transform(const VEXOMorph3D& morph, bool isVector = false);
  virtual void Transform(const VEXOAffine3D& affine);

  VEXOPoint3D Copy() const { return *this; }
  // A copy of unit length; a zero-length point comes back unchanged.
  VEXOPoint3D Normalize() const;
  // A unit vector orthogonal to this one; (near) zero gives an axis.
  VEXOPoint3D Orthogonalize() const;
  void Shift(const VEXOPoint3D& delta) { *this += delta; }

  // The cross product a x b.
  static VEXOPoint3D VectorProduct(const VEXOPoint3D& a, const VEXOPoint3D& b) {
    const double* u = a.coords_;
    const double* v = b.coords_;
    return VEXOPoint3D(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
  }

  VEXOPoint3D operator-() const { return VEXOPoint3D(-coords_[0], -coords_[1], -coords_[2]); }
  VEXOPoint3D& operator*=(double factor) {
    for (double& c : coords_)
      c *= factor;
    return *this;
  }
  VEXOPoint3D& operator/=(double divisor) {
    if (divisor != 0.0)
      for (double& c : coords_)
        c /= divisor;
    return *this;
  }
  VEXOPoint3D& operator+=(const VEXOPoint3D& other) {
    for (int i = 0; i < 3; ++i)
      coords_[i] += other.coords_[i];
    return *this;
  }
  VEXOPoint3D& operator-=(const VEXOPoint3D& other) {
    for (int i = 0; i < 3; ++i)
      coords_[i] -= other.coords_[i];
    return *this;
  }

  friend VEXOPoint3D operator*(const VEXOPoint3D& p, double factor);
  friend VEXOPoint3D operator/(const VEXOPoint3D& p, double divisor);
  friend VEXOPoint3D operator+(const VEXOPoint3D& a, const VEXOPoint3D& b);
  friend VEXOPoint3D operator-(const VEXOPoint3D& a, const VEXOPoint3D& b);
  friend double operator*(const VEXOPoint3D& a, const VEXOPoint3D& b);

private:
  // The batch form of VEXOMorph3D::Transform, beside the per-point
  // transform whose arithmetic it shares.
  friend class VEXOMorph3D;
  static void transformRange(VEXOPoint3D* points, int count, const VEXOMorph3D& morph, bool isVector);
  static void transformCoordinates(double* xyz, int count, const VEXOMorph3D& morph, bool isVector);
  // The morph of a point of a derived class, through its virtual affine
  // slot.
  void transformDerived(const VEXOMorph3D& morph, bool isVector);
};

inline VEXOPoint3D operator*(const VEXOPoint3D& p, double factor) {
  return VEXOPoint3D(p.coords_[0] * factor, p.coords_[1] * factor, p.coords_[2] * factor);
}
inline VEXOPoint3D operator*(double factor, const VEXOPoint3D& p) { return p * factor; }
// A divisor of exactly 0 gives an unchanged copy.
inline VEXOPoint3D operator/(const VEXOPoint3D& p, double divisor) {
  if (divisor == 0.0)
    return VEXOPoint3D(p.coords_);
  return VEXOPoint3D(p.coords_[0] / divisor, p.coords_[1] / divisor, p.coords_[2] / divisor);
}
inline VEXOPoint3D operator+(const VEXOPoint3D& a, const VEXOPoint3D& b) {
  return VEXOPoint3D(a.coords_[0] + b.coords_[0], a.coords_[1] + b.coords_[1], a.coords_[2] + b.coords_[2]);
}
inline VEXOPoint3D operator-(const VEXOPoint3D& a, const VEXOPoint3D& b) {
  return VEXOPoint3D(a.coords_[0] - b.coords_[0], a.coords_[1] - b.coords_[1], a.coords_[2] - b.coords_[2]);
}
// The dot product.
inline double operator*(const VEXOPoint3D& a, const VEXOPoint3D& b) {
  return a.coords_[0] * b.coords_[0] + a.coords_[1] * b.coords_[1] + a.coords_[2] * b.coords_[2];
}

// Writes the three coordinates of point to xyz.
VEXOBASE_API void VEXOGetDoublesFromVEXOPoint3D(const VEXOPoint3D& point, double* xyz);

// Carries the coordinates (x, y, z) through morph as VEXOPoint3D::Transform
// does, in place.
VEXOBASE_API void Transform(double& x, double& y, double& z, const VEXOMorph3D& morph, bool isVector = false);

// A rational control point of the plane. The coordinates are stored already
// multiplied by the weight W (x.W, y.W); the Cartesian point is the stored
// coordinates over W. Index 2 and above reads W, and the arithmetic treats
// W as one more coordinate, so the argument of Add, Substract and CopyIn
// should be a weight point as well.
class VEXOBASE_API VEXOWeightPoint2D : public VEXOPoint {
public:
  VEXOWeightPoint2D() : VEXOPoint(2), weight_(0.0) {}
  // Every coordinate and W set to value.
  explicit VEXOWeightPoint2D(double value);
  // W = weight; the stored coordinates are point.W when multiply is set
  // (and W is not exactly 1), otherwise point as it stands.
  VEXOWeightPoint2D(const VEXOPoint2D& point, double weight, bool multiply);
  VEXOWeightPoint2D(const VEXOWeightPoint2D& other);
  const VEXOWeightPoint2D& operator=(const VEXOWeightPoint2D& other);

  double operator[](int index) const override;
  double& operator[](int index) override;
  int GetDimension() const override;
  double Length() const override;
  void Multiply(double factor) override;
  void Divide(double divisor) override;
  void Substract(const VEXOPoint& other) override;
  void Add(const VEXOPoint& other) override;
  void CopyIn(VEXOPoint& target) const override;
  // Applies the map to the stored (weighted) coordinates; W is kept.
  virtual void Transform(const VEXOMorph2D& morph, bool isVector = false);
  virtual void Transform(const VEXOAffine2D& affine);

  VEXOWeightPoint2D Copy() const { return *this; }
  double GetWeight() const { return weight_; }
  void SetWeight(double weight) { weight_ = weight; }
  VEXOPoint2D GetWeightedCoords() const { return VEXOPoint2D(coords_[0], coords_[1]); }
  void SetWeightedCoords(const VEXOPoint2D& coords);
  // The Cartesian point; a zero weight gives the stored coordinates.
  VEXOPoint2D GetCoords() const;
  // Moves the Cartesian point by delta.
  void Shift(const VEXOPoint2D& delta);

  // Over the coordinates and W.
  bool IsWithinTolerance(const VEXOPoint& other, const VEXOPoint& tolerances) const;
  bool IsWithinTolerance(const VEXOPoint& other, double tolerance) const;

  // Coordinates and W alike.
  VEXOWeightPoint2D operator-() const;
  const VEXOWeightPoint2D& operator*=(double factor);
  const VEXOWeightPoint2D& operator/=(double divisor);
  const VEXOWeightPoint2D& operator+=(const VEXOWeightPoint2D& other);
  const VEXOWeightPoint2D& operator-=(const VEXOWeightPoint2D& other);

protected:
  double weight_;
};

VEXOBASE_API VEXOWeightPoint2D operator*(const VEXOWeightPoint2D& p, double factor);
VEXOBASE_API VEXOWeightPoint2D operator*(double factor, const VEXOWeightPoint2D& p);
VEXOBASE_API VEXOWeightPoint2D operator/(const VEXOWeightPoint2D& p, double divisor);
VEXOBASE_API VEXOWeightPoint2D operator+(const VEXOWeightPoint2D& a, const VEXOWeightPoint2D& b);
VEXOBASE_API VEXOWeightPoint2D operator-(const VEXOWeightPoint2D& a, const VEXOWeightPoint2D& b);
// The sum of the products of the stored coordinates, plus Wa.Wb.
VEXOBASE_API double operator*(const VEXOWeightPoint2D& a, const VEXOWeightPoint2D& b);

// A rational control point of space; as VEXOWeightPoint2D with three
// coordinates, index 3 and above reading W.
class VEXOBASE_API VEXOWeightPoint3D : public VEXOPoint {
public:
  VEXOWeightPoint3D() : VEXOPoint(3), weight_(0.0) {}
  // Every coordinate and W set to value.
  explicit VEXOWeightPoint3D(double value);
  // W = weight; the stored coordinates are point.W when multiply is set
  // (and W is not exactly 1), otherwise point as it stands.
  VEXOWeightPoint3D(const VEXOPoint3D& point, double weight, bool multiply);
  VEXOWeightPoint3D(const VEXOWeightPoint3D& other);
  const VEXOWeightPoint3D& operator=(const VEXOWeightPoint3D& other);

  double operator[](int index) const override;
  double& operator[](int index) override;
  int GetDimension() const override;
  double Length() const override;
  void Multiply(double factor) override;
  void Divide(double divisor) override;
  void Substract(const VEXOPoint& other) override;
  void Add(const VEXOPoint& other) override;
  void CopyIn(VEXOPoint& target) const override;
  // The Cartesian coordinates (GetCoords), without W.
  void Dump(VEXOStreamFormatter& formatter) const override;
  // Applies the map to the stored (weighted) coordinates; W is kept.
  virtual void Transform(const VEXOMorph3D& morph, bool isVector = false);
  virtual void Transform(const VEXOAffine3D& affine);

  VEXOWeightPoint3D Copy() const { return *this; }
  double GetWeight() const { return weight_; }
  void SetWeight(double weight) { weight_ = weight; }
  VEXOPoint3D GetWeightedCoords() const { return VEXOPoint3D(coords_[0], coords_[1], coords_[2]); }
  void SetWeightedCoords(const VEXOPoint3D& coords);
  // The Cartesian point; a zero weight gives the stored coordinates.
  VEXOPoint3D GetCoords() const;
  // Moves the Cartesian point by delta.
  void Shift(const VEXOPoint3D& delta);

  // Over the coordinates and W.
  bool IsWithinTolerance(const VEXOPoint& other, const VEXOPoint& tolerances) const;
  bool IsWithinTolerance(const VEXOPoint& other, double tolerance) const;

  // Coordinates and W alike.
  VEXOWeightPoint3D operator-() const;
  const VEXOWeightPoint3D& operator*=(double factor);
  const VEXOWeightPoint3D& operator/=(double divisor);
  const VEXOWeightPoint3D& operator+=(const VEXOWeightPoint3D& other);
  const VEXOWeightPoint3D& operator-=(const VEXOWeightPoint3D& other);

protected:
  double weight_;
};

VEXOBASE_API VEXOWeightPoint3D operator*(const VEXOWeightPoint3D& p, double factor);
VEXOBASE_API VEXOWeightPoint3D operator*(double factor, const VEXOWeightPoint3D& p);
VEXOBASE_API VEXOWeightPoint3D operator/(const VEXOWeightPoint3D& p, double divisor);
VEXOBASE_API VEXOWeightPoint3D operator+(const VEXOWeightPoint3D& a, const VEXOWeightPoint3D& b);
VEXOBASE_API VEXOWeightPoint3D operator-(const VEXOWeightPoint3D& a, const VEXOWeightPoint3D& b);
// The sum of the products of the stored coordinates, plus Wa.Wb.
VEXOBASE_API double operator*(const VEXOWeightPoint3D& a, const VEXOWeightPoint3D& b);

// Shared points are held through these handles; the last one deletes it.
class VEXOBASE_API VEXOPointHandle : public VEXOTypedHandle<VEXOPoint> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

class VEXOBASE_API VEXOPoint2DHandle : public VEXOTypedHandle<VEXOPoint2D> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

class VEXOBASE_API VEXOPoint3DHandle : public VEXOTypedHandle<VEXOPoint3D> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

// The morphs, and with them the inline VEXOPoint3D::Transform of a morph.
#include <vexobase/math/VEXOMorph.h>

#endif
