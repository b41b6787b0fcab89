/*
 * Checks an interval whose two ends can each be bounded or open, and whose comparisons allow for a
 * tolerance. The tests go from construction and queries to reducing a parameter into a period, and
 * then to operations that move the ends: extending, expanding, intersecting, negating and mapping.
 * An open end still stores a value, so many expectations show whether an operation reads that
 * value or ignores it. The shared constants are const; tests that modify a domain work on a copy.
 */
#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/Gk_Domain.h>
#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

const double kTwoPi = 2 * 3.141592653589793;
// Finite but far outside the bounded ends used here, so only an open end admits it.
const double kHuge = 1e300;

const Gk_Domain kTen(0.0, 10.0, 1e-10);
// The 2.0 is stored but does not limit anything: values above it are still contained. For
// kAboveOnly the same holds for the 1.0.
const Gk_Domain kBelowOnly(Gk_Domain::BoundedBelow, 1.0, 2.0, 1e-10);
const Gk_Domain kAboveOnly(Gk_Domain::BoundedAbove, 1.0, 2.0, 1e-10);
const Gk_Domain kOpen(Gk_Domain::Unbounded, 1.0, 2.0, 1e-10);

// An end is bounded when values far beyond it are refused.
bool lowBounded(const Gk_Domain& d) { return !d.isContained(-kHuge); }
bool highBounded(const Gk_Domain& d) { return !d.isContained(kHuge); }

TEST(Gk_DomainTest, Construction) {
  const Gk_Domain empty;
  EXPECT_EQ(empty.low(), 0.0);
  EXPECT_EQ(empty.high(), 0.0);
  EXPECT_EQ(empty.tol(), Gk_Def::FuzzKnot);
  // Both stored ends are zero, yet the domain is open on both sides, so it is neither finite nor a
  // single point.
  EXPECT_FALSE(empty.isFinite());
  EXPECT_FALSE(lowBounded(empty) || highBounded(empty));

  EXPECT_TRUE(kTen.isFinite());
  EXPECT_TRUE(lowBounded(kTen) && highBounded(kTen));
  EXPECT_TRUE(lowBounded(kBelowOnly) && !highBounded(kBelowOnly));
  EXPECT_TRUE(!lowBounded(kAboveOnly) && highBounded(kAboveOnly));
  EXPECT_FALSE(kBelowOnly.isFinite());
  const Gk_Domain copy = kBelowOnly;
  EXPECT_TRUE(copy.isSame(kBelowOnly));
}

TEST(Gk_DomainTest, Queries) {
  EXPECT_EQ(kTen.mid(), 5.0);
  // The ends are given in reverse, and the length still comes out positive.
  EXPECT_EQ(Gk_Domain(4.0, -2.0, 1e-10).length(), 6.0);
  EXPECT_EQ(kTen.locate(0.25), 2.5);
  // A fraction above one is extrapolated, not clamped: 0 + 1.5 * 10 = 15.
  EXPECT_EQ(kTen.locate(1.5), 15.0);

  // A width of 5e-11 lies within the tolerance of 1e-10 and counts as a point, while 2e-10 does
  // not. With an open end even equal values are not degenerate.
  EXPECT_TRUE(Gk_Domain(1.0, 1.0 + 5e-11, 1e-10).isDegenerate());
  EXPECT_FALSE(Gk_Domain(1.0, 1.0 + 2e-10, 1e-10).isDegenerate());
  EXPECT_FALSE(Gk_Domain(Gk_Domain::BoundedBelow, 1.0, 1.0, 1e-10).isDegenerate());

  struct Case {
    double x;
    bool low, high, below, above, contained, inside;
  };
  // The domain [0, 10] with tolerance 1e-10; every boundary is inclusive.
  const Case cases[] = {
      {-3.0, false, false, true, false, false, false},
      {-2e-10, false, false, true, false, false, false},
      {-1e-10, true, false, false, false, true, false},
      {0.0, true, false, false, false, true, false},
      {1e-10, true, false, false, false, true, false},
      {2e-10, false, false, false, false, true, true},
      {5.0, false, false, false, false, true, true},
      {10.0, false, true, false, false, true, false},
      {10.0 + 5e-11, false, true, false, false, true, false},
      {10.0 + 1e-9, false, false, false, true, false, false},
  };
  // The tolerance widens isContained but narrows isInside. At 1e-10 the value still counts as the
  // low end, so it is contained but not inside; at 2e-10 it has left the end and is both.
  for (const Case& c : cases) {
    EXPECT_EQ(kTen.isLow(c.x), c.low) << c.x;
    EXPECT_EQ(kTen.isHigh(c.x), c.high) << c.x;
    EXPECT_EQ(kTen.isBoundary(c.x), c.low || c.high) << c.x;
    EXPECT_EQ(kTen.isBelow(c.x), c.below) << c.x;
    EXPECT_EQ(kTen.isAbove(c.x), c.above) << c.x;
    EXPECT_EQ(kTen.isContained(c.x), c.contained) << c.x;
    EXPECT_EQ(kTen.isInside(c.x), c.inside) << c.x;
  }
}

