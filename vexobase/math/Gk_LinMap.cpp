#include <vexobase/math/Gk_LinMap.h>

#include <cmath>

#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/Gk_Func.h>
#include <vexobase/stream/VEXOStreamFormatter.h>

Gk_LinMap::Gk_LinMap() : slope_(1.0), offset_(0.0), unit_(true), negative_(false) {}

Gk_LinMap::Gk_LinMap(double slope, double offset)
    : slope_(slope), offset_(offset), unit_(false), negative_(false) {
  fixFlags();
}

void Gk_LinMap::fixFlags() {
  unit_ =
      Gk_Func::equal(std::fabs(slope_), 1.0, Gk_Def::FuzzReal) && Gk_Func::equal(offset_, 0.0, Gk_Def::FuzzReal);
  negative_ = slope_ < 0.0;
}

double Gk_LinMap::apply(double x) const {
  if (!unit_)
    return slope_ * x + offset_;
  return negative_ ? -x : x;
}

double Gk_LinMap::invert(double x) const {
  if (Gk_Func::equal(slope_, 0.0, Gk_Def::FuzzReal))
    return 0.0;
  if (!unit_)
    return (x - offset_) / slope_;
  return negative_ ? -x : x;
}

Gk_LinMap Gk_LinMap::inverse() const { return Gk_LinMap(1.0 / slope_, -offset_ / slope_); }

void Gk_LinMap::negate() {
  // The magnitude of the slope stays the same and an offset near zero stays near zero, so unit_
  // needs no update.
  slope_ = -slope_;
  offset_ = -offset_;
  negative_ = !negative_;
}

Gk_LinMap& Gk_LinMap::compose(const Gk_LinMap& other, bool thisFirst) {
  if (other.isIdentity())
    return *this;
  // The offset is computed first because apply still needs the old slope. With 2x + 3 here and 5x
  // + 1 as other, thisFirst gives 5 * 3 + 1 = 16, otherwise 2 * 1 + 3 = 5; the slope is 10 both
  // ways.
  offset_ = thisFirst ? other.apply(offset_) : apply(other.offset_);
  slope_ = other.slope_ * slope_;
  fixFlags();
  return *this;
}

bool Gk_LinMap::operator==(const Gk_LinMap& other) const {
  return Gk_Func::equal(slope_, other.slope_, Gk_Def::FuzzReal) &&
         Gk_Func::equal(offset_, other.offset_, Gk_Def::FuzzReal);
}

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const Gk_LinMap& map) {
  return f << f.margin << "#Map: " << map.slope() << "( x) + " << map.abscissa() << f.endl;
}
