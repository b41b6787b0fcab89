/*
 * Carries out the arithmetic, tolerance tests, output and transforms of plain and weighted points.
 * The base operations loop over the first dimension_ stored slots; a weight point runs the base
 * operation and then the same step on weight_, which its operator[] exposes as the component after
 * the coordinates. Single and batch morphs both end in VEXOMorphCoordinates, and the helpers in
 * the unnamed namespace decide per point whether a derived class's virtual Transform must be
 * called instead. The value operators of weight points copy an operand and change the copy, so
 * their zero and weight rules are those of the compound operators.
 */
#include <vexobase/math/VEXOPoint.h>

#include <cmath>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/Gk_Func.h>
#include <vexobase/math/VEXOAffine.h>
#include <vexobase/math/VEXOMorph.h>
#include <vexobase/stream/VEXOStreamFormatter.h>

namespace {

// An internal check: a cancellation point, then the assertion hook.
void check(bool condition, int line) {
  // The abort check comes before the condition is looked at, so an operation with valid arguments
  // is a cancellation point too.
  Gk_ErrMgr::checkAbort();
  if (!condition)
    Gk_ErrMgr::doAssert(__FILE__, line);
}

// Keeps loops bounded by dimension_ inside the three inline slots: 5 becomes 3 and -1 becomes 0.
int clampDimension(int dimension) { return dimension < 0 ? 0 : (dimension > 3 ? 3 : dimension); }

template <int N>
void applyAffine(double* coords, const double (&a)[3][3]) {
  // With the scale and translate flags off, the factor 1.0 and the null translation are never
  // read.
  VEXOMorphCoordinates<N>(coords, true, a, false, 1.0, false, nullptr, 1.0);
}

// The morph of a point: s.(A.p) + weight.t over its N stored coordinates,
// the translation skipped for a vector; weight is 1 for plain points and W
// for weight points, whose stored coordinates are homogeneous.
//
// The matrix goes through the point's virtual affine slot. When that slot
// is the one of Point itself (the point is of exactly that class) the same
// product is formed here instead, so that the whole map runs on the
// coordinates held in locals. The class test compares the type_info objects
// by address: one type never has two of them inside this library, and where
// a client's copy differed the test would only send the point through the
// (equivalent) virtual slot.
template <int N, class Point, class Morph>
void applyMorph(Point& point, double* coords, const Morph& morph, const double (&matrix)[3][3],
                const double* translation, double weight, bool isVector) {
  if (morph.isIdentity())
    return;
  const bool ownSlot = &typeid(point) == &typeid(Point);
  // This has to come before the scaling and translation below. The virtual call changes the point
  // in place and coords points into that same point, so the next step continues from the mapped
  // values; its affine flag is then false, which keeps the matrix from being applied twice.
  if (morph.isAffine() && !ownSlot)
    point.Transform(morph.affine());
  // The weight factor moves the Cartesian point by exactly the translation. Stored (4, 6) with W 2
  // stands for (2, 3); a translation of (1, 0) adds 2 to x, and (6, 6) over 2 is (3, 3).
  VEXOMorphCoordinates<N>(coords, morph.isAffine() && ownSlot, matrix, morph.isScale(), morph.scaleFactor(),
                          !isVector && morph.isTranslation(), translation, weight);
}

// Calls run with the three flags as compile-time constants, so that each
// step of a batch loop is either always or never taken in its body.
template <class Run>
void withFlags(bool affine, bool scale, bool translate, Run run) {
  using On = std::true_type;
  using Off = std::false_type;
  // The tag types must be picked at compile time, so all eight combinations are written out and
  // each one instantiates the generic body of run separately.
  if (affine) {
    if (scale)
      translate ? run(On(), On(), On()) : run(On(), On(), Off());
    else
      translate ? run(On(), Off(), On()) : run(On(), Off(), Off());
  } else {
    if (scale)
      translate ? run(Off(), On(), On()) : run(Off(), On(), Off());
    else
      translate ? run(Off(), Off(), On()) : run(Off(), Off(), Off());
  }
}

// The batch morph of a range: VEXOMorphCoordinates with the flags and the parts of
// the morph read once. The matrix and the translation are copied to locals
// because the stores into the coordinates could otherwise alias them and
// force a reload per point. walk(step) runs step on the stored coordinates
// of each entry of the range.
template <int N, class Morph, class Walk>
void morphRange(const Morph& morph, const double (&matrix)[3][3], const double* translation, bool isVector,
                Walk walk) {
  // For an identity walk is not called, so no entry is visited and no derived Transform runs.
  if (morph.isIdentity())
    return;
  double a[3][3], t[3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      a[i][j] = matrix[i][j];
    // Three values are read even when N is 2 or the translation will be skipped, so the pointer
    // must always lead to three doubles. The inline slots returned by storedCoords meet this.
    t[i] = translation[i];
  }
  const double factor = morph.scaleFactor();
  withFlags(morph.isAffine(), morph.isScale(), !isVector && morph.isTranslation(),
            [&](auto affine, auto scale, auto translate) {
              // The step handed to walk fixes the weight at 1, so it suits plain coordinates only;
              // homogeneous ones would need their own W for the translation.
              walk([&](double* coords) {
                VEXOMorphCoordinates<N>(coords, affine, a, scale, factor, translate, t, 1.0);
              });
            });
}

// The batch morph of points[0, count): applyMorph on each. A point of a
// derived class takes its own virtual Transform, as it would one by one;
// coordsOf hands out the stored coordinates of the others. The runs of
// plain points go through a loop of their own, with no call in it, so that
// the morph stays in registers across the run.
template <int N, class Point, class Morph, class CoordsOf>
void applyMorphToRange(Point* points, int count, const Morph& morph, const double (&matrix)[3][3],
                       const double* translation, bool isVector, CoordsOf coordsOf) {
  morphRange<N>(morph, matrix, translation, isVector, [&](const auto& step) {
    for (int n = 0; n < count; ++n) {
      // Both loops advance the same n. For two plain points, a derived one and another plain one,
      // this loop handles 0 and 1 and stops at 2, the virtual call takes 2, and the outer
      // increment resumes at 3.
      for (; n < count && &typeid(points[n]) == &typeid(Point); ++n)
        step(coordsOf(points[n]));
      // The run may have ended because the range did; the test keeps points[count] from being
      // touched.
      if (n < count)
        points[n].Transform(morph, isVector);
    }
  });
}

// The value operators of both weight points, each a copy changed by the
// matching compound operator.
template <class W>
W negated(const W& p) {
  // Negate reaches the weight point's own Multiply, so W changes sign with the coordinates and the
  // quotient, the Cartesian point, stays the same.
  W result(p);
  result.Negate();
  return result;
}

template <class W>
W scaled(const W& p, double factor) {
  W result(p);
  result *= factor;
  return result;
}

template <class W>
W divided(const W& p, double divisor) {
  // A divisor of exactly 0 returns an unchanged copy, because the compound operator then does
  // nothing.
  W result(p);
  result /= divisor;
  return result;
}

template <class W>
W added(const W& a, const W& b) {
  // This is a homogeneous sum, weights included: (2, 0) with W 1 plus (0, 2) with W 1 gives (2, 2)
  // with W 2, whose Cartesian point is (1, 1).
  W result(a);
  result += b;
  return result;
}

template <class W>
W subtracted(const W& a, const W& b) {
  W result(a);
  result -= b;
  return result;
}

// The dot product of two weight points over their N coordinates and then
// the weights.
template <int N, class W>
double weightedDot(const W& a, const W& b) {
  // Example with N = 2: (1, 2) with W 3 and (4, 5) with W 6 give 4 + 10 + 18 = 32.
  double sum = a[0] * b[0];
  for (int i = 1; i < N; ++i)
    sum += a[i] * b[i];
  return sum + a.GetWeight() * b.GetWeight();
}

} // namespace

