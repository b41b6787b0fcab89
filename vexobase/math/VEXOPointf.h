#ifndef VEXOBASE_MATH_VEXOPOINTF_H
#define VEXOBASE_MATH_VEXOPOINTF_H

#include <cmath>

#include <vexobase/core/VEXOExport.h>

// The single-precision value types of tessellated and view data: a position
// (VEXOPointf), a free vector (VEXOVectorf) and a unit vector
// (VEXODirectionf). They carry three floats and nothing else: no base class,
// no virtual operations, no allocation. VEXO4x4Matrix transforms them in the
// row-vector convention of viewing data; VEXOMath3x3Matrixf acts on vectors
// as columns.
//
// Pointer arguments point to three floats.

class VEXOVectorf;
class VEXODirectionf;

// A position. The default point is the origin.
class VEXOBASE_API VEXOPointf {
public:
  VEXOPointf() : x(0.0f), y(0.0f), z(0.0f) {}
  VEXOPointf(float x, float y, float z) : x(x), y(y), z(z) {}
  explicit VEXOPointf(const float* xyz) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}
  VEXOPointf(const VEXOPointf&) = default;
  VEXOPointf& operator=(const VEXOPointf&) = default;

  // Exact equality of the three components.
  bool operator==(const VEXOPointf& other) const { return x == other.x && y == other.y && z == other.z; }

  // The vector from other to this point.
  VEXOVectorf operator-(const VEXOPointf& other) const;
  VEXOPointf operator-(const VEXOVectorf& v) const;
  VEXOPointf operator+(const VEXOVectorf& v) const;

  float DistanceTo(const VEXOPointf& other) const;
  // The sum of the absolute differences of the components.
  float DistanceL1To(const VEXOPointf& other) const;

  // In place: each component becomes the larger / smaller of this point's
  // and other's, so that a sequence of calls gathers a bounding corner.
  void GetMaximum(const VEXOPointf& other);
  void GetMinimum(const VEXOPointf& other);

  void GetValue(float* xyz) const {
    xyz[0] = x;
    xyz[1] = y;
    xyz[2] = z;
  }
  void GetValue(float& outX, float& outY, float& outZ) const {
    outX = x;
    outY = y;
    outZ = z;
  }

  float x, y, z;
};

// A free vector. The default vector is the x axis (1, 0, 0).
class VEXOBASE_API VEXOVectorf {
public:
  VEXOVectorf() : x(1.0f), y(0.0f), z(0.0f) {}
  VEXOVectorf(float x, float y, float z) : x(x), y(y), z(z) {}
  explicit VEXOVectorf(const float* xyz) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}
  VEXOVectorf(const VEXODirectionf& direction);
  // The vector from a to b.
  VEXOVectorf(const VEXOPointf& a, const VEXOPointf& b) : x(b.x - a.x), y(b.y - a.y), z(b.z - a.z) {}
  VEXOVectorf(const VEXOVectorf&) = default;
  VEXOVectorf& operator=(const VEXOVectorf&) = default;

  // Parallel and of equal length within FuzzPos; the sense is not compared,
  // so a vector equals its negation.
  bool operator==(const VEXOVectorf& other) const;

  VEXOVectorf operator+(const VEXOVectorf& v) const { return VEXOVectorf(x + v.x, y + v.y, z + v.z); }
  VEXOPointf operator+(const VEXOPointf& p) const { return VEXOPointf(x + p.x, y + p.y, z + p.z); }
  VEXOVectorf operator-(const VEXOVectorf& v) const { return VEXOVectorf(x - v.x, y - v.y, z - v.z); }
  VEXOVectorf operator-() const { return VEXOVectorf(-x, -y, -z); }
  VEXOVectorf operator*(float factor) const { return VEXOVectorf(x * factor, y * factor, z * factor); }
  // No test for zero.
  VEXOVectorf operator/(float divisor) const { return VEXOVectorf(x / divisor, y / divisor, z / divisor); }

  float Norm() const { return std::sqrt(x * x + y * y + z * z); }
  // In place; a vector whose squared length is at most 1e-14 becomes the
  // x axis, so that the result always has unit length.
  void Normalize();

  // The angle in radians, in [0, pi]; 0 when either length is at most
  // 1e-14.
  double AngleTo(const VEXOVectorf& other) const;
  // The angle in [0, 2 pi) measured counter-clockwise around reference
  // (seen from its tip); 0 when either length is at most 1e-14.
  double AngleTo(const VEXOVectorf& other, const VEXOVectorf& reference) const;

  void GetCoord(float& outX, float& outY, float& outZ) const {
    outX = x;
    outY = y;
    outZ = z;
  }
  void GetCoord(float* xyz) const {
    xyz[0] = x;
    xyz[1] = y;
    xyz[2] = z;
  }
  void SetCoord(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }
  void SetCoord(const float* xyz) {
    x = xyz[0];
    y = xyz[1];
    z = xyz[2];
  }

  float x, y, z;
};

