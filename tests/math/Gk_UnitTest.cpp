/*
 * Checks units as pairs of a name and a length in millimetres, then how they compare and convert.
 */
#include <vexobase/math/Gk_Unit.h>

#include <gtest/gtest.h>

namespace {

TEST(Gk_UnitTest, DefaultAndConstants) {
  const Gk_Unit unset;
  EXPECT_EQ(unset.getValue(), -1.0);
  EXPECT_STREQ(static_cast<const char*>(unset.getName()), "unset");
  EXPECT_FALSE(unset.IsSet());
  // A positive value is not enough: the name "unset" alone makes the unit count as not set.
  EXPECT_FALSE(Gk_Unit("unset", 5.0).IsSet());
  EXPECT_FALSE(Gk_Unit("zero", 0.0).IsSet());
  EXPECT_TRUE(Gk_Unit("x", 2.0).IsSet());

  // Values are compared exactly, so 304.79999999999995 is the very double expected, not 304.8. A
  // name may differ from its constant, as "micron" does for micr.
  struct {
    const Gk_Unit* unit;
    double value;
    const char* name;
  } constants[] = {
      {&Gk_Unit::meter, 1000.0, "meter"},
      {&Gk_Unit::inch, 25.4, "inch"},
      {&Gk_Unit::cm, 10.0, "cm"},
      {&Gk_Unit::mm, 1.0, "mm"},
      {&Gk_Unit::foot, 304.79999999999995, "foot"},
      {&Gk_Unit::yard, 914.3999999999999, "yard"},
      {&Gk_Unit::mile, 1609343.9999999998, "mile"},
      {&Gk_Unit::mils, 0.0254, "mils"},
      {&Gk_Unit::micr, 0.001, "micron"},
      {&Gk_Unit::deci, 100.0, "decimeter"},
      {&Gk_Unit::km, 1000000.0, "km"},
      {&Gk_Unit::uinch, 2.5399999999999997e-05, "microinch"},
  };
  for (const auto& c : constants) {
    EXPECT_EQ(c.unit->getValue(), c.value) << c.name;
    EXPECT_STREQ(static_cast<const char*>(c.unit->getName()), c.name);
    EXPECT_TRUE(c.unit->IsSet());
  }
}

TEST(Gk_UnitTest, EqualityAndMapping) {
  EXPECT_EQ(Gk_Unit::inch.mapTo(Gk_Unit::mm), 25.4);
  EXPECT_DOUBLE_EQ(Gk_Unit::mm.mapTo(Gk_Unit::inch), 1 / 25.4);
  EXPECT_DOUBLE_EQ(Gk_Unit::foot.mapTo(Gk_Unit::inch), 12.0);
  // The ratio is own value over target value with the sign dropped: -2 over 4 gives 0.5.
  EXPECT_EQ(Gk_Unit("a", -2.0).mapTo(Gk_Unit("b", 4.0)), 0.5);
  // Equality looks at the values within a small tolerance and ignores the names.
  EXPECT_TRUE(Gk_Unit("one", 1.0) == Gk_Unit("other", 1.0 + 5e-11));
  EXPECT_FALSE(Gk_Unit("one", 1.0) == Gk_Unit("one", 1.0 + 1e-9));
  Gk_Unit copy(Gk_Unit::km);
  EXPECT_TRUE(copy == Gk_Unit::km);
  copy = Gk_Unit::cm;
  EXPECT_STREQ(static_cast<const char*>(copy.getName()), "cm");
}

} // namespace
