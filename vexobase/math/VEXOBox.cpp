/*
 * Keeps axis-aligned boxes in two and three dimensions as one domain per axis. Work that is the
 * same on every axis sits in templates over the number of domains, and the methods of both box
 * classes mostly forward to them. Boxes given by two corners go through setCorners, which orders
 * each axis, so constructors, Set and apply accept corners in any order. Emptiness is read from
 * the first axis alone, which works because the axes are filled and reset together.
 */
#include <vexobase/math/VEXOBox.h>

#include <algorithm>
#include <cmath>

#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/VEXOMorph.h>

namespace {

// The domain from a to b on one axis, in either order.
Gk_Domain axisBetween(double a, double b, double tolerance) {
  // Sorting gives low <= high whichever corner comes first: 5 and 2 become the domain from 2 to 5.
  // apply relies on it, since a morph can swap the order of the corners on an axis.
  return Gk_Domain(std::min(a, b), std::max(a, b), tolerance);
}

// The shared steps of both boxes over their N domains.
template <int N>
bool extendAxes(Gk_Domain (&domains)[N], const VEXOPoint& point) {
  bool changed = false;
  // The call to extend stands left of the || on purpose. With the operands exchanged, the first
  // axis that grew would short-circuit the rest and leave later axes unextended.
  for (int k = 0; k < N; ++k)
    changed = domains[k].extend(point[k]) || changed;
  return changed;
}

// A default domain is not finite, which is what isEmpty looks for.
template <int N>
void resetAxes(Gk_Domain (&domains)[N]) {
  for (Gk_Domain& d : domains)
    d = Gk_Domain();
}

template <int N>
void expandAxes(Gk_Domain (&domains)[N], double distance) {
  for (Gk_Domain& d : domains)
    d.expand(distance);
}

// The root of the summed squares of the axis lengths: lengths 3 and 4 give 5.
template <int N>
double diagonalOf(const Gk_Domain (&domains)[N]) {
  double sum = 0.0;
  for (const Gk_Domain& d : domains)
    sum += (d.high() - d.low()) * (d.high() - d.low());
  return std::sqrt(sum);
}

// The outer domain is the receiver and the inner one the argument; swapping them would reverse the
// question. One failing axis settles the answer.
template <int N>
bool containsAxes(const Gk_Domain (&outer)[N], const Gk_Domain (&inner)[N]) {
  for (int k = 0; k < N; ++k)
    if (!outer[k].isContained(inner[k]))
      return false;
  return true;
}

template <int N>
bool sameAxes(const Gk_Domain (&a)[N], const Gk_Domain (&b)[N]) {
  for (int k = 0; k < N; ++k)
    if (!a[k].isSame(b[k]))
      return false;
  return true;
}

// A box grown over the corners of another, which is not empty: the corners
// of an empty box are no points of it.
template <class Box>
bool extendOverCorners(Box& box, const Box& other) {
  // Both results are stored before they are combined, so that the low corner is applied even when
  // the high one already made the box grow. Two opposite corners are enough, because each axis is
  // extended by itself. Growing 0..1 by 2..3 gives 0..3 from the high corner, and the low corner
  // then adds nothing.
  const bool high = box.ExtendTo(other.high());
  const bool low = box.ExtendTo(other.low());
  return high || low;
}

} // namespace

// ----------------------------------------------------------------- VEXOBox2D

VEXOBox2D::VEXOBox2D() = default;

VEXOBox2D::VEXOBox2D(const VEXOPoint2D& a, const VEXOPoint2D& b) { setCorners(a, b); }

VEXOBox2D::~VEXOBox2D() = default;

void VEXOBox2D::setCorners(const VEXOPoint2D& a, const VEXOPoint2D& b) {
  for (int k = 0; k < 2; ++k)
    domains_[k] = axisBetween(a[k], b[k], Gk_Def::FuzzKnot);
}

