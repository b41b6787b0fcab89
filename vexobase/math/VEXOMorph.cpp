/*
 * Builds, composes, inverts, compares and prints similarity transforms of the plane and of space.
 * Each morph holds a matrix, a scale and a translation beside cached flags, and the point
 * transforms skip work according to those flags, so code that writes the values refreshes the
 * flags last. The out-parameter Inverse and Multiply do the work; inverse and multiply wrap them
 * around a fresh morph. Both dimensions share one inversion routine, but they differ in what
 * setScale touches and in product order, so code cannot be carried from one class to the other
 * unchanged.
 */
#include <vexobase/math/VEXOMorph.h>

#include <cmath>

#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/Gk_Func.h>
#include <vexobase/math/VEXOAssemblyComponentTransform.h>
#include <vexobase/stream/VEXOStreamFormatter.h>

namespace {

// An internal check: a cancellation point, then the assertion hook.
void check(bool condition, int line) {
  // The abort poll runs even when the condition holds, so every checked operation can be cancelled
  // here.
  Gk_ErrMgr::checkAbort();
  if (!condition)
    Gk_ErrMgr::doAssert(__FILE__, line);
}

// The inverse of a morph whose matrix is orthogonal: A' = A^T, s' = 1/s and
// t' = -(A^T.t)/s. Written for both dimensions at once; `result` may be
// `morph` itself, every input is read before it is written.
template <class Affine, class Point>
void invertMorph(const Affine& affine, const Point& translation, double scale, Affine& resultAffine,
                 Point& resultTranslation, double& resultScale) {
  // Worked example: A = I, s = 2, t = (4, 0) gives t' = (-2, 0) and s' = 0.5. The point (1, 0)
  // maps to (6, 0), and 0.5 * 6 - 2 brings it back to 1. The transpose goes to a local because
  // resultAffine may be the very matrix being read.
  Affine transposed;
  affine.GetTranspose(transposed);
  // A zero scale leaves the translation undivided, as point division does.
  Point shifted = translation / -scale;
  shifted.Transform(transposed);
  resultAffine = transposed;
  resultTranslation = shifted;
  resultScale = 1.0 / scale;
}

// The value forms of Inverse and Multiply, for both morphs.
template <class Morph>
Morph inverseOf(const Morph& morph) {
  Morph result;
  morph.Inverse(result);
  return result;
}

// other comes in as the base type, so its class is tested only inside Multiply. If the assertion
// hook returns after a mismatch, the result is still the identity it was constructed as.
template <class Morph>
Morph productOf(const Morph& morph, const VEXOMorph& other) {
  Morph result;
  morph.Multiply(other, result);
  return result;
}

} // namespace

// ---------------------------------------------------------------- VEXOMorph

bool VEXOMorph::isMirror() const {
  const double determinant = GetAffine().Determinant();
  check(Gk_Func::equal(std::fabs(determinant), 1.0, Gk_Def::FuzzReal), __LINE__);
  return determinant < 0.0;
}

// The scale is compared exactly here, while fixScaleFlag allows FuzzReal. A translation no longer
// than FuzzPos counts as zero: its value stays stored, but the point transforms leave it out.
void VEXOMorph::fixMorphFlags() {
  scaleIsOne_ = scale_ == 1.0;
  affineIsIdentity_ = GetAffine().IsIdentity() != 0;
  translationIsZero_ = Gk_Func::equal(GetTranslation().Length(), 0.0, Gk_Def::FuzzPos);
}

