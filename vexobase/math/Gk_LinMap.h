#ifndef VEXOBASE_MATH_GK_LINMAP_H
#define VEXOBASE_MATH_GK_LINMAP_H

#include <vexobase/core/VEXOExport.h>

class VEXOStreamFormatter;

// The affine reparameterisation t -> a.t + b between parameter domains.
//
// Two flags, recomputed whenever a and b are set, make the common maps
// exact: a unit map (|a| within FuzzReal of 1, b within FuzzReal of 0)
// returns t or -t as it stands, ignoring the stored values, so that the
// identity and the plain negation never add rounding.
class VEXOBASE_API Gk_LinMap {
public:
  // The identity.
  Gk_LinMap();
  Gk_LinMap(double slope, double offset);
  Gk_LinMap(const Gk_LinMap&) = default;
  Gk_LinMap& operator=(const Gk_LinMap&) = default;

  double slope() const { return slope_; }
  double abscissa() const { return offset_; }

  double apply(double x) const;
  // The parameter that apply carries to x; 0 for a map of zero slope, which
  // has no inverse.
  double invert(double x) const;
  // The map of slope 1/a and offset -b/a; a zero slope gives infinities.
  Gk_LinMap inverse() const;
  // a and b change sign and the negative flag toggles; a unit map stays one.
  void negate();
  // Chains other to this map, in place: with thisFirst the result is
  // x -> other(this(x)), otherwise x -> this(other(x)). The identity changes
  // nothing. Returns this map.
  Gk_LinMap& compose(const Gk_LinMap& other, bool thisFirst);

  bool isIdentity() const { return unit_ && !negative_; }
  bool isNegate() const { return negative_; }
  // Slopes and offsets each within FuzzReal.
  bool operator==(const Gk_LinMap& other) const;

private:
  void fixFlags();

  double slope_;
  double offset_;
  bool unit_;
  bool negative_;
};

// One line: the margin, "#Map: ", a, "( x) + ", b and a newline.
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& formatter, const Gk_LinMap& map);

#endif