inline VEXOVectorf operator*(float factor, const VEXOVectorf& v) { return v * factor; }
// The dot product.
inline float operator*(const VEXOVectorf& a, const VEXOVectorf& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The cross product a x b.
inline VEXOVectorf operator^(const VEXOVectorf& a, const VEXOVectorf& b) {
  return VEXOVectorf(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// A unit vector. Every constructor and operation normalises (see
// VEXOVectorf::Normalize), so a zero input gives the x axis. The
// components are public for reading; a caller that writes them keeps the
// length at one or calls Normalize.
class VEXOBASE_API VEXODirectionf {
public:
  VEXODirectionf() : x(1.0f), y(0.0f), z(0.0f) {}
  VEXODirectionf(float x, float y, float z) : x(x), y(y), z(z) { Normalize(); }
  explicit VEXODirectionf(const float* xyz) : VEXODirectionf(xyz[0], xyz[1], xyz[2]) {}
  VEXODirectionf(const VEXOVectorf& v) : VEXODirectionf(v.x, v.y, v.z) {}
  VEXODirectionf(const VEXODirectionf& other) : VEXODirectionf(other.x, other.y, other.z) {}
  // The direction from a to b.
  VEXODirectionf(const VEXOPointf& a, const VEXOPointf& b) : VEXODirectionf(b.x - a.x, b.y - a.y, b.z - a.z) {}
  VEXODirectionf& operator=(const VEXODirectionf&) = default;

  VEXODirectionf operator-() const { return VEXODirectionf(-x, -y, -z); }
  // Cross products; the result is not normalised.
  VEXOVectorf operator^(const VEXODirectionf& other) const { return VEXOVectorf(*this) ^ VEXOVectorf(other); }
  VEXOVectorf operator^(const VEXOVectorf& other) const { return VEXOVectorf(*this) ^ other; }

  void Normalize();

  float x, y, z;
};

inline VEXOVectorf operator*(const VEXODirectionf& d, float factor) {
  return VEXOVectorf(d.x * factor, d.y * factor, d.z * factor);
}
inline VEXOVectorf operator*(float factor, const VEXODirectionf& d) { return d * factor; }

inline VEXOVectorf::VEXOVectorf(const VEXODirectionf& direction)
    : x(direction.x), y(direction.y), z(direction.z) {}

inline VEXOVectorf VEXOPointf::operator-(const VEXOPointf& other) const {
  return VEXOVectorf(x - other.x, y - other.y, z - other.z);
}
inline VEXOPointf VEXOPointf::operator-(const VEXOVectorf& v) const {
  return VEXOPointf(x - v.x, y - v.y, z - v.z);
}
inline VEXOPointf VEXOPointf::operator+(const VEXOVectorf& v) const {
  return VEXOPointf(x + v.x, y + v.y, z + v.z);
}

#endif
