/*
 * Implements a 3x3 float matrix, stored row by row, that carries a code for its kind: 1 or -1 for
 * an orthonormal matrix, 2 or -2 for a uniformly scaled one, 0 for the rest, with the sign of the
 * determinant. Determinant and Inverse use the code to take shorter routes, so it has to agree
 * with the elements after every change. Setters and sums find it with classify, while products,
 * scalings and the reflection and rotation constructors derive it from what is already known.
 * Those derived codes do not depend on how the elements were rounded.
 */
#include <vexobase/math/VEXOMath3x3Matrixf.h>

#include <algorithm>
#include <cmath>

#include <vexobase/math/Gk_Func.h>

namespace {

// Dot products, determinants and length deviations at or below this count
// as zero.
constexpr float kTiny = 1e-14f;

// Zero would count as negative, so callers deal with zero before asking for a sign.
std::int32_t signOf(float value) { return value > 0.0f ? 1 : -1; }

// The kind of diag(s, s, s).
std::int32_t uniformKind(float s) {
  if (s == 0.0f)
    return 0;
  if (s == 1.0f || s == -1.0f)
    return signOf(s);
  // The determinant of diag(s, s, s) is s cubed and has the sign of s: s = 3 gives 2 and s = -3
  // gives -2.
  return 2 * signOf(s);
}

bool isUnit(float length) { return Gk_Func::equal(static_cast<double>(length), 1.0, static_cast<double>(kTiny)); }

} // namespace

VEXOMath3x3Matrixf::VEXOMath3x3Matrixf() : VEXOMath3x3Matrixf(1.0f) {}

VEXOMath3x3Matrixf::VEXOMath3x3Matrixf(float s) : m_{s, 0, 0, 0, s, 0, 0, 0, s}, kind_(uniformKind(s)) {}

// Three equal entries get the kind of a uniform scaling. Entries that differ are coded 0 without
// looking at the columns, so Determinant and Inverse use the full formulas for them.
VEXOMath3x3Matrixf::VEXOMath3x3Matrixf(float a, float b, float c)
    : m_{a, 0, 0, 0, b, 0, 0, 0, c}, kind_(a == b && b == c ? uniformKind(a) : 0) {}

VEXOMath3x3Matrixf::VEXOMath3x3Matrixf(const float* coefficients) : m_{}, kind_(0) { SetCoef(coefficients); }

VEXOMath3x3Matrixf::VEXOMath3x3Matrixf(float m00, float m01, float m02, float m10, float m11, float m12, float m20,
                                       float m21, float m22)
    : m_{m00, m01, m02, m10, m11, m12, m20, m21, m22}, kind_(0) {
  classify();
}

VEXOMath3x3Matrixf::VEXOMath3x3Matrixf(const VEXOVectorf& c0, const VEXOVectorf& c1, const VEXOVectorf& c2)
    : m_{}, kind_(0) {
  SetMatrix(c0, c1, c2);
}

