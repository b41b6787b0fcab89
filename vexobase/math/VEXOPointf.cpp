#include <vexobase/math/VEXOPointf.h>

#include <algorithm>
#include <cmath>

#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/Gk_Func.h>

namespace {

// Squared lengths and lengths at or below this count as zero.
constexpr float kTiny = 1e-14f;

void normalize(float& x, float& y, float& z) {
  const float q = x * x + y * y + z * z;
  if (q <= kTiny) {
    x = 1.0f, y = 0.0f, z = 0.0f;
    return;
  }
  const float inverse = 1.0f / std::sqrt(q);
  x *= inverse, y *= inverse, z *= inverse;
}

// The length of the cross product and the dot product of a and b, the two
// legs of the angle between them; computed in double so that nearly
// parallel vectors keep their small angle. The cross product goes to
// `cross` for the callers that need its sense.
void angleLegs(const VEXOVectorf& a, const VEXOVectorf& b, double cross[3], double& sine, double& cosine) {
  const double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
  cross[0] = ay * bz - az * by;
  cross[1] = az * bx - ax * bz;
  cross[2] = ax * by - ay * bx;
  sine = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
  cosine = ax * bx + ay * by + az * bz;
}

bool tooShort(const VEXOVectorf& a, const VEXOVectorf& b) { return a.Norm() <= kTiny || b.Norm() <= kTiny; }

} // namespace

// ---------------------------------------------------------------- VEXOPointf

float VEXOPointf::DistanceTo(const VEXOPointf& other) const { return (*this - other).Norm(); }

float VEXOPointf::DistanceL1To(const VEXOPointf& other) const {
  return std::fabs(x - other.x) + std::fabs(y - other.y) + std::fabs(z - other.z);
}

void VEXOPointf::GetMaximum(const VEXOPointf& other) {
  x = std::max(x, other.x);
  y = std::max(y, other.y);
  z = std::max(z, other.z);
}

void VEXOPointf::GetMinimum(const VEXOPointf& other) {
  x = std::min(x, other.x);
  y = std::min(y, other.y);
  z = std::min(z, other.z);
}

// --------------------------------------------------------------- VEXOVectorf

bool VEXOVectorf::operator==(const VEXOVectorf& other) const {
  const VEXOVectorf cross = *this ^ other;
  const double tol = Gk_Def::FuzzPos;
  const auto zero = [tol](float value) { return Gk_Func::equal(static_cast<double>(value), 0.0, tol); };
  return zero(cross.x) && zero(cross.y) && zero(cross.z) &&
         Gk_Func::equal(static_cast<double>(Norm()), static_cast<double>(other.Norm()), tol);
}

void VEXOVectorf::Normalize() { normalize(x, y, z); }

double VEXOVectorf::AngleTo(const VEXOVectorf& other) const {
  if (tooShort(*this, other))
    return 0.0;
  double cross[3], sine, cosine;
  angleLegs(*this, other, cross, sine, cosine);
  return std::atan2(sine, cosine);
}

double VEXOVectorf::AngleTo(const VEXOVectorf& other, const VEXOVectorf& reference) const {
  if (tooShort(*this, other))
    return 0.0;
  double cross[3], sine, cosine;
  angleLegs(*this, other, cross, sine, cosine);
  const double angle = std::atan2(sine, cosine);
  const double side = cross[0] * reference.x + cross[1] * reference.y + cross[2] * reference.z;
  // Parallel vectors have no side: their angle is 0, not a full turn.
  if (side > 0.0 || angle == 0.0)
    return angle;
  return 6.283185307179586 - angle;
}

// ------------------------------------------------------------ VEXODirectionf

void VEXODirectionf::Normalize() { normalize(x, y, z); }