TEST(Gk_DomainTest, OpenEndsAdmitEverything) {
  EXPECT_TRUE(kBelowOnly.isContained(kHuge));
  EXPECT_FALSE(kBelowOnly.isContained(0.5));
  EXPECT_TRUE(kBelowOnly.isInside(kHuge));
  EXPECT_FALSE(kBelowOnly.isInside(1.0));
  EXPECT_TRUE(kAboveOnly.isInside(-kHuge));
  EXPECT_FALSE(kAboveOnly.isInside(2.0));
  EXPECT_TRUE(kOpen.isContained(kHuge) && kOpen.isContained(-kHuge) && kOpen.isInside(1.0));
  // isBelow and isAbove read the values whatever the end condition.
  EXPECT_TRUE(kOpen.isBelow(0.0));
  EXPECT_TRUE(kOpen.isAbove(3.0));

  EXPECT_TRUE(kTen.isContained(Gk_Domain(0.0, 10.0 + 1e-10, 1e-10)));
  EXPECT_FALSE(kTen.isContained(Gk_Domain(-1.0, 5.0, 1e-10)));
  EXPECT_TRUE(kTen.isInside(Gk_Domain(1.0, 9.0, 1e-10)));
  // Touching the low end is enough to fail, since that end is contained but not inside.
  EXPECT_FALSE(kTen.isInside(Gk_Domain(0.0, 9.0, 1e-10)));
  EXPECT_TRUE(kBelowOnly.isContained(Gk_Domain(5.0, 1e9, 1e-10)));
}

TEST(Gk_DomainTest, IsSame) {
  // The tolerances themselves need not agree: 0.5 against 1e-10 is still the same domain when the
  // ends match.
  EXPECT_TRUE(kTen.isSame(Gk_Domain(1e-10, 10.0 - 5e-11, 0.5)));
  EXPECT_FALSE(kTen.isSame(Gk_Domain(2e-10, 10.0, 1e-10)));
  // The second argument replaces the usual tolerance. Both ends are 0.1 away, and the extra 1e-12
  // absorbs rounding in the differences.
  EXPECT_TRUE(kTen.isSame(Gk_Domain(0.1, 9.9, 1e-10), 0.1 + 1e-12));
  // Equal values are not enough; the same ends must be bounded.
  EXPECT_FALSE(kTen.isSame(Gk_Domain(Gk_Domain::BoundedBelow, 0.0, 10.0, 1e-10)));
  // Open ends are not compared.
  EXPECT_TRUE(kBelowOnly.isSame(Gk_Domain(Gk_Domain::BoundedBelow, 1.0, -7.0, 1e-10)));
  EXPECT_TRUE(kOpen.isSame(Gk_Domain()));
}

