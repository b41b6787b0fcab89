#include <vexobase/math/Gk_Domain.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/Gk_Func.h>
#include <vexobase/stream/VEXOStreamFormatter.h>

namespace {

// A parameter more periods than this away from a periodic domain is brought
// near in one exact step (fmod) before the walk by whole periods, which
// would take too long, or never end once the period is below the
// parameter's resolution.
constexpr double kWalkedPeriods = 1024.0;

} // namespace

Gk_Domain::Gk_Domain() : low_(0.0), high_(0.0), tol_(Gk_Def::FuzzKnot), condition_(Unbounded) {}

Gk_Domain::Gk_Domain(EndCondn condition, double low, double high, double tol)
    : low_(low), high_(high), tol_(tol), condition_(condition) {}

Gk_Domain::Gk_Domain(double low, double high, double tol)
    : low_(low), high_(high), tol_(tol), condition_(Finite) {}

double Gk_Domain::length() const { return std::fabs(high_ - low_); }

bool Gk_Domain::isDegenerate() const { return isFinite() && std::fabs(high_ - low_) < tol_; }

bool Gk_Domain::isLow(double x) const { return Gk_Func::equal(x, low_, tol_); }

bool Gk_Domain::isHigh(double x) const { return Gk_Func::equal(x, high_, tol_); }

bool Gk_Domain::isBelow(double x) const { return !Gk_Func::lesseq(low_, x, tol_); }

bool Gk_Domain::isAbove(double x) const { return !Gk_Func::lesseq(x, high_, tol_); }

bool Gk_Domain::isContained(double x) const {
  return (!lowBounded() || Gk_Func::lesseq(low_, x, tol_)) && (!highBounded() || Gk_Func::lesseq(x, high_, tol_));
}

bool Gk_Domain::isContained(const Gk_Domain& other) const {
  return isContained(other.low_) && isContained(other.high_);
}

bool Gk_Domain::isInside(double x) const {
  return (!lowBounded() || (x > low_ && !isLow(x))) && (!highBounded() || (x < high_ && !isHigh(x)));
}

bool Gk_Domain::isInside(const Gk_Domain& other) const { return isInside(other.low_) && isInside(other.high_); }

bool Gk_Domain::isSame(const Gk_Domain& other, double tol) const {
  if (tol == -1.0)
    tol = tol_;
  return condition_ == other.condition_ && (!lowBounded() || Gk_Func::equal(low_, other.low_, tol)) &&
         (!highBounded() || Gk_Func::equal(high_, other.high_, tol));
}

double Gk_Domain::principalParam(double x) const {
  if (!isFinite())
    return x;
  const double period = std::fabs(high_ - low_);
  // Written as a negated test so that a NaN period is rejected too; the loops below need a
  // positive, finite step.
  if (!(period > 0.0) || !std::isfinite(period) || !std::isfinite(x))
    return x;
  if (x > high_ + kWalkedPeriods * period)
    x = high_ + std::fmod(x - high_, period);
  else if (low_ > x + kWalkedPeriods * period)
    x = low_ - std::fmod(low_ - x, period);
  // With [0, 10], 25 steps down to 15 and then 5, while exactly 10 stays 10 rather than wrapping
  // to 0.
  while (x > high_)
    x -= period;
  while (!Gk_Func::lesseq(low_, x, Gk_Def::FuzzReal))
    x += period;
  // The walk up may stop within FuzzReal below the low end, so such a result is raised to it.
  return std::max(x, low_);
}

double Gk_Domain::stick(double x) const {
  // The low end is tested first and so wins when x is within tolerance of both ends.
  if (Gk_Func::lesseq(x, low_, tol_))
    return low_;
  if (Gk_Func::lesseq(high_, x, tol_))
    return high_;
  return x;
}

Gk_LinMap Gk_Domain::mapTo(const Gk_Domain& other) const {
  // Carrying [1, 3] onto [10, 20] gives slope 10 / 2 = 5 and offset 10 - 1 * 5 = 5.
  const double slope = other.length() / length();
  return Gk_LinMap(slope, other.low_ - low_ * slope);
}

void Gk_Domain::dump(VEXOStreamFormatter& f) const {
  f << "Domain"
    << "( " << low_ << ", " << high_ << ")";
}

bool Gk_Domain::extend(double x) {
  if (condition_ == Unbounded) {
    low_ = high_ = x;
    condition_ = Finite;
    return true;
  }
  if (isContained(x))
    return false;
  if (lowBounded() && x < low_)
    low_ = x;
  if (highBounded() && x > high_)
    high_ = x;
  return true;
}

bool Gk_Domain::extend(const Gk_Domain& other) {
  bool changed = false;
  if (other.lowBounded())
    changed = extend(other.low_);
  // The call stands before the || so that a change at the low end cannot skip the high end.
  if (other.highBounded())
    changed = extend(other.high_) || changed;
  return changed;
}

bool Gk_Domain::expand(double d) {
  if (lowBounded())
    low_ -= d;
  if (highBounded())
    high_ += d;
  return true;
}

Gk_Domain Gk_Domain::intersection(const Gk_Domain& other) const {
  return Gk_Domain(isContained(other.low_) ? other.low_ : low_, isContained(other.high_) ? other.high_ : high_,
                   Gk_Def::FuzzKnot);
}

Gk_Domain::EndCondn Gk_Domain::mirroredCondition() const {
  // Crosses the bits: BoundedBelow alone (1) becomes BoundedAbove (2), while Unbounded and Finite
  // stay as they are.
  return static_cast<EndCondn>((lowBounded() ? BoundedAbove : 0) | (highBounded() ? BoundedBelow : 0));
}

Gk_Domain Gk_Domain::operator-() const { return Gk_Domain(mirroredCondition(), -high_, -low_, tol_); }

void Gk_Domain::apply(const Gk_LinMap& map) {
  if (lowBounded())
    low_ = map.apply(low_);
  if (highBounded())
    high_ = map.apply(high_);
  tol_ *= map.slope();
  // A negative slope has flipped the sign of the tolerance and the order of the ends: with slope
  // -2 and no offset, [1, 3] is now -2, -6 until the swap.
  if (map.isNegate()) {
    tol_ = -tol_;
    std::swap(low_, high_);
    condition_ = mirroredCondition();
  }
}