// ---------------------------------------------------------------- VEXOPoint

VEXOPoint::VEXOPoint(int dimension) : coords_(), dimension_(clampDimension(dimension)) {}

// The slots are copied directly, not through operator[], so a 2-D point's third slot is carried
// over as stored instead of being filled by index clamping.
VEXOPoint::VEXOPoint(const VEXOPoint& other) : VEXOReferenceCount(other), dimension_(other.dimension_) {
  for (int i = 0; i < 3; ++i)
    coords_[i] = other.coords_[i];
}

VEXOPoint& VEXOPoint::operator=(const VEXOPoint& other) {
  // The reads go through other's virtual operator[], so a 2-D weight point as source delivers its
  // W at index 2.
  double values[3];
  for (int i = 0; i < 3; ++i)
    values[i] = other[i];
  for (int i = 0; i < 3; ++i)
    coords_[i] = values[i];
  return *this;
}

double VEXOPoint::operator[](int index) const {
  // The order of the two clamps matters for dimension 0: the first gives -1 and the second turns
  // that into 0, so a slot always exists. In dimension 2, index 5 becomes 1.
  if (index >= dimension_)
    index = dimension_ - 1;
  return coords_[index < 0 ? 0 : index];
}

// Clamps like the const form, so a write past the end lands on the last coordinate: p[7] = 1 on a
// 2-D point sets y.
double& VEXOPoint::operator[](int index) {
  if (index >= dimension_)
    index = dimension_ - 1;
  return coords_[index < 0 ? 0 : index];
}