// Whole periods are added or removed until the value lies in the domain: 7 becomes about 0.717 and
// -1 about 5.283. Both ends belong to the period, so kTwoPi stays where it is and does not wrap to
// zero.
TEST(Gk_DomainTest, PrincipalParam) {
  const Gk_Domain period(0.0, kTwoPi, 1e-10);
  EXPECT_DOUBLE_EQ(period.principalParam(7.0), 7.0 - kTwoPi);
  EXPECT_DOUBLE_EQ(period.principalParam(-1.0), kTwoPi - 1.0);
  EXPECT_EQ(period.principalParam(1.0), 1.0);
  EXPECT_EQ(period.principalParam(kTwoPi), kTwoPi);
  EXPECT_DOUBLE_EQ(period.principalParam(3 * kTwoPi + 1.0), 1.0);
  // Just below low, within FuzzReal: raised to low.
  EXPECT_EQ(period.principalParam(-5e-11), 0.0);
  EXPECT_EQ(Gk_Domain(kBelowOnly).principalParam(-7.0), -7.0);

  // Parameters far away come back within the period too.
  const Gk_Domain unit(2.0, 3.0, 1e-10);
  // At 1e17 neighbouring doubles are 16 apart, far more than the period of 1, so the fraction is
  // meaningless and only the range can be checked.
  for (double x : {1e9 + 0.25, -1e9 + 0.25, 1e17, -3e250}) {
    const double reduced = unit.principalParam(x);
    EXPECT_GE(reduced, 2.0) << x;
    EXPECT_LE(reduced, 3.0) << x;
  }
  // Near 1e9 doubles are about 1.2e-7 apart, hence the tolerance of 1e-6 around 2 + 0.25.
  EXPECT_NEAR(unit.principalParam(1e9 + 0.25), 2.25, 1e-6);
  EXPECT_NEAR(unit.principalParam(-1e9 + 0.25), 2.25, 1e-6);
}

TEST(Gk_DomainTest, PrincipalParamWithoutAPeriodReturnsTheParameter) {
  // A domain of zero length has no period to reduce by, so the parameter comes back unchanged. The
  // same goes for an infinite length below.
  const Gk_Domain point(1.0, 1.0, 1e-10);
  EXPECT_EQ(point.principalParam(5.0), 5.0);
  const double inf = std::numeric_limits<double>::infinity();
  const Gk_Domain period(0.0, kTwoPi, 1e-10);
  EXPECT_EQ(period.principalParam(inf), inf);
  EXPECT_TRUE(std::isnan(period.principalParam(std::nan(""))));
  EXPECT_EQ(Gk_Domain(0.0, inf, 1e-10).principalParam(-5.0), -5.0);
}

