/*
 * Stores a placement as twelve doubles and answers queries about it, converting to and from
 * single-precision matrix layouts. Data enters through the constructors and setters, and a setter
 * that changes the twelve values ends in ResetFlags. The determinant and the identity, mirror and
 * validity flags are worked out on the first query that needs them, computeFlags calling
 * computeDeterminant first, and then kept in mutable members. ApplyTransform and ApplyRotation ask
 * for the identity flag before doing any arithmetic, so they too may fill that cache.
 */
#include <vexobase/math/VEXOAssemblyComponentTransform.h>

#include <algorithm>
#include <cmath>

namespace {

// In storage order: nine rotation values, then three translation values. It serves both as the
// default placement and as the reference that computeFlags compares against.
const double kIdentityValues[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// How far an element may stray from the identity placement and still count
// as it (strictly less).
constexpr double kIdentityTolerance = 1e-6;

} // namespace

VEXOAssemblyComponentTransform::VEXOAssemblyComponentTransform() : VEXOAssemblyComponentTransform(nullptr, 1.0) {}

// Nothing is computed here. Both known flags start false, so the zero determinant and the false
// flags are placeholders that no query returns before computing them.
VEXOAssemblyComponentTransform::VEXOAssemblyComponentTransform(const double* values, double scale)
    : values_{}, determinant_(0.0), scale_(scale), determinantKnown_(false), flagsKnown_(false), valid_(false),
      identity_(false), mirror_(false) {
  const double* source = values != nullptr ? values : kIdentityValues;
  std::copy(source, source + 12, values_);
}

// With flagsKnown_ copied as true, the copy answers identity, mirror and validity queries without
// touching its determinant. Only GetDeterminant then has to expand it again.
VEXOAssemblyComponentTransform::VEXOAssemblyComponentTransform(const VEXOAssemblyComponentTransform& other)
    : determinant_(0.0), scale_(other.scale_), determinantKnown_(false), flagsKnown_(other.flagsKnown_),
      valid_(other.valid_), identity_(other.identity_), mirror_(other.mirror_) {
  std::copy(other.values_, other.values_ + 12, values_);
}

VEXOAssemblyComponentTransform&
VEXOAssemblyComponentTransform::operator=(const VEXOAssemblyComponentTransform& other) {
  std::copy(other.values_, other.values_ + 12, values_);
  scale_ = other.scale_;
  determinantKnown_ = false;
  flagsKnown_ = other.flagsKnown_;
  valid_ = other.valid_;
  identity_ = other.identity_;
  mirror_ = other.mirror_;
  return *this;
}

VEXOAssemblyComponentTransform::~VEXOAssemblyComponentTransform() = default;

// Must follow every write to values_, otherwise the queries keep answering for the old placement.
// It clears both marks because the flags are derived from the determinant as well as from the
// elements.
void VEXOAssemblyComponentTransform::ResetFlags() {
  determinantKnown_ = false;
  flagsKnown_ = false;
}

VEXOResult VEXOAssemblyComponentTransform::Get(double* values) const {
  if (values == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  std::copy(values_, values_ + 12, values);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOAssemblyComponentTransform::Set(const double* values) {
  if (values == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  std::copy(values, values + 12, values_);
  ResetFlags();
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOAssemblyComponentTransform::GetRotation(double* rotation) const {
  if (rotation == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  std::copy(values_, values_ + 9, rotation);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOAssemblyComponentTransform::SetRotation(const double* rotation) {
  if (rotation == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  std::copy(rotation, rotation + 9, values_);
  ResetFlags();
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOAssemblyComponentTransform::GetTranslation(double* translation) const {
  if (translation == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  std::copy(values_ + 9, values_ + 12, translation);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOAssemblyComponentTransform::SetTranslation(const double* translation) {
  if (translation == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  std::copy(translation, translation + 3, values_ + 9);
  // A translation cannot alter the determinant, but it can end or restore the identity, so the
  // flags have to be dropped.
  ResetFlags();
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOAssemblyComponentTransform::GetScale(double& scale) const {
  scale = scale_;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOAssemblyComponentTransform::SetScale(double scale) {
  scale_ = scale;
  return VEXO_RESULT_SUCCESS;
}

// Although const, this writes the mutable cache, as computeFlags does. Threads that query one
// shared object for the first time therefore need outside synchronisation.
void VEXOAssemblyComponentTransform::computeDeterminant() const {
  if (determinantKnown_)
    return;
  const double* w = values_;
  // The determinant of R equals that of its transpose, which is how the
  // values lie: expand along the stored columns as rows.
  determinant_ =
      w[0] * (w[4] * w[8] - w[5] * w[7]) - w[1] * (w[3] * w[8] - w[5] * w[6]) + w[2] * (w[3] * w[7] - w[4] * w[6]);
  determinantKnown_ = true;
}

VEXOResult VEXOAssemblyComponentTransform::GetDeterminant(double& determinant) const {
  computeDeterminant();
  determinant = determinant_;
  return VEXO_RESULT_SUCCESS;
}

// Validity and mirroring come from the sign of the determinant, hence the call before them. A
// rotation part diag(1, 1, -1) has determinant -1 and so is both valid and a mirror. The validity
// test is exact: a tiny non-zero determinant still counts as valid.
void VEXOAssemblyComponentTransform::computeFlags() const {
  if (flagsKnown_)
    return;
  computeDeterminant();
  valid_ = determinant_ != 0.0;
  mirror_ = determinant_ < 0.0;
  identity_ = true;
  // Stops at the first element that strays. A translation of 5e-7 along one axis still passes as
  // the identity, while one of 2e-6 does not.
  for (int k = 0; k < 12 && identity_; ++k) {
    const double expected = kIdentityValues[k];
    identity_ = std::fabs(values_[k] - expected) < kIdentityTolerance;
  }
  flagsKnown_ = true;
}

bool VEXOAssemblyComponentTransform::IsIdentityTransform() const {
  computeFlags();
  return identity_;
}

bool VEXOAssemblyComponentTransform::IsMirrorTransform() const {
  computeFlags();
  return mirror_;
}

bool VEXOAssemblyComponentTransform::IsValid() const {
  computeFlags();
  return valid_;
}

VEXOResult VEXOAssemblyComponentTransform::Get4x4ByColumn(float* matrix) const {
  if (matrix == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  // Column j goes to elements 4j to 4j + 3. The translation is column 3, so values 9 to 11 land in
  // elements 12 to 14, and element 15 becomes 1.
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 3; ++i)
      matrix[4 * j + i] = static_cast<float>(values_[3 * j + i]);
    matrix[4 * j + 3] = j == 3 ? 1.0f : 0.0f;
  }
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOAssemblyComponentTransform::Get4x4ByRow(float* matrix) const {
  if (matrix == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  // Here the translation lands in elements 3, 7 and 11. The test i < 3 must come before the read:
  // for i = 3 and j = 3 the index 3j + i would be 12, one past the end of values_.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      matrix[4 * i + j] = i < 3 ? static_cast<float>(values_[3 * j + i]) : (j == 3 ? 1.0f : 0.0f);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOAssemblyComponentTransform::Set4x4ByColumn(const float* matrix) {
  if (matrix == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 3; ++i)
      values_[3 * j + i] = matrix[4 * j + i];
  ResetFlags();
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOAssemblyComponentTransform::Set3x4ByRow(const float* matrix) {
  if (matrix == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  // The source runs row by row and the storage column by column, so the indices swap roles:
  // element 7 (i = 1, j = 3) is the y translation and goes to value 10.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j)
      values_[3 * j + i] = matrix[4 * i + j];
  ResetFlags();
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOAssemblyComponentTransform::ApplyTransform(float* point) const {
  if (point == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  // Leaves the floats bit for bit as they were. Since the test has a tolerance, a displacement
  // below it is dropped as well.
  if (IsIdentityTransform())
    return VEXO_RESULT_SUCCESS;
  // All three inputs are saved first, because each pass of the loop overwrites a coordinate that
  // the later rows still need.
  const double p[3] = {point[0], point[1], point[2]};
  for (int i = 0; i < 3; ++i)
    point[i] =
        static_cast<float>(rotation(i, 0) * p[0] + rotation(i, 1) * p[1] + rotation(i, 2) * p[2] + values_[9 + i]);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOAssemblyComponentTransform::ApplyRotation(float* vector) const {
  if (vector == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  // The identity test covers the translation too. A pure translation therefore goes through the
  // product below, which with a unit rotation part gives the vector back.
  if (IsIdentityTransform())
    return VEXO_RESULT_SUCCESS;
  const double v[3] = {vector[0], vector[1], vector[2]};
  for (int i = 0; i < 3; ++i)
    vector[i] = static_cast<float>(rotation(i, 0) * v[0] + rotation(i, 1) * v[1] + rotation(i, 2) * v[2]);
  return VEXO_RESULT_SUCCESS;
}

// The rotation part is the product of both rotations, and the translation is this rotation applied
// to the other's translation plus this one's own. With a quarter turn about z and t = (1, 0, 0)
// here, and a pure shift of (2, 0, 0) in other, the shift turns into (0, 2, 0) and the result has
// t = (1, 2, 0).
VEXOAssemblyComponentTransform
VEXOAssemblyComponentTransform::operator*(const VEXOAssemblyComponentTransform& other) const {
  double product[12];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      product[3 * j + i] = rotation(i, 0) * other.rotation(0, j) + rotation(i, 1) * other.rotation(1, j) +
                           rotation(i, 2) * other.rotation(2, j);
    product[9 + i] = rotation(i, 0) * other.values_[9] + rotation(i, 1) * other.values_[10] +
                     rotation(i, 2) * other.values_[11] + values_[9 + i];
  }
  // Neither operand's scale enters the product. The new object starts with nothing cached, so its
  // flags come from the multiplied values rather than from those of the operands.
  return VEXOAssemblyComponentTransform(product, 1.0);
}