int VEXOPoint::GetDimension() const { return -1; }

double VEXOPoint::Length() const {
  double sum = 0.0;
  for (int i = 0; i < dimension_; ++i)
    sum += coords_[i] * coords_[i];
  return std::sqrt(sum);
}

void VEXOPoint::Negate() { Multiply(-1.0); }

void VEXOPoint::Multiply(double factor) {
  for (int i = 0; i < dimension_; ++i)
    coords_[i] *= factor;
}

void VEXOPoint::Divide(double divisor) {
  // Matches zero of either sign only; a tiny divisor still divides and can produce very large or
  // infinite coordinates.
  if (divisor == 0.0)
    return;
  for (int i = 0; i < dimension_; ++i)
    coords_[i] /= divisor;
}

void VEXOPoint::Substract(const VEXOPoint& other) {
  // Compares the stored dimensions, in which W is not counted: a plain and a weighted point of the
  // plane both hold 2 and pass.
  check(dimension_ == other.dimension_, __LINE__);
  for (int i = 0; i < dimension_; ++i)
    coords_[i] -= other[i];
}

void VEXOPoint::Add(const VEXOPoint& other) {
  check(dimension_ == other.dimension_, __LINE__);
  // Each component is read and written under the same index, so adding a point to itself doubles
  // it.
  for (int i = 0; i < dimension_; ++i)
    coords_[i] += other[i];
}

void VEXOPoint::CopyIn(VEXOPoint& target) const {
  check(dimension_ == target.dimension_, __LINE__);
  // Writes through target's virtual operator[]; the dimensions agree, so each index names a real
  // coordinate of target and not its W.
  for (int i = 0; i < dimension_; ++i)
    target[i] = coords_[i];
}

void VEXOPoint::Dump(VEXOStreamFormatter& formatter) const {
  for (int i = 0; i < dimension_; ++i)
    formatter << coords_[i] << formatter.blank;
}

double VEXOPoint::DistanceTo(const VEXOPoint& other) const {
  // The loop below stops at dimension_, so for weight points the distance is between the stored
  // coordinates and leaves W out.
  check(dimension_ == other.dimension_, __LINE__);
  double sum = 0.0;
  for (int i = 0; i < dimension_; ++i) {
    const double d = coords_[i] - other[i];
    sum += d * d;
  }
  return std::sqrt(sum);
}

bool VEXOPoint::IsWithinTolerance(const VEXOPoint& other, const VEXOPoint& tolerances) const {
  // The pointer selects per-component tolerances, and the 0.0 beside it then plays no part. The
  // scalar overload passes null instead.
  return isWithinBox(other, &tolerances, 0.0, dimension_);
}

bool VEXOPoint::IsWithinTolerance(const VEXOPoint& other, double tolerance) const {
  return isWithinBox(other, nullptr, tolerance, dimension_);
}

