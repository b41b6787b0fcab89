/*
 * Checks the one-dimensional map x -> slope*x + offset: its identity and negate flags, evaluation
 * in both directions, inversion, composition and printed form. The flags are derived from the
 * coefficients and steer evaluation, so operations that change the coefficients must keep them in
 * step. Much of the coverage therefore sits at the tolerance boundary, where a nearly unit map is
 * treated as an exact one.
 */
#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/Gk_LinMap.h>
#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Gk_LinMapTest, FlagsFollowSlopeAndOffset) {
  struct Case {
    double slope, offset;
    bool identity, negate;
  };
  // Identity needs both slope near 1 and offset near 0, while negate looks only at the sign of the
  // slope: -0.5 with offset 3 is flagged too.
  const Case cases[] = {
      {1.0, 0.0, true, false},
      {1.0, 1e-10, true, false}, // the boundary is inclusive
      {1.0 + 5e-11, -5e-11, true, false},
      {1.0 + 2e-10, 0.0, false, false},
      {1.0, 2e-10, false, false},
      {-1.0, 0.0, false, true},
      {2.0, 0.0, false, false},
      {-0.5, 3.0, false, true},
  };
  for (const Case& c : cases) {
    const Gk_LinMap map(c.slope, c.offset);
    EXPECT_EQ(map.isIdentity(), c.identity) << c.slope << " " << c.offset;
    EXPECT_EQ(map.isNegate(), c.negate) << c.slope << " " << c.offset;
    EXPECT_EQ(map.slope(), c.slope);
    EXPECT_EQ(map.abscissa(), c.offset);
  }
  const Gk_LinMap identity;
  EXPECT_TRUE(identity.isIdentity());
  EXPECT_EQ(identity.slope(), 1.0);
  EXPECT_EQ(identity.abscissa(), 0.0);
}

TEST(Gk_LinMapTest, UnitMapsIgnoreTheirStoredValues) {
  // The stored coefficients would turn 3 into 3.00000000025; the identity shortcut returns exactly
  // 3, so apply and invert cancel without drift.
  const Gk_LinMap nearlyIdentity(1.0 + 5e-11, 1e-10);
  EXPECT_EQ(nearlyIdentity.apply(3.0), 3.0);
  EXPECT_EQ(nearlyIdentity.invert(3.0), 3.0);
  const Gk_LinMap negation(-1.0, 0.0);
  EXPECT_EQ(negation.apply(3.0), -3.0);
  EXPECT_EQ(negation.invert(-3.0), 3.0);

  const Gk_LinMap map(2.0, 1.0);
  EXPECT_EQ(map.apply(3.0), 7.0);
  EXPECT_EQ(map.invert(7.0), 3.0);
  // A slope this close to 0 has no usable inverse: the result is 0, not (5 - 4)/1e-11.
  EXPECT_EQ(Gk_LinMap(1e-11, 4.0).invert(5.0), 0.0);
}

TEST(Gk_LinMapTest, InverseNegateAndEquality) {
  const Gk_LinMap map(4.0, 2.0);
  // Solving y = 4x + 2 for x gives slope 1/4 and offset -2/4.
  const Gk_LinMap inverse = map.inverse();
  EXPECT_EQ(inverse.slope(), 0.25);
  EXPECT_EQ(inverse.abscissa(), -0.5);
  EXPECT_EQ(inverse.apply(map.apply(1.5)), 1.5);

  Gk_LinMap negated(2.0, 1.0);
  // Both coefficients change sign, so the result is -(2x + 1), which is -3 at 1.
  negated.negate();
  EXPECT_EQ(negated.slope(), -2.0);
  EXPECT_EQ(negated.abscissa(), -1.0);
  EXPECT_TRUE(negated.isNegate());
  EXPECT_EQ(negated.apply(1.0), -3.0);

  // The unit flag stays as it was: the negated identity returns -x.
  Gk_LinMap flipped;
  flipped.negate();
  EXPECT_TRUE(flipped.isNegate());
  EXPECT_FALSE(flipped.isIdentity());
  EXPECT_EQ(flipped.apply(2.0), -2.0);
  flipped.negate();
  EXPECT_TRUE(flipped.isIdentity());

  EXPECT_TRUE(Gk_LinMap(2.0, 1.0) == Gk_LinMap(2.0 + 5e-11, 1.0 - 5e-11));
  EXPECT_FALSE(Gk_LinMap(2.0, 1.0) == Gk_LinMap(2.0 + 3e-10, 1.0));
  EXPECT_FALSE(Gk_LinMap(2.0, 1.0) == Gk_LinMap(2.0, 1.0 + 3e-10));
}

TEST(Gk_LinMapTest, Compose) {
  Gk_LinMap first(2.0, 1.0);
  // With true the argument is applied after the map: 3*(2x + 1) = 6x + 3. With false it is applied
  // first: 2*(3x) + 1 = 6x + 1, so only the offset tells the two orders apart.
  Gk_LinMap& result = first.compose(Gk_LinMap(3.0, 0.0), true);
  EXPECT_EQ(&result, &first);
  EXPECT_EQ(first.slope(), 6.0);
  EXPECT_EQ(first.abscissa(), 3.0);

  Gk_LinMap second(2.0, 1.0);
  second.compose(Gk_LinMap(3.0, 0.0), false);
  EXPECT_EQ(second.slope(), 6.0);
  EXPECT_EQ(second.abscissa(), 1.0);

  // x -> 2x + 1 after x -> x + 5 (not unit: offset 5).
  Gk_LinMap after(2.0, 1.0);
  // The inner map sends 0 to 5, and 2*5 + 1 = 11.
  after.compose(Gk_LinMap(1.0, 5.0), false);
  EXPECT_EQ(after.apply(0.0), 11.0);

  Gk_LinMap unchanged(2.0, 1.0);
  unchanged.compose(Gk_LinMap(), true);
  EXPECT_EQ(unchanged.slope(), 2.0);
  EXPECT_EQ(unchanged.abscissa(), 1.0);

  // Composing into a unit map recomputes the flags.
  Gk_LinMap halves(0.5, 0.0);
  halves.compose(Gk_LinMap(2.0, 0.0), true);
  EXPECT_TRUE(halves.isIdentity());
  Gk_LinMap flips(0.5, 0.0);
  flips.compose(Gk_LinMap(-2.0, 0.0), true);
  EXPECT_TRUE(flips.isNegate());
  EXPECT_EQ(flips.apply(4.0), -4.0);
}

TEST(Gk_LinMapTest, DumpWritesOneLine) {
  VEXOStringOutputStream stream;
  {
    // The inner block ends the formatter's life before the stream's contents are read.
    VEXOStreamFormatter formatter(&stream);
    formatter.margin->incr();
    formatter << Gk_LinMap(2.0, -0.5);
  }
  EXPECT_EQ(std::string(stream.contents()), "    #Map: 2.0( x) + -0.5\n");
}

} // namespace
