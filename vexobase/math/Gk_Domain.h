#ifndef VEXOBASE_MATH_GK_DOMAIN_H
#define VEXOBASE_MATH_GK_DOMAIN_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/math/Gk_LinMap.h>

class VEXOStreamFormatter;

// A parameter interval [low, high] with a tolerance, whose ends may be open:
// the parameter range of a curve or surface, or one axis of a box.
//
// The end condition says which ends are bounded. Every test of a bounded end
// admits values within the tolerance of it (inclusive), and an open end
// admits everything. A domain that has not received a value yet has no
// bounded end; its first extend makes it the degenerate interval [x, x].
class VEXOBASE_API Gk_Domain {
public:
  // Bit 0: the low end is bounded; bit 1: the high end is bounded.
  enum EndCondn : std::int32_t {
    Unbounded = 0,
    BoundedBelow = 1,
    BoundedAbove = 2,
    Finite = 3,
  };

  // Empty: no bounded end, [0, 0], tolerance FuzzKnot.
  Gk_Domain();
  Gk_Domain(EndCondn condition, double low, double high, double tol);
  // The finite interval [low, high].
  Gk_Domain(double low, double high, double tol);
  Gk_Domain(const Gk_Domain&) = default;
  Gk_Domain& operator=(const Gk_Domain&) = default;

  double low() const { return low_; }
  double high() const { return high_; }
  double tol() const { return tol_; }
  double mid() const { return (low_ + high_) * 0.5; }
  double length() const;
  // The point at ratio t from low to high.
  double locate(double t) const { return (1.0 - t) * low_ + t * high_; }

  bool isFinite() const { return condition_ == Finite; }
  // Finite and shorter than the tolerance.
  bool isDegenerate() const;
  bool isLow(double x) const;
  bool isHigh(double x) const;
  bool isBoundary(double x) const { return isLow(x) || isHigh(x); }
  // Beyond the low / high value by more than the tolerance, whatever the
  // end condition.
  bool isBelow(double x) const;
  bool isAbove(double x) const;
  // Admitted by every bounded end within the tolerance.
  bool isContained(double x) const;
  bool isContained(const Gk_Domain& other) const;
  // Strictly inside every bounded end, by more than the tolerance.
  bool isInside(double x) const;
  bool isInside(const Gk_Domain& other) const;
  // The same end condition and each bounded end within tol; a tol of
  // exactly -1 stands for this domain's tolerance.
  bool isSame(const Gk_Domain& other, double tol = -1.0) const;

  // Reduces a parameter of a periodic (finite) domain into [low, high] by
  // whole periods; a domain that is not finite returns x as it stands. A
  // domain of zero length has no period and returns x too.
  double principalParam(double x) const;
  // Snaps x to an end it lies within the tolerance of, or beyond.
  double stick(double x) const;
  // The map carrying this domain onto other; this domain must have a
  // length.
  Gk_LinMap mapTo(const Gk_Domain& other) const;

  // "Domain( low, high)" with no margin and no newline.
  void dump(VEXOStreamFormatter& formatter) const;

  // Grows the domain to admit x; false when it already did, within the
  // tolerance.
  bool extend(double x);
  // Grows the domain by the bounded ends of other.
  bool extend(const Gk_Domain& other);
  // Moves each bounded end outwards by d; always true.
  bool expand(double d);
  // The finite domain between the ends of other that this domain admits and
  // this domain's own ends elsewhere. No test is made that the two overlap.
  Gk_Domain intersection(const Gk_Domain& other) const;
  // [-high, -low], with the bounded ends exchanged.
  Gk_Domain operator-() const;
  // Carries the bounded ends and the tolerance through map; a negative map
  // exchanges the ends.
  void apply(const Gk_LinMap& map);

private:
  bool lowBounded() const { return (condition_ & BoundedBelow) != 0; }
  bool highBounded() const { return (condition_ & BoundedAbove) != 0; }
  // The end condition with the low and high bits exchanged.
  EndCondn mirroredCondition() const;

  double low_;
  double high_;
  double tol_;
  EndCondn condition_;
};

#endif