// Components are read through the virtual operator[], so a weight point can pass one more than its
// dimension as count and have W tested too. Tolerance signs are dropped, so -2 acts as 2:
// differences of 1 and -2 pass, and a difference of 3 ends the loop with false.
bool VEXOPoint::isWithinBox(const VEXOPoint& other, const VEXOPoint* tolerances, double tolerance,
                            int count) const {
  check(dimension_ == other.dimension_, __LINE__);
  const double fixed = std::fabs(tolerance);
  for (int i = 0; i < count; ++i) {
    const double allowed = tolerances ? std::fabs((*tolerances)[i]) : fixed;
    if (std::fabs((*this)[i] - other[i]) > allowed)
      return false;
  }
  return true;
}

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& formatter, const VEXOPoint& point) {
  // Dump is virtual, so a point streamed through a base reference prints in the form of its actual
  // class.
  point.Dump(formatter);
  return formatter;
}

// -------------------------------------------------------------- VEXOPoint2D

int VEXOPoint2D::GetDimension() const { return 2; }

void VEXOPoint2D::Transform(const VEXOMorph2D& morph, bool isVector) {
  // The matrix and translation are passed whatever the morph contains; applyMorph asks the morph
  // which of them to use.
  applyMorph<2>(*this, coords_, morph, morph.affine().elements_, storedCoords(morph.translation()), 1.0, isVector);
}

// The virtual affine slot: applyMorph calls its override for a point of a derived class, then
// scales and translates the result.
void VEXOPoint2D::Transform(const VEXOAffine2D& affine) { applyAffine<2>(coords_, affine.elements_); }

void VEXOPoint2D::transformRange(VEXOPoint2D* points, int count, const VEXOMorph2D& morph, bool isVector) {
  // The lambda is written inside the member because coords_ is protected and the free helper could
  // not reach it.
  applyMorphToRange<2>(points, count, morph, morph.affine().elements_, storedCoords(morph.translation()), isVector,
                       [](VEXOPoint2D& point) { return point.coords_; });
}

VEXOPoint2D VEXOPoint2D::Normalize() const { return *this / Length(); }

// Here a is the smaller and b the larger coordinate by signed comparison, idx[0] is the slot of
// the larger and idx[1] that of the smaller. The larger slot receives a and the smaller -b, so the
// dot product b.a - a.b vanishes. (3, 4) gives (-0.8, 0.6) but (4, 3) gives (0.6, -0.8): the sense
// of the quarter turn depends on which coordinate is larger.
VEXOPoint2D VEXOPoint2D::Orthogonalize() const {
  const double x = coords_[0], y = coords_[1];
  // The larger coordinate is negated into the other slot.
  double a, b;
  int idx[2];
  if (y > x) {
    a = x, b = y;
    idx[0] = 1, idx[1] = 0;
  } else {
    a = y, b = x;
    idx[0] = 0, idx[1] = 1;
  }
  double t[2] = {a, -b};
  double length = std::sqrt(a * a + b * b);
  // A length that counts as zero must not be divided by. It is replaced by 1 and t[0] by 1, so (0,
  // 0) yields the x axis.
  if (Gk_Func::equal(length, 0.0, Gk_Def::FuzzReal)) {
    t[0] = 1.0;
    length = 1.0;
  }
  VEXOPoint2D result;
  for (int k = 0; k < 2; ++k)
    result.coords_[idx[k]] = t[k] / length;
  return result;
}

// -------------------------------------------------------------- VEXOPoint3D

int VEXOPoint3D::GetDimension() const { return 3; }

void VEXOPoint3D::transformDerived(const VEXOMorph3D& morph, bool isVector) {
  // Point is deduced as VEXOPoint3D here, so an object of a further derived class fails the type
  // test and gets its own affine Transform, followed by the common scaling and translation.
  applyMorph<3>(*this, coords_, morph, morph.affine().elements_, storedCoords(morph.translation()), 1.0, isVector);
}

void VEXOPoint3D::Transform(const VEXOAffine3D& affine) { applyAffine<3>(coords_, affine.elements_); }

void VEXOPoint3D::transformRange(VEXOPoint3D* points, int count, const VEXOMorph3D& morph, bool isVector) {
  applyMorphToRange<3>(points, count, morph, morph.affine().elements_, storedCoords(morph.translation()), isVector,
                       [](VEXOPoint3D& point) { return point.coords_; });
}