void VEXOMorph::fixScaleFlag() { scaleIsOne_ = Gk_Func::equal(scale_, 1.0, Gk_Def::FuzzReal); }

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXOMorph& morph) {
  const VEXOAffine& affine = morph.GetAffine();
  const VEXOPoint& translation = morph.GetTranslation();
  // The matrix has the dimension of the translation it comes with.
  const int n = translation.GetDimension();
  // Two indents are opened and two closed: the braces sit one level in and the contents two. The
  // closing brace is written between the two decrements so that it lines up with the opening one.
  f.margin->incr();
  f << f.margin << "{ " << f.endl;
  f.margin->incr();
  f << f.margin << "Affine:" << f.endl;
  for (int i = 0; i < n; ++i) {
    f << f.margin;
    for (int j = 0; j < n; ++j)
      f << affine.GetElement(i, j) << "\t";
    f << f.endl;
  }
  f << f.endl << f.margin << "Translation: " << f.endl << translation << f.endl;
  f << f.margin << "Scale: " << morph.scaleFactor() << f.endl;
  f.margin->decr();
  f << f.margin << "}" << f.endl;
  f.margin->decr();
  return f;
}

// -------------------------------------------------------------- VEXOMorph2D

VEXOMorph2D::VEXOMorph2D() {
  Gk_ErrMgr::checkAbort();
  // The base constructor has already set the flags to identity, so the matrix has to be made to
  // agree with them.
  affine_.MakeIdentity();
}

VEXOMorph2D::VEXOMorph2D(double scale) {
  Gk_ErrMgr::checkAbort();
  affine_.MakeIdentity();
  scale_ = scale;
  fixMorphFlags();
}

VEXOMorph2D::VEXOMorph2D(const VEXOPoint2D& translation) : translation_(translation) {
  Gk_ErrMgr::checkAbort();
  affine_.MakeIdentity();
  // Only this flag needs computing; the scale and matrix still have the values the base
  // constructor's flags describe.
  translationIsZero_ = Gk_Func::equal(translation_.Length(), 0.0, Gk_Def::FuzzPos);
}

VEXOMorph2D::VEXOMorph2D(const VEXOAffine2D& affine, const VEXOPoint2D& translation, double scale)
    : affine_(affine), translation_(translation) {
  Gk_ErrMgr::checkAbort();
  scale_ = scale;
  fixMorphFlags();
}

VEXOMorph2D::VEXOMorph2D(const VEXOPoint2D&, double) {
  affine_.MakeIdentity();
  check(false, __LINE__);
}

// The cached flags are copied along with the values they describe, so nothing is recomputed.
VEXOMorph2D::VEXOMorph2D(const VEXOMorph2D& other) = default;
VEXOMorph2D& VEXOMorph2D::operator=(const VEXOMorph2D& other) = default;

void VEXOMorph2D::SetToIdentity() {
  scale_ = 1.0;
  translation_ = VEXOPoint2D();
  affine_.MakeIdentity();
  fixMorphFlags();
}

// Acts as a scaling applied after the whole morph: with s = 2, t = (1, 0) and factor 3, s becomes
// 6 and t (3, 0), so (1, 0) maps to (9, 0) instead of (3, 0).
void VEXOMorph2D::setScale(double factor) {
  translation_ *= factor;
  scale_ *= factor;
  fixScaleFlag();
}

void VEXOMorph2D::Inverse(VEXOMorph& result) const {
  auto* r = dynamic_cast<VEXOMorph2D*>(&result);
  check(r != nullptr, __LINE__);
  // Tested again because check may return after a failed assertion; result is then left untouched.
  if (r == nullptr)
    return;
  invertMorph(affine_, translation_, scale_, r->affine_, r->translation_, r->scale_);
  r->fixMorphFlags();
}

VEXOMorph2D VEXOMorph2D::inverse() const { return inverseOf(*this); }

void VEXOMorph2D::Multiply(const VEXOMorph& other, VEXOMorph& result) const {
  const auto* b = dynamic_cast<const VEXOMorph2D*>(&other);
  auto* r = dynamic_cast<VEXOMorph2D*>(&result);
  check(b != nullptr && r != nullptr, __LINE__);
  if (b == nullptr || r == nullptr)
    return;
  // b first, then this: r(p) = this(b(p)).
  VEXOPoint2D shifted = b->translation_;
  // The new translation is where this morph sends b's translation. It and the scale are held in
  // locals, so writing r cannot disturb them when r is this morph or b. If this is a shift by (1,
  // 0) and b a scaling by 2, the product has t = (1, 0) and s = 2.
  shifted.Transform(*this, false);
  const double scale = b->scale_ * scale_;
  affine_.Multiply(b->affine_, r->affine_);
  r->translation_ = shifted;
  r->scale_ = scale;
  r->fixMorphFlags();
}

