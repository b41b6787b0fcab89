/*
 * Pins the constants of Gk_Def and the small numeric and string helpers of Gk_Func, mostly through
 * tables of inputs and expected results. The tolerances are writable statics shared by the whole
 * process, and at least one helper reads them when it is called. A test that changes one therefore
 * has to put it back before the next test runs.
 */
#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/Gk_Func.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Gk_DefTest, InitialValues) {
  EXPECT_EQ(Gk_Def::VEXOPI, 3.141592653589793);
  EXPECT_EQ(Gk_Def::VEXOPIBYTWO, 1.570796326794897);
  // The literal is kept as written, slightly above the double nearest pi/2.
  EXPECT_GT(Gk_Def::VEXOPIBYTWO, std::acos(0.0));
  EXPECT_EQ(Gk_Def::FuzzReal, 1e-10);
  EXPECT_EQ(Gk_Def::FuzzPos, 1e-6);
  EXPECT_EQ(Gk_Def::FuzzKnot, 1e-10);
  EXPECT_EQ(Gk_Def::FuzzSnap, 0.001);
  EXPECT_EQ(Gk_Def::errorLevel, 1);
}

TEST(Gk_DefTest, StaticsAreWritableAndObjectsCarryNothing) {
  const double saved = Gk_Def::FuzzReal;
  Gk_Def::FuzzReal = 1e-3;
  // With the tolerance at 1e-3, 0.9995 counts as 1 and comes back unchanged; the formula would
  // give 1.999 / 2.0005, about 0.99925. The check is non-fatal, so the restore below is reached
  // even when it fails.
  EXPECT_TRUE(Gk_Func::projectConvexRatio(0.9995, 2.0, 3.0) == 0.9995);
  Gk_Def::FuzzReal = saved;
  Gk_Def a;
  Gk_Def b = a;
  b = a;
  Gk_Func f;
  Gk_Func g = f;
  g = f;
  (void)g;
}

TEST(Gk_FuncTest, IntegerHelpers) {
  EXPECT_EQ(Gk_Func::abs(-7), 7);
  EXPECT_EQ(Gk_Func::abs(7), 7);
  EXPECT_EQ(Gk_Func::abs(-2.5), 2.5);
  EXPECT_EQ(Gk_Func::sqr(-3.0), 9.0);
  // Negative odd numbers are included because -1 % 2 is -1 in C++, which a comparison with 1 would
  // miss.
  struct {
    int n;
    bool even;
  } parity[] = {{0, true}, {1, false}, {-1, false}, {-4, true}, {7, false}};
  for (const auto& c : parity) {
    EXPECT_EQ(Gk_Func::isEven(c.n), c.even) << c.n;
    EXPECT_EQ(Gk_Func::isOdd(c.n), !c.even) << c.n;
  }
  // False only for a nonzero first and a zero second argument; any nonzero value counts as true.
  EXPECT_TRUE(Gk_Func::implies(0, 0));
  EXPECT_TRUE(Gk_Func::implies(0, 5));
  EXPECT_TRUE(Gk_Func::implies(3, -1));
  EXPECT_FALSE(Gk_Func::implies(3, 0));
  // Rounds up to a multiple of 8: 9 becomes 16, while 8 stays as it is.
  struct {
    int n, aligned;
  } align[] = {{0, 0}, {1, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 24}};
  for (const auto& c : align)
    EXPECT_EQ(Gk_Func::dalign(c.n), c.aligned) << c.n;
  // Contrary to the name, the result is 1 when a lies strictly between b and c: 2 in 1..3 gives 1.
  // A value on the bound, outside it, or with the bounds swapped gives 0.
  struct {
    int a, b, c, out;
  } range[] = {{2, 1, 3, 1}, {1, 1, 3, 0}, {2, 3, 1, 0}, {0, 5, 9, 0}};
  for (const auto& c : range)
    EXPECT_EQ(Gk_Func::notInRange(c.a, c.b, c.c), c.out) << c.a << ' ' << c.b << ' ' << c.c;
}

TEST(Gk_FuncTest, SignOfZeroIsNegative) {
  EXPECT_EQ(Gk_Func::sign(0.0), -1);
  EXPECT_EQ(Gk_Func::sign(-0.0), -1);
  // No tolerance is applied: the tiniest positive value is already positive.
  EXPECT_EQ(Gk_Func::sign(1e-300), 1);
  EXPECT_EQ(Gk_Func::sign(-2.0), -1);
}