// Here count is the number of packed x, y, z triples, not of doubles. Raw coordinates have no
// class, so no type test or virtual call is involved.
void VEXOPoint3D::transformCoordinates(double* xyz, int count, const VEXOMorph3D& morph, bool isVector) {
  morphRange<3>(morph, morph.affine().elements_, storedCoords(morph.translation()), isVector,
                [xyz, count](const auto& step) {
                  // The index is widened before it is multiplied by 3; in a 32-bit int the product
                  // would overflow from n = 715827883 on.
                  for (int n = 0; n < count; ++n)
                    step(xyz + 3 * static_cast<std::ptrdiff_t>(n));
                });
}

// The zero-length case rests on operator/, which returns an unchanged copy for a divisor of
// exactly 0.
VEXOPoint3D VEXOPoint3D::Normalize() const { return *this / Length(); }

VEXOPoint3D VEXOPoint3D::Orthogonalize() const {
  const double* c = coords_;
  int idx[3] = {0, 1, 2};
  // Signed comparisons order the coordinates: the result is built from the
  // two smaller ones, (0, lo, -mid), and scattered back by the permutation.
  double hi, lo, mid;
  // After both comparisons idx[0] is the slot of the largest coordinate, idx[1] that of mid and
  // idx[2] that of lo. Since mid.lo - lo.mid is 0, the result is orthogonal. For (1, 2, 3), idx
  // becomes {2, 0, 1} with lo = 2 and mid = 1, giving (2, -1, 0) over the square root of 5. As
  // here, mid can be below lo; only the largest has to be singled out.
  if (c[2] > c[1]) {
    idx[1] = 2, idx[2] = 1;
    hi = c[2], lo = c[1];
  } else {
    hi = c[1], lo = c[2];
  }
  if (hi > c[0]) {
    const int first = idx[0];
    idx[0] = idx[1], idx[1] = first;
    mid = c[0];
  } else {
    mid = hi;
  }
  double t[3] = {0.0, lo, -mid};
  double length = std::sqrt(lo * lo + mid * mid);
  // The two smaller coordinates can vanish although the point is not zero: for (0, 0, 5) both are
  // 0, t[1] = 1 goes to slot 0, and the result is the x axis.
  if (Gk_Func::equal(length, 0.0, Gk_Def::FuzzReal)) {
    t[1] = 1.0;
    length = 1.0;
  }
  VEXOPoint3D result;
  for (int k = 0; k < 3; ++k)
    result.coords_[idx[k]] = t[k] / length;
  return result;
}

void VEXOGetDoublesFromVEXOPoint3D(const VEXOPoint3D& point, double* xyz) {
  for (int i = 0; i < 3; ++i)
    xyz[i] = point[i];
}

void Transform(double& x, double& y, double& z, const VEXOMorph3D& morph, bool isVector) {
  VEXOPoint3D point(x, y, z);
  point.Transform(morph, isVector);
  x = point[0];
  y = point[1];
  z = point[2];
}

// -------------------------------------------------------- VEXOWeightPoint2D

VEXOWeightPoint2D::VEXOWeightPoint2D(double value) : VEXOPoint(2), weight_(value) {
  // W equals the coordinates, so any nonzero value that is finite stands for the Cartesian point
  // (1, 1).
  coords_[0] = coords_[1] = value;
}

VEXOWeightPoint2D::VEXOWeightPoint2D(const VEXOPoint2D& point, double weight, bool multiply)
    : VEXOPoint(2), weight_(weight) {
  // Point (2, 3) with weight 0.5 is stored as (1, 1.5) when multiplied and still means (2, 3);
  // taken as it stands it means (4, 6).
  const double factor = multiply && weight != 1.0 ? weight : 1.0;
  for (int i = 0; i < 2; ++i)
    coords_[i] = point[i] * factor;
}

VEXOWeightPoint2D::VEXOWeightPoint2D(const VEXOWeightPoint2D& other) : VEXOPoint(other), weight_(other.weight_) {}