VEXOMorph2D VEXOMorph2D::multiply(const VEXOMorph& other) const { return productOf(*this, other); }

// A morph of another class is simply unequal, with no assertion. Scale and translation are
// compared within tolerances; the cached flags are not compared.
bool VEXOMorph2D::isEqual(const VEXOMorph& other) const {
  const auto* b = dynamic_cast<const VEXOMorph2D*>(&other);
  return b != nullptr && Gk_Func::equal(scale_, b->scale_, Gk_Def::FuzzReal) &&
         translation_.IsWithinTolerance(b->translation_, Gk_Def::FuzzPos) && affine_ == b->affine_;
}

void VEXOMorph2D::Transform(VEXOPoint2D* points, int count, bool isVector) const {
  VEXOPoint2D::transformRange(points, count, *this, isVector);
}

const VEXOPoint& VEXOMorph2D::GetTranslation() const { return translation_; }

const VEXOAffine& VEXOMorph2D::GetAffine() const { return affine_; }

// -------------------------------------------------------------- VEXOMorph3D

VEXOMorph3D::VEXOMorph3D() {
  Gk_ErrMgr::checkAbort();
  affine_.MakeIdentity();
}

VEXOMorph3D::VEXOMorph3D(double scale) {
  Gk_ErrMgr::checkAbort();
  affine_.MakeIdentity();
  scale_ = scale;
  fixMorphFlags();
}

VEXOMorph3D::VEXOMorph3D(const VEXOPoint3D& translation) : translation_(translation) {
  Gk_ErrMgr::checkAbort();
  affine_.MakeIdentity();
  translationIsZero_ = Gk_Func::equal(translation_.Length(), 0.0, Gk_Def::FuzzPos);
}

VEXOMorph3D::VEXOMorph3D(const VEXOAffine3D& affine, const VEXOPoint3D& translation, double scale)
    : affine_(affine), translation_(translation) {
  Gk_ErrMgr::checkAbort();
  scale_ = scale;
  fixMorphFlags();
}

VEXOMorph3D::VEXOMorph3D(const VEXOPoint3D& axis, double angle) {
  Gk_ErrMgr::checkAbort();
  // R = c.I + (1 - c).u.u^T + s.K, K the cross-product matrix of u.
  const VEXOPoint3D u = axis.Normalize();
  const double c = std::cos(angle), s = std::sin(angle);
  // The first pass writes all nine elements, which the later steps then read and adjust. For the z
  // axis and a quarter turn (c = 0, s = 1), element (0, 1) ends as -1 and (1, 0) as +1, so x turns
  // into y.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      affine_.SetElement(i, j, (1.0 - c) * u[i] * u[j]);
  for (int i = 0; i < 3; ++i)
    affine_.SetElement(i, i, affine_.GetElement(i, i) + c);
  // For the pairs (0,1), (0,2), (1,2) the term of s.K above the diagonal;
  // the one below is its negative.
  const struct {
    int i, j;
    double k;
  } upper[] = {{0, 1, -u[2]}, {0, 2, u[1]}, {1, 2, -u[0]}};
  for (const auto& e : upper) {
    affine_.SetElement(e.i, e.j, affine_.GetElement(e.i, e.j) + s * e.k);
    affine_.SetElement(e.j, e.i, affine_.GetElement(e.j, e.i) - s * e.k);
  }
  fixMorphFlags();
}