// Values outside are clamped to the nearer end, and values within the tolerance of an end snap
// onto it: 1e-10 becomes 0, while 2e-10 is left as it is.
TEST(Gk_DomainTest, Stick) {
  struct Case {
    double x, expected;
  };
  const Case cases[] = {
      {-3.0, 0.0}, {1e-10, 0.0}, {2e-10, 2e-10}, {5.0, 5.0}, {10.0 - 5e-11, 10.0}, {11.0, 10.0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kTen.stick(c.x), c.expected) << c.x;
}

TEST(Gk_DomainTest, ExtendFromEmpty) {
  Gk_Domain d;
  // The first value sets both ends and makes the open domain finite. The stored zeros do not
  // count, or low would stay at 0.
  EXPECT_TRUE(d.extend(5.0));
  EXPECT_TRUE(d.isFinite());
  EXPECT_EQ(d.low(), 5.0);
  EXPECT_EQ(d.high(), 5.0);
  // The result tells whether the domain changed. A value within the tolerance of an end does not
  // move it, so high stays exactly 5.
  EXPECT_FALSE(d.extend(5.0 + 1e-11));
  EXPECT_EQ(d.high(), 5.0);
  EXPECT_TRUE(d.extend(7.0));
  EXPECT_EQ(d.low(), 5.0);
  EXPECT_EQ(d.high(), 7.0);
  EXPECT_TRUE(d.extend(-1.0));
  EXPECT_EQ(d.low(), -1.0);
  EXPECT_FALSE(d.extend(3.0));

  // An open end never moves; the bounded one does.
  Gk_Domain below = kBelowOnly;
  EXPECT_FALSE(below.extend(100.0));
  EXPECT_TRUE(below.extend(0.0));
  EXPECT_EQ(below.low(), 0.0);
  EXPECT_EQ(below.high(), 2.0);
}

TEST(Gk_DomainTest, ExtendByDomainExpandAndIntersection) {
  Gk_Domain d(0.0, 1.0, 1e-10);
  EXPECT_TRUE(d.extend(Gk_Domain(-2.0, 0.5, 1e-10)));
  EXPECT_EQ(d.low(), -2.0);
  EXPECT_EQ(d.high(), 1.0);
  EXPECT_FALSE(d.extend(Gk_Domain(-1.0, 0.5, 1e-10)));
  // Only the bounded ends of the other domain count.
  EXPECT_FALSE(d.extend(Gk_Domain(Gk_Domain::BoundedBelow, 0.0, 50.0, 1e-10)));
  EXPECT_TRUE(d.extend(Gk_Domain(Gk_Domain::BoundedAbove, -50.0, 3.0, 1e-10)));
  EXPECT_EQ(d.low(), -2.0);
  EXPECT_EQ(d.high(), 3.0);

  Gk_Domain grown(0.0, 1.0, 1e-10);
  // Each bounded end moves outward by the full amount, so the length grows from 1 to 2.
  EXPECT_TRUE(grown.expand(0.5));
  EXPECT_EQ(grown.low(), -0.5);
  EXPECT_EQ(grown.high(), 1.5);
  Gk_Domain half = kAboveOnly;
  EXPECT_TRUE(half.expand(1.0));
  // The low end is open and keeps its stored value; only the high end moves.
  EXPECT_EQ(half.low(), 1.0);
  EXPECT_EQ(half.high(), 3.0);

  // The larger low and the smaller high remain. The tolerance is the default one, not the 0.5 of
  // the operand.
  const Gk_Domain overlap = kTen.intersection(Gk_Domain(5.0, 20.0, 0.5));
  EXPECT_EQ(overlap.low(), 5.0);
  EXPECT_EQ(overlap.high(), 10.0);
  EXPECT_EQ(overlap.tol(), Gk_Def::FuzzKnot);
  EXPECT_TRUE(overlap.isFinite());
  const Gk_Domain inner = kTen.intersection(Gk_Domain(2.0, 3.0, 1e-10));
  EXPECT_EQ(inner.low(), 2.0);
  EXPECT_EQ(inner.high(), 3.0);
}

TEST(Gk_DomainTest, NegationExchangesTheEnds) {
  // The bound moves along with its value: a lower limit of 1 becomes an upper limit of -1, and the
  // open end changes sides. The tolerance is kept.
  const Gk_Domain negated = -Gk_Domain(Gk_Domain::BoundedBelow, 1.0, 2.0, 0.25);
  EXPECT_EQ(negated.low(), -2.0);
  EXPECT_EQ(negated.high(), -1.0);
  EXPECT_EQ(negated.tol(), 0.25);
  EXPECT_TRUE(!lowBounded(negated) && highBounded(negated));
  EXPECT_TRUE((-kTen).isSame(Gk_Domain(-10.0, 0.0, 1e-10)));
}

TEST(Gk_DomainTest, MapToAndApply) {
  const Gk_Domain unit(0.0, 1.0, 1e-10);
  const Gk_Domain target(10.0, 30.0, 1e-10);
  const Gk_LinMap map = unit.mapTo(target);
  // The map takes x to 20 * x + 10, the slope being (30 - 10) / (1 - 0). Applying it scales the
  // tolerance by the same factor.
  EXPECT_EQ(map.slope(), 20.0);
  EXPECT_EQ(map.abscissa(), 10.0);
  Gk_Domain mapped = unit;
  mapped.apply(map);
  EXPECT_EQ(mapped.low(), 10.0);
  EXPECT_EQ(mapped.high(), 30.0);
  EXPECT_DOUBLE_EQ(mapped.tol(), 20 * 1e-10);

  Gk_Domain flipped(1.0, 2.0, 1e-10);
  // A negative slope reverses the order, so the ends are exchanged to keep low below high, and the
  // tolerance is scaled by the size of the slope without its sign.
  flipped.apply(Gk_LinMap(-1.0, 0.0));
  EXPECT_EQ(flipped.low(), -2.0);
  EXPECT_EQ(flipped.high(), -1.0);
  EXPECT_EQ(flipped.tol(), 1e-10);

  Gk_Domain half = kBelowOnly;
  // The limit of 1 maps to -2 * 1 + 1 = -1 and becomes the upper end, because the open side is now
  // below.
  half.apply(Gk_LinMap(-2.0, 1.0));
  EXPECT_TRUE(!lowBounded(half) && highBounded(half));
  EXPECT_EQ(half.high(), -1.0);
  EXPECT_DOUBLE_EQ(half.tol(), 2e-10);
}

TEST(Gk_DomainTest, Dump) {
  VEXOStringOutputStream stream;
  {
    VEXOStreamFormatter formatter(&stream);
    // The raised margin does not show in the expected text, so dump adds no indentation of its own
    // and can be used in the middle of a line.
    formatter.margin->incr();
    kTen.dump(formatter);
  }
  EXPECT_EQ(std::string(stream.contents()), "Domain( 0.0, 10.0)");
}

} // namespace