const VEXOWeightPoint2D& VEXOWeightPoint2D::operator=(const VEXOWeightPoint2D& other) {
  coords_[0] = other.coords_[0];
  coords_[1] = other.coords_[1];
  weight_ = other.weight_;
  return *this;
}

double VEXOWeightPoint2D::operator[](int index) const {
  if (index < 0)
    return coords_[0];
  return index < 2 ? coords_[index] : weight_;
}

// Writing at index 2 or above sets W, which CopyIn relies on to deliver the weight to its target.
double& VEXOWeightPoint2D::operator[](int index) {
  if (index < 0)
    return coords_[0];
  return index < 2 ? coords_[index] : weight_;
}

int VEXOWeightPoint2D::GetDimension() const { return 2; }

double VEXOWeightPoint2D::Length() const {
  // W counts as a third component, so this is not the distance of the Cartesian point from the
  // origin: (2, 3) with W 6 has length 7.
  return std::sqrt(coords_[0] * coords_[0] + coords_[1] * coords_[1] + weight_ * weight_);
}

void VEXOWeightPoint2D::Multiply(double factor) {
  // Scaling coordinates and W by one nonzero factor leaves the Cartesian point where it was.
  VEXOPoint::Multiply(factor);
  weight_ *= factor;
}

void VEXOWeightPoint2D::Divide(double divisor) {
  // The base has the same guard, but its early return would not stop the division of weight_
  // below.
  if (divisor == 0.0)
    return;
  VEXOPoint::Divide(divisor);
  weight_ /= divisor;
}

void VEXOWeightPoint2D::Substract(const VEXOPoint& other) {
  // The base call checks the dimension and handles the coordinates. A plain 2-D argument passes
  // that check, and its clamped index 2 would then supply y in place of a weight.
  VEXOPoint::Substract(other);
  weight_ -= other[2];
}

void VEXOWeightPoint2D::Add(const VEXOPoint& other) {
  VEXOPoint::Add(other);
  weight_ += other[2];
}

void VEXOWeightPoint2D::CopyIn(VEXOPoint& target) const {
  VEXOPoint::CopyIn(target);
  target[2] = weight_;
}

void VEXOWeightPoint2D::Transform(const VEXOMorph2D& morph, bool isVector) {
  // With W 0 the translation adds nothing, so such a point behaves like a direction under the
  // morph.
  applyMorph<2>(*this, coords_, morph, morph.affine().elements_, storedCoords(morph.translation()), weight_,
                isVector);
}

// A linear map commutes with the factor W, so it can be applied to the stored coordinates without
// dividing first.
void VEXOWeightPoint2D::Transform(const VEXOAffine2D& affine) { applyAffine<2>(coords_, affine.elements_); }

// W stays as it is, so the Cartesian point becomes coords over the current weight.
void VEXOWeightPoint2D::SetWeightedCoords(const VEXOPoint2D& coords) {
  coords_[0] = coords[0];
  coords_[1] = coords[1];
}

VEXOPoint2D VEXOWeightPoint2D::GetCoords() const {
  // W 1 needs no division and W 0 allows none. Otherwise (4, 6) with W 2 gives (2, 3).
  if (weight_ == 1.0 || weight_ == 0.0)
    return GetWeightedCoords();
  return VEXOPoint2D(coords_[0] / weight_, coords_[1] / weight_);
}

void VEXOWeightPoint2D::Shift(const VEXOPoint2D& delta) {
  // Stored coordinates carry the factor W, so delta must carry it too: (4, 6) with W 2 shifted by
  // (1, 1) becomes (6, 8), that is (3, 4). With W 0 nothing moves.
  for (int i = 0; i < 2; ++i)
    coords_[i] += delta[i] * weight_;
}

bool VEXOWeightPoint2D::IsWithinTolerance(const VEXOPoint& other, const VEXOPoint& tolerances) const {
  // A count of 3 takes in W at index 2. The method is not virtual, so a call through a VEXOPoint
  // reference uses the base version and compares the coordinates alone.
  return isWithinBox(other, &tolerances, 0.0, 3);
}

bool VEXOWeightPoint2D::IsWithinTolerance(const VEXOPoint& other, double tolerance) const {
  return isWithinBox(other, nullptr, tolerance, 3);
}