// The outer product: element (i, j) is a_i times b_j. Its rows are all multiples of b, so in exact
// arithmetic the determinant is 0.
VEXOMath3x3Matrixf::VEXOMath3x3Matrixf(const VEXOVectorf& a, const VEXOVectorf& b) : m_{}, kind_(0) {
  const float ai[3] = {a.x, a.y, a.z}, bj[3] = {b.x, b.y, b.z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      m_[3 * i + j] = ai[i] * bj[j];
  classify();
}

// The reflection I - 2nn^T in the plane through the origin perpendicular to the normal. The normal
// (0, 0, 1) gives diag(1, 1, -1). Kind -1 is set outright, since a reflection is orthonormal with
// determinant -1 and rounded elements might not pass the tests of classify.
VEXOMath3x3Matrixf::VEXOMath3x3Matrixf(const VEXOVectorf& normal) : m_{}, kind_(-1) {
  VEXOVectorf n = normal;
  n.Normalize();
  const float u[3] = {n.x, n.y, n.z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      m_[3 * i + j] = (i == j ? 1.0f : 0.0f) - 2.0f * u[i] * u[j];
}

// Rodrigues' formula for a turn by angle, in radians, about the normalised axis. A quarter turn
// about z has the first column (0, 1, 0), so x is carried to y. The terms are formed in double and
// narrowed at the end, and kind 1 is set without classifying.
VEXOMath3x3Matrixf::VEXOMath3x3Matrixf(const VEXOVectorf& axis, const double& angle) : m_{}, kind_(1) {
  VEXOVectorf n = axis;
  n.Normalize();
  const double x = n.x, y = n.y, z = n.z;
  const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  const double r[9] = {t * x * x + c,     t * x * y - s * z, t * x * z + s * y, //
                       t * x * y + s * z, t * y * y + c,     t * y * z - s * x, //
                       t * x * z - s * y, t * y * z + s * x, t * z * z + c};
  for (int k = 0; k < 9; ++k)
    m_[k] = static_cast<float>(r[k]);
}

void VEXOMath3x3Matrixf::GetCoef(float* coefficients) const { std::copy(m_, m_ + 9, coefficients); }

void VEXOMath3x3Matrixf::SetCoef(const float* coefficients) {
  std::copy(coefficients, coefficients + 9, m_);
  classify();
}

// Writes with a stride of 3 because storage runs by rows. It leaves kind_ as it was, so the caller
// has to classify once its columns are in place.
void VEXOMath3x3Matrixf::setColumn(int j, const VEXOVectorf& c) {
  m_[j] = c.x;
  m_[3 + j] = c.y;
  m_[6 + j] = c.z;
}

void VEXOMath3x3Matrixf::SetFirstColumn(const VEXOVectorf& c) {
  setColumn(0, c);
  classify();
}

void VEXOMath3x3Matrixf::SetSecondColumn(const VEXOVectorf& c) {
  setColumn(1, c);
  classify();
}

void VEXOMath3x3Matrixf::SetThirdColumn(const VEXOVectorf& c) {
  setColumn(2, c);
  classify();
}

// Classifies once, after the third column, so that no half-replaced matrix is ever judged.
void VEXOMath3x3Matrixf::SetMatrix(const VEXOVectorf& c0, const VEXOVectorf& c1, const VEXOVectorf& c2) {
  setColumn(0, c0);
  setColumn(1, c1);
  setColumn(2, c2);
  classify();
}

float VEXOMath3x3Matrixf::fullDeterminant() const {
  return m_[0] * (m_[4] * m_[8] - m_[5] * m_[7]) - m_[1] * (m_[3] * m_[8] - m_[5] * m_[6]) +
         m_[2] * (m_[3] * m_[7] - m_[4] * m_[6]);
}

// For an orthonormal matrix the code is itself the determinant, exactly 1 or -1 and free of
// rounding.
float VEXOMath3x3Matrixf::Determinant() const {
  return IsIsometry() ? static_cast<float>(kind_) : fullDeterminant();
}

float VEXOMath3x3Matrixf::Trace() const { return m_[0] + m_[4] + m_[8]; }

// The largest magnitude of any single element, not a sum over a row.
float VEXOMath3x3Matrixf::InfiniteNorm() const {
  float largest = 0.0f;
  for (float e : m_)
    largest = std::max(largest, std::fabs(e));
  return largest;
}

void VEXOMath3x3Matrixf::classify() {
  const VEXOVectorf c0 = column(0), c1 = column(1), c2 = column(2);
  // Set first so that each early return below leaves the matrix general: columns that are not
  // mutually perpendicular, a vanishing determinant, or unequal column lengths.
  kind_ = kGeneral;
  if (std::fabs(c0 * c1) > kTiny || std::fabs(c0 * c2) > kTiny || std::fabs(c1 * c2) > kTiny)
    return;
  const float determinant = fullDeterminant();
  if (std::fabs(determinant) < kTiny)
    return;
  const std::int32_t sign = signOf(determinant);
  const float l0 = c0.Norm(), l1 = c1.Norm(), l2 = c2.Norm();
  if (isUnit(l0) && isUnit(l1) && isUnit(l2)) {
    kind_ = sign * kRotation;
    return;
  }
  // Perpendicular columns of a common length s give |det| = s^3, so the cube root recovers s. For
  // diag(2, 2, 2) the determinant is 8, s is 2 and each ratio is 1. For diag(1, 2, 4) s is again
  // 2, but the ratios are 0.5, 1 and 2, and the matrix stays general.
  const float s = std::pow(std::fabs(determinant), 0.33333334f);
  if (isUnit(l0 / s) && isUnit(l1 / s) && isUnit(l2 / s))
    kind_ = sign * kSimilarity;
}

std::int32_t VEXOMath3x3Matrixf::scaledKind(float factor) const {
  if (factor == 1.0f)
    return kind_;
  // Negating a 3x3 matrix flips the sign of its determinant, because the dimension is odd, and
  // leaves the column lengths alone.
  if (factor == -1.0f)
    return -kind_;
  if (factor == 0.0f || kind_ == kGeneral)
    return kGeneral;
  // Any other factor changes the column lengths, so an orthonormal matrix becomes a similarity.
  // Equal signs of factor and kind give a positive determinant: kind -1 times -3 gives 2.
  return signOf(factor) == signOf(static_cast<float>(kind_)) ? kSimilarity : -kSimilarity;
}

// Takes the kind on trust and does not classify, so the caller must pass one that fits the
// elements.
VEXOMath3x3Matrixf VEXOMath3x3Matrixf::withKind(const float* elements, std::int32_t kind) {
  VEXOMath3x3Matrixf result;
  std::copy(elements, elements + 9, result.m_);
  result.kind_ = kind;
  return result;
}

void VEXOMath3x3Matrixf::Transpose(VEXOMath3x3Matrixf& result) const {
  // All nine elements are gathered before result is written, so result may be this matrix.
  const float t[9] = {m_[0], m_[3], m_[6], m_[1], m_[4], m_[7], m_[2], m_[5], m_[8]};
  result.SetCoef(t);
}

VEXOMath3x3Matrixf VEXOMath3x3Matrixf::Transpose() const {
  VEXOMath3x3Matrixf result;
  Transpose(result);
  return result;
}

// Picks the cheapest route the kind allows. On a determinant of 1e-14 or less in magnitude it
// returns false and leaves result untouched. Each route reads all it needs before writing, so
// result may be this matrix.
bool VEXOMath3x3Matrixf::Inverse(VEXOMath3x3Matrixf& result) const {
  const float t[9] = {m_[0], m_[3], m_[6], m_[1], m_[4], m_[7], m_[2], m_[5], m_[8]};
  // The transpose of an orthonormal matrix is orthonormal with the same
  // determinant: the kind carries over without classifying rounded values.
  if (IsIsometry()) {
    result = withKind(t, kind_);
    return true;
  }
  const float determinant = fullDeterminant();
  if (std::fabs(determinant) <= kTiny)
    return false;
  if (IsScaling()) {
    // (s.Q)^-1 = Q^T / s, and |det| = s^3: the transpose s.Q^T scaled by
    // s^-2 = |1/det|^(2/3).
    const float factor = std::pow(std::fabs(1.0f / determinant), 0.6666667f);
    // For diag(2, 2, 2) the determinant is 8 and the factor (1/8)^(2/3) = 1/4, which turns each 2
    // into 1/2. The factor is positive, so the product keeps the sign of the kind.
    result = withKind(t, kind_) * factor;
    return true;
  }
  const float* m = m_;
  // Cofactors in transposed order, so dividing them by the determinant gives the inverse directly.
  const float adjugate[9] = {m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
                             m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
                             m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
  float inverse[9];
  for (int k = 0; k < 9; ++k)
    inverse[k] = adjugate[k] / determinant;
  result.SetCoef(inverse);
  return true;
}

// The success flag is not passed on. For a singular matrix the caller receives the identity that
// result was constructed as.
VEXOMath3x3Matrixf VEXOMath3x3Matrixf::Inverse() const {
  VEXOMath3x3Matrixf result;
  Inverse(result);
  return result;
}

VEXOMath3x3Matrixf operator*(const VEXOMath3x3Matrixf& a, const VEXOMath3x3Matrixf& b) {
  float product[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      product[3 * i + j] = a.m_[3 * i] * b.m_[j] + a.m_[3 * i + 1] * b.m_[3 + j] + a.m_[3 * i + 2] * b.m_[6 + j];
  // Multiplying the codes follows the determinants: two mirrors give -1 * -1 = 1, a mirror and a
  // scaling give -2, and a general factor gives 0. Two scalings give 4 or -4, which is halved back
  // to the code for a scaling.
  std::int32_t kind = a.kind_ * b.kind_;
  if (kind == 4 || kind == -4)
    kind /= 2;
  return VEXOMath3x3Matrixf::withKind(product, kind);
}

VEXOVectorf operator*(const VEXOMath3x3Matrixf& m, const VEXOVectorf& v) {
  const float* e = m.m_;
  return VEXOVectorf(e[0] * v.x + e[1] * v.y + e[2] * v.z, e[3] * v.x + e[4] * v.y + e[5] * v.z,
                     e[6] * v.x + e[7] * v.y + e[8] * v.z);
}

VEXOMath3x3Matrixf operator*(const VEXOMath3x3Matrixf& m, float factor) {
  float scaled[9];
  for (int k = 0; k < 9; ++k)
    scaled[k] = m.m_[k] * factor;
  return VEXOMath3x3Matrixf::withKind(scaled, m.scaledKind(factor));
}

// A zero divisor leaves infinite or NaN elements, and scaledKind marks the result as general.
VEXOMath3x3Matrixf operator/(const VEXOMath3x3Matrixf& m, float divisor) {
  float scaled[9];
  for (int k = 0; k < 9; ++k)
    scaled[k] = m.m_[k] / divisor;
  // Dividing by x scales by 1/x, which has the sign of x and is 1 or -1
  // exactly when x is.
  return VEXOMath3x3Matrixf::withKind(scaled, m.scaledKind(divisor));
}

VEXOMath3x3Matrixf operator+(const VEXOMath3x3Matrixf& a, const VEXOMath3x3Matrixf& b) {
  float sum[9];
  for (int k = 0; k < 9; ++k)
    sum[k] = a.m_[k] + b.m_[k];
  // A sum does not inherit the kind of its terms, so this constructor classifies the result: the
  // identity plus itself is a scaling by 2, and plus its negative the zero matrix.
  return VEXOMath3x3Matrixf(sum);
}

VEXOMath3x3Matrixf operator-(const VEXOMath3x3Matrixf& a, const VEXOMath3x3Matrixf& b) {
  float difference[9];
  for (int k = 0; k < 9; ++k)
    difference[k] = a.m_[k] - b.m_[k];
  return VEXOMath3x3Matrixf(difference);
}