// The placement keeps its rotation column by column (value 3j + k is
// element (k, j)) and then its translation. A placement that cannot give its
// values leaves the zero matrix; the scale is taken in any case.
VEXOMorph3D::VEXOMorph3D(const VEXOAssemblyComponentTransform& transform) {
  Gk_ErrMgr::checkAbort();
  double values[12];
  if (transform.Get(values) == VEXO_RESULT_SUCCESS) {
    // For example, values[1] goes to element (1, 0) and values[3] to element (0, 1).
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        affine_.SetElement(k, j, values[3 * j + k]);
    translation_ = VEXOPoint3D(values[9], values[10], values[11]);
  }
  (void)transform.GetScale(scale_);
  fixMorphFlags();
}

VEXOMorph3D::VEXOMorph3D(const VEXOMorph3D& other) = default;
VEXOMorph3D& VEXOMorph3D::operator=(const VEXOMorph3D& other) = default;

void VEXOMorph3D::SetToIdentity() {
  scale_ = 1.0;
  translation_ = VEXOPoint3D();
  affine_.MakeIdentity();
  fixMorphFlags();
}

// The factor acts before the translation: with s = 2, t = (1, 0, 0) and factor 3, the point (1, 0,
// 0) maps to (7, 0, 0).
void VEXOMorph3D::setScale(double factor) {
  scale_ *= factor;
  fixScaleFlag();
}

void VEXOMorph3D::Inverse(VEXOMorph& result) const {
  auto* r = dynamic_cast<VEXOMorph3D*>(&result);
  check(r != nullptr, __LINE__);
  if (r == nullptr)
    return;
  invertMorph(affine_, translation_, scale_, r->affine_, r->translation_, r->scale_);
  r->fixMorphFlags();
}

VEXOMorph3D VEXOMorph3D::inverse() const { return inverseOf(*this); }

void VEXOMorph3D::Multiply(const VEXOMorph& other, VEXOMorph& result) const {
  const auto* b = dynamic_cast<const VEXOMorph3D*>(&other);
  auto* r = dynamic_cast<VEXOMorph3D*>(&result);
  check(b != nullptr && r != nullptr, __LINE__);
  if (b == nullptr || r == nullptr)
    return;
  // This first, then b: r(p) = b(this(p)).
  VEXOPoint3D shifted = translation_;
  // Here b moves this morph's translation, the reverse of the plane case, and b's matrix stands on
  // the left below. A shift by (1, 0, 0) multiplied by a scaling by 2 gives t = (2, 0, 0) and s =
  // 2.
  shifted.Transform(*b, false);
  const double scale = b->scale_ * scale_;
  b->affine_.Multiply(affine_, r->affine_);
  r->translation_ = shifted;
  r->scale_ = scale;
  r->fixMorphFlags();
}

VEXOMorph3D VEXOMorph3D::multiply(const VEXOMorph& other) const { return productOf(*this, other); }

bool VEXOMorph3D::isEqual(const VEXOMorph& other) const {
  const auto* b = dynamic_cast<const VEXOMorph3D*>(&other);
  return b != nullptr && Gk_Func::equal(scale_, b->scale_, Gk_Def::FuzzReal) &&
         translation_.IsWithinTolerance(b->translation_, Gk_Def::FuzzPos) && affine_ == b->affine_;
}

// This changes the mapping: with A = I, s = 2 and t = (1, 0, 0), the point (5, 0, 0) maps to (11,
// 0, 0) before the call and to (7, 0, 0) after it.
void VEXOMorph3D::FixScaleFactor() {
  if (scaleIsOne_)
    return;
  translation_ *= scale_;
  scale_ = 1.0;
  scaleIsOne_ = true;
}

void VEXOMorph3D::Transform(VEXOPoint3D* points, int count, bool isVector) const {
  VEXOPoint3D::transformRange(points, count, *this, isVector);
}

// count is in points, not doubles: a count of 2 covers xyz[0] to xyz[5]. With isVector set the
// translation is left out, as suits directions.
void VEXOMorph3D::Transform(double* xyz, int count, bool isVector) const {
  VEXOPoint3D::transformCoordinates(xyz, count, *this, isVector);
}

const VEXOPoint& VEXOMorph3D::GetTranslation() const { return translation_; }

const VEXOAffine& VEXOMorph3D::GetAffine() const { return affine_; }