VEXOWeightPoint2D VEXOWeightPoint2D::operator-() const { return negated(*this); }

const VEXOWeightPoint2D& VEXOWeightPoint2D::operator*=(double factor) {
  Multiply(factor);
  return *this;
}

const VEXOWeightPoint2D& VEXOWeightPoint2D::operator/=(double divisor) {
  Divide(divisor);
  return *this;
}

const VEXOWeightPoint2D& VEXOWeightPoint2D::operator+=(const VEXOWeightPoint2D& other) {
  Add(other);
  return *this;
}

const VEXOWeightPoint2D& VEXOWeightPoint2D::operator-=(const VEXOWeightPoint2D& other) {
  Substract(other);
  return *this;
}

VEXOWeightPoint2D operator*(const VEXOWeightPoint2D& p, double factor) { return scaled(p, factor); }

VEXOWeightPoint2D operator*(double factor, const VEXOWeightPoint2D& p) { return p * factor; }

VEXOWeightPoint2D operator/(const VEXOWeightPoint2D& p, double divisor) { return divided(p, divisor); }

VEXOWeightPoint2D operator+(const VEXOWeightPoint2D& a, const VEXOWeightPoint2D& b) { return added(a, b); }

// Equal weights cancel: (4, 6) minus (1, 2), both with W 1, is (3, 4) with W 0, and GetCoords then
// returns the plain difference (3, 4).
VEXOWeightPoint2D operator-(const VEXOWeightPoint2D& a, const VEXOWeightPoint2D& b) { return subtracted(a, b); }

double operator*(const VEXOWeightPoint2D& a, const VEXOWeightPoint2D& b) { return weightedDot<2>(a, b); }

// -------------------------------------------------------- VEXOWeightPoint3D

VEXOWeightPoint3D::VEXOWeightPoint3D(double value) : VEXOPoint(3), weight_(value) {
  coords_[0] = coords_[1] = coords_[2] = value;
}

VEXOWeightPoint3D::VEXOWeightPoint3D(const VEXOPoint3D& point, double weight, bool multiply)
    : VEXOPoint(3), weight_(weight) {
  // Multiplying with weight 0 stores zeros for finite coordinates, so the original position cannot
  // be recovered from the result.
  const double factor = multiply && weight != 1.0 ? weight : 1.0;
  for (int i = 0; i < 3; ++i)
    coords_[i] = point[i] * factor;
}

VEXOWeightPoint3D::VEXOWeightPoint3D(const VEXOWeightPoint3D& other) : VEXOPoint(other), weight_(other.weight_) {}

const VEXOWeightPoint3D& VEXOWeightPoint3D::operator=(const VEXOWeightPoint3D& other) {
  for (int i = 0; i < 3; ++i)
    coords_[i] = other.coords_[i];
  weight_ = other.weight_;
  return *this;
}

double VEXOWeightPoint3D::operator[](int index) const {
  if (index < 0)
    return coords_[0];
  return index < 3 ? coords_[index] : weight_;
}

double& VEXOWeightPoint3D::operator[](int index) {
  if (index < 0)
    return coords_[0];
  return index < 3 ? coords_[index] : weight_;
}

int VEXOWeightPoint3D::GetDimension() const { return 3; }

double VEXOWeightPoint3D::Length() const {
  // The sum starts from the square of W: (1, 2, 2) with W 4 gives 16 + 9 and a length of 5.
  double sum = weight_ * weight_;
  for (double c : coords_)
    sum += c * c;
  return std::sqrt(sum);
}

void VEXOWeightPoint3D::Multiply(double factor) {
  VEXOPoint::Multiply(factor);
  weight_ *= factor;
}

void VEXOWeightPoint3D::Divide(double divisor) {
  // Needed besides the base's own test, since weight_ is divided here and not in the base.
  if (divisor == 0.0)
    return;
  VEXOPoint::Divide(divisor);
  weight_ /= divisor;
}

void VEXOWeightPoint3D::Substract(const VEXOPoint& other) {
  VEXOPoint::Substract(other);
  // Index 3 is W only for a weight point; a plain 3-D argument would give its z again.
  weight_ -= other[3];
}