VEXOResult VEXOBox2D::Set(const VEXOPoint2D& a, const VEXOPoint2D& b) {
  setCorners(a, b);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOBox2D::Reset() {
  resetAxes(domains_);
  return VEXO_RESULT_SUCCESS;
}

bool VEXOBox2D::expand(double distance) {
  expandAxes(domains_, distance);
  return true;
}

int VEXOBox2D::GetDimension() const { return 2; }

bool VEXOBox2D::ExtendTo(const VEXOPoint2D& point) { return extendAxes(domains_, point); }

// The emptiness test has to come first: it keeps the corner values of an empty box from being
// taken as points, and the result is then false.
bool VEXOBox2D::ExtendTo(const VEXOBox2D& box) { return !box.isEmpty() && extendOverCorners(*this, box); }

VEXOPoint2D VEXOBox2D::low() const { return VEXOPoint2D(domains_[0].low(), domains_[1].low()); }

VEXOPoint2D VEXOBox2D::high() const { return VEXOPoint2D(domains_[0].high(), domains_[1].high()); }

double VEXOBox2D::diagonal() const { return diagonalOf(domains_); }

void VEXOBox2D::apply(const VEXOMorph2D& morph) {
  if (isEmpty())
    return;
  // The corners are taken as copies, since setCorners overwrites the domains they come from. A
  // quarter turn carries (0, 0) and (2, 1) to (0, 0) and (-1, 2), which setCorners sorts into
  // -1..0 and 0..2.
  VEXOPoint2D a = low(), b = high();
  a.Transform(morph, false);
  b.Transform(morph, false);
  setCorners(a, b);
}

bool VEXOBox2D::isContained(const VEXOBox2D& box) const { return containsAxes(domains_, box.domains_); }

bool VEXOBox2D::isEqual(const VEXOBox2D& box) const { return sameAxes(domains_, box.domains_); }

// ----------------------------------------------------------------- VEXOBox3D

VEXOBox3D::VEXOBox3D() : tolerance_(Gk_Def::FuzzKnot) {}

VEXOBox3D::VEXOBox3D(const VEXOPoint3D& a, const VEXOPoint3D& b, double tolerance) : tolerance_(tolerance) {
  setCorners(a, b, tolerance);
}

VEXOBox3D::~VEXOBox3D() = default;

// The tolerance is remembered beside the domains so that apply can rebuild the box with the same
// one.
void VEXOBox3D::setCorners(const VEXOPoint3D& a, const VEXOPoint3D& b, double tolerance) {
  tolerance_ = tolerance;
  for (int k = 0; k < 3; ++k)
    domains_[k] = axisBetween(a[k], b[k], tolerance);
}

VEXOResult VEXOBox3D::Set(const VEXOPoint3D& a, const VEXOPoint3D& b, double tolerance) {
  setCorners(a, b, tolerance);
  return VEXO_RESULT_SUCCESS;
}

// tolerance_ keeps its value here; only the domains return to their default state.
VEXOResult VEXOBox3D::Reset() {
  resetAxes(domains_);
  return VEXO_RESULT_SUCCESS;
}

bool VEXOBox3D::expand(double distance) {
  expandAxes(domains_, distance);
  return true;
}

int VEXOBox3D::GetDimension() const { return 3; }

bool VEXOBox3D::ExtendTo(const VEXOPoint3D& point) { return extendAxes(domains_, point); }

bool VEXOBox3D::ExtendTo(const VEXOBox3D& box) { return !box.isEmpty() && extendOverCorners(*this, box); }

VEXOPoint3D VEXOBox3D::low() const { return VEXOPoint3D(domains_[0].low(), domains_[1].low(), domains_[2].low()); }

VEXOPoint3D VEXOBox3D::high() const {
  return VEXOPoint3D(domains_[0].high(), domains_[1].high(), domains_[2].high());
}

double VEXOBox3D::diagonal() const { return diagonalOf(domains_); }

void VEXOBox3D::apply(const VEXOMorph3D& morph) {
  if (isEmpty())
    return;
  VEXOPoint3D a = low(), b = high();
  a.Transform(morph, false);
  b.Transform(morph, false);
  // Passing the stored tolerance back in keeps it unchanged through the morph.
  setCorners(a, b, tolerance_);
}

bool VEXOBox3D::isContained(const VEXOBox3D& box) const { return containsAxes(domains_, box.domains_); }

bool VEXOBox3D::isEqual(const VEXOBox3D& box) const { return sameAxes(domains_, box.domains_); }
