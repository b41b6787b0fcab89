#ifndef VEXOBASE_MATH_VEXOVECTOR_H
#define VEXOBASE_MATH_VEXOVECTOR_H

#include <cmath>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/Gk_Func.h>

// A plain three-component direction, without the reference count and the
// virtual coordinate access of the point family. A default vector is the
// x axis (1, 0, 0).
class VEXOBASE_API VEXOVector {
public:
  VEXOVector(double x = 1.0, double y = 0.0, double z = 0.0) : x(x), y(y), z(z) {}
  explicit VEXOVector(const double* xyz) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}
  VEXOVector(const VEXOVector&) = default;
  VEXOVector& operator=(const VEXOVector&) = default;

  // The index is clamped to 0..2.
  double operator[](int index) const { return index <= 0 ? x : (index == 1 ? y : z); }
  double& operator[](int index) { return index <= 0 ? x : (index == 1 ? y : z); }

  // Parallel and of equal length within FuzzPos; the sense is not compared,
  // so a vector equals its negation.
  bool operator==(const VEXOVector& other) const {
    const VEXOVector cross = *this ^ other;
    return Gk_Func::equal(cross.x, 0.0, Gk_Def::FuzzPos) && Gk_Func::equal(cross.y, 0.0, Gk_Def::FuzzPos) &&
           Gk_Func::equal(cross.z, 0.0, Gk_Def::FuzzPos) &&
           Gk_Func::equal(Magnitude(), other.Magnitude(), Gk_Def::FuzzPos);
  }

  // The dot product.
  double operator*(const VEXOVector& other) const { return x * other.x + y * other.y + z * other.z; }
  VEXOVector operator+(const VEXOVector& other) const { return VEXOVector(x + other.x, y + other.y, z + other.z); }
  VEXOVector operator-(const VEXOVector& other) const { return VEXOVector(x - other.x, y - other.y, z - other.z); }
  VEXOVector operator-() const { return VEXOVector(-x, -y, -z); }
  // No test for zero.
  VEXOVector operator/(double divisor) const { return VEXOVector(x / divisor, y / divisor, z / divisor); }
  // The cross product this x other.
  VEXOVector operator^(const VEXOVector& other) const {
    return VEXOVector(y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x);
  }

  double Magnitude() const { return std::sqrt(x * x + y * y + z * z); }

  // In place; a vector of (near) zero length becomes the x axis.
  void Normalize() {
    const double m = Magnitude();
    if (m <= kTinyMagnitude) {
      x = 1.0, y = 0.0, z = 0.0;
      return;
    }
    x /= m, y /= m, z /= m;
  }

  // The angle in radians, in [0, pi]; 0 when either vector has (near) zero
  // length. The cosine is clamped to [-1, 1]: for (nearly) parallel vectors
  // rounding can carry it just past 1, which would make acos NaN.
  double AngleTo(const VEXOVector& other) const {
    const double m = Magnitude(), n = other.Magnitude();
    if (m <= kTinyMagnitude || n <= kTinyMagnitude)
      return 0.0;
    const double cosine = *this * other / (m * n);
    return std::acos(cosine > 1.0 ? 1.0 : (cosine < -1.0 ? -1.0 : cosine));
  }

  double x, y, z;

private:
  // 1e-14 as a single-precision constant, the threshold of length zero.
  static constexpr double kTinyMagnitude = static_cast<double>(1.0e-14f);
};

inline VEXOVector operator*(double factor, const VEXOVector& v) {
  return VEXOVector(factor * v.x, factor * v.y, factor * v.z);
}

#endif