void VEXOWeightPoint3D::Add(const VEXOPoint& other) {
  VEXOPoint::Add(other);
  weight_ += other[3];
}

void VEXOWeightPoint3D::CopyIn(VEXOPoint& target) const {
  // The base call checks the dimensions before writing anything; W then goes through target's own
  // operator[], so it arrives as a weight only in a weight point.
  VEXOPoint::CopyIn(target);
  target[3] = weight_;
}

// Goes through a temporary plain point, whose Dump prints the quotients: stored (2, 4, 6) with W 2
// prints 1, 2 and 3.
void VEXOWeightPoint3D::Dump(VEXOStreamFormatter& formatter) const { GetCoords().Dump(formatter); }

void VEXOWeightPoint3D::Transform(const VEXOMorph3D& morph, bool isVector) {
  // Passing weight_ makes the translation act on the Cartesian point, while the matrix and the
  // scale act on the stored coordinates directly.
  applyMorph<3>(*this, coords_, morph, morph.affine().elements_, storedCoords(morph.translation()), weight_,
                isVector);
}

void VEXOWeightPoint3D::Transform(const VEXOAffine3D& affine) { applyAffine<3>(coords_, affine.elements_); }

void VEXOWeightPoint3D::SetWeightedCoords(const VEXOPoint3D& coords) {
  for (int i = 0; i < 3; ++i)
    coords_[i] = coords[i];
}

VEXOPoint3D VEXOWeightPoint3D::GetCoords() const {
  if (weight_ == 1.0 || weight_ == 0.0)
    return GetWeightedCoords();
  return VEXOPoint3D(coords_[0] / weight_, coords_[1] / weight_, coords_[2] / weight_);
}

void VEXOWeightPoint3D::Shift(const VEXOPoint3D& delta) {
  // Adding delta.W before the later division by W moves the Cartesian point by delta itself.
  for (int i = 0; i < 3; ++i)
    coords_[i] += delta[i] * weight_;
}

bool VEXOWeightPoint3D::IsWithinTolerance(const VEXOPoint& other, const VEXOPoint& tolerances) const {
  // Four components: x, y and z as stored, then W. Two points at the same Cartesian place but with
  // different weights can therefore fail.
  return isWithinBox(other, &tolerances, 0.0, 4);
}

bool VEXOWeightPoint3D::IsWithinTolerance(const VEXOPoint& other, double tolerance) const {
  return isWithinBox(other, nullptr, tolerance, 4);
}

VEXOWeightPoint3D VEXOWeightPoint3D::operator-() const { return negated(*this); }

const VEXOWeightPoint3D& VEXOWeightPoint3D::operator*=(double factor) {
  Multiply(factor);
  return *this;
}

const VEXOWeightPoint3D& VEXOWeightPoint3D::operator/=(double divisor) {
  Divide(divisor);
  return *this;
}

const VEXOWeightPoint3D& VEXOWeightPoint3D::operator+=(const VEXOWeightPoint3D& other) {
  // The parameter type guarantees a weight point, so the index 3 read in Add is a true W.
  Add(other);
  return *this;
}

const VEXOWeightPoint3D& VEXOWeightPoint3D::operator-=(const VEXOWeightPoint3D& other) {
  // Subtracting a finite point from itself is well defined and leaves the coordinates and W at
  // zero.
  Substract(other);
  return *this;
}

VEXOWeightPoint3D operator*(const VEXOWeightPoint3D& p, double factor) { return scaled(p, factor); }

VEXOWeightPoint3D operator*(double factor, const VEXOWeightPoint3D& p) { return p * factor; }

VEXOWeightPoint3D operator/(const VEXOWeightPoint3D& p, double divisor) { return divided(p, divisor); }

VEXOWeightPoint3D operator+(const VEXOWeightPoint3D& a, const VEXOWeightPoint3D& b) { return added(a, b); }

VEXOWeightPoint3D operator-(const VEXOWeightPoint3D& a, const VEXOWeightPoint3D& b) { return subtracted(a, b); }

double operator*(const VEXOWeightPoint3D& a, const VEXOWeightPoint3D& b) { return weightedDot<3>(a, b); }