TEST(Gk_FuncTest, ToleranceComparisonsAreInclusive) {
  const double fuzz = Gk_Def::FuzzReal;
  EXPECT_TRUE(Gk_Func::equal(0.0, 1e-10, fuzz));
  EXPECT_TRUE(Gk_Func::equal(1e-10, 0.0, fuzz));
  EXPECT_FALSE(Gk_Func::equal(0.0, 2e-10, fuzz));
  // These values are exact in binary, so the difference equals the tolerance without rounding and
  // really tests the boundary.
  EXPECT_TRUE(Gk_Func::equal(1.0f, 1.5f, 0.5f));
  EXPECT_FALSE(Gk_Func::equal(1.0f, 1.5f, 0.25f));
  EXPECT_TRUE(Gk_Func::lesseq(1.5, 1.0, 0.5));
  EXPECT_FALSE(Gk_Func::lesseq(1.75, 1.0, 0.5));
  EXPECT_TRUE(Gk_Func::lesseq(-5.0, 1.0, 0.0));
}

TEST(Gk_FuncTest, AngleConversions) {
  EXPECT_DOUBLE_EQ(Gk_Func::degree(Gk_Def::VEXOPI), 180.0);
  EXPECT_DOUBLE_EQ(Gk_Func::radian(90.0), Gk_Def::VEXOPI / 2.0);
  EXPECT_DOUBLE_EQ(Gk_Func::degree(Gk_Func::radian(37.5)), 37.5);
}

TEST(Gk_FuncTest, Atan2InZeroToTwoPi) {
  const double pi = Gk_Def::VEXOPI;
  // Negative results are moved up by a full turn, so -pi/2 becomes 3*pi/2. Angles within the
  // tolerance of zero snap to 0; otherwise -1e-12 would end up just below 2*pi.
  struct {
    double y, x, angle;
  } cases[] = {
      {0.0, 1.0, 0.0},   {1.0, 0.0, pi / 2}, {0.0, -1.0, pi},          {-1.0, 0.0, 3 * pi / 2},
      {1e-12, 1.0, 0.0}, {-1e-12, 1.0, 0.0}, {-1.0, -1.0, 5 * pi / 4}, {1.0, 1.0, pi / 4},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Gk_Func::atan2(c.y, c.x), c.angle, 1e-15) << c.y << ' ' << c.x;
  EXPECT_EQ(Gk_Func::atan2(1e-12, 1.0), 0.0);
}

TEST(Gk_FuncTest, BinomialCoefficients) {
  // More chosen than available gives 0, as in {3, 5}.
  struct {
    int n, k;
    double c;
  } cases[] = {
      {5, 2, 10.0}, {6, 0, 1.0}, {3, 5, 0.0}, {6, 6, 1.0}, {10, 7, 120.0}, {30, 15, 155117520.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(Gk_Func::binCoeff(c.n, c.k), c.c) << c.n << ' ' << c.k;
}

TEST(Gk_FuncTest, ProjectConvexRatio) {
  EXPECT_EQ(Gk_Func::projectConvexRatio(0.0, 2.0, 3.0), 0.0);
  EXPECT_EQ(Gk_Func::projectConvexRatio(1.0, 2.0, 3.0), 1.0);
  // Below FuzzReal the ratio is returned as it came; the formula would give about 3.3e-11.
  EXPECT_EQ(Gk_Func::projectConvexRatio(5e-11, 2.0, 3.0), 5e-11);
  // 0.5*2 / (3 - 1*0.5)
  EXPECT_DOUBLE_EQ(Gk_Func::projectConvexRatio(0.5, 2.0, 3.0), 0.4);
  // Equal weights leave the ratio unchanged.
  EXPECT_DOUBLE_EQ(Gk_Func::projectConvexRatio(0.3, 4.0, 4.0), 0.3);
}

TEST(Gk_FuncTest, RoundKeepsIntegerPartAndSnapsFraction) {
  // The fraction goes to the nearest multiple of the step and is added to the integer part. For
  // 2.9 and 0.25, 0.9 / 0.25 is 3.6, rounded to 4, so the result is 2 + 1.0 = 3.0.
  struct {
    double x, step, out;
  } cases[] = {
      {2.37, 0.25, 2.25}, {-0.6, 0.5, -0.5}, {2.9, 0.25, 3.0}, {1.0, 0.1, 1.0}, {-2.2, 1.0, -2.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(Gk_Func::round(c.x, c.step), c.out) << c.x << ' ' << c.step;
}

TEST(Gk_FuncTest, CompareUpToDelimiter) {
  // Reaching the delimiter in either string ends the comparison as a match of what came before, so
  // "ab.x" matches "abc". The end of a string is no delimiter: "ab" does not match "abc". A null
  // on either side, or on both, is no match.
  struct {
    const char* a;
    const char* b;
    bool match;
  } cases[] = {
      {"ab.x", "abc", true}, {"ab", "abc", false},  {"abc", "abc", true},      {"abc", "ab.z", true},
      {"abd", "abc", false}, {"", "", true},        {".", "xyz", true},        {"", "a", false},
      {nullptr, "a", false}, {"a", nullptr, false}, {nullptr, nullptr, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Gk_Func::compare(c.a, c.b, '.'), c.match)
        << (c.a ? c.a : "(null)") << " vs " << (c.b ? c.b : "(null)");
}

} // namespace
