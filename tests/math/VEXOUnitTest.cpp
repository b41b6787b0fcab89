/*
 * Checks the length-unit functions: enumerators against scale factors, names, text and Gk_Unit
 * objects, then the process-wide unit settings and the sending and receiving system-unit slots.
 * The conversions run from tables, and output arguments start at values that reveal whether a call
 * wrote to them, since on failure some functions reset the output and others leave it. The
 * settings tests run in a fixture that puts the four settings back afterwards. The slots are
 * walked by a single test whose steps build on each other, so their order must be kept.
 */
#include <vexobase/math/Gk_Unit.h>
#include <vexobase/math/VEXOUnit.h>
#include <vexobase/text/VEXOString.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Lets the tests pass numbers with no enumerator, such as 14 or 99, to functions that take the
// enum.
VEXOUnit unitFromInt(int value) { return static_cast<VEXOUnit>(value); }

// The system-unit slots and the settings are process-wide: every test that
// touches them starts from and returns to the state at load.
class VEXOUnitSettings : public testing::Test {
protected:
  void SetUp() override { save(); }
  void TearDown() override { restore(); }

private:
  // Takes the four settings only; restore() writes the same four back after each test.
  void save() {
    application_ = VEXOUnitValue::GetApplicationUnit();
    write_ = VEXOUnitValue::GetWriteUnit();
    read_ = VEXOUnitValue::GetReadUnit();
    unspecified_ = VEXOUnitValue::GetUnitWhenUnspecified();
  }
  void restore() {
    VEXOUnitValue::SetApplicationUnit(application_);
    VEXOUnitValue::SetWriteUnit(write_);
    VEXOUnitValue::SetReadUnit(read_);
    VEXOUnitValue::SetUnitWhenUnspecified(unspecified_);
  }
  VEXOUnit application_ = VEXOUnitUnknown, write_ = VEXOUnitUnknown, read_ = VEXOUnitUnknown,
           unspecified_ = VEXOUnitUnknown;
};

TEST(VEXOUnitTest, EnumeratorValues) {
  // The tables and loops below use plain numbers for the units, so size and numbering are pinned
  // first.
  EXPECT_EQ(sizeof(VEXOUnit), 4u);
  EXPECT_EQ(VEXOUnitUnknown, 0);
  EXPECT_EQ(VEXOUnitModelUnit, 1);
  EXPECT_EQ(VEXOUnitMillimeter, 4);
  EXPECT_EQ(VEXOUnitKilometer, 11);
  EXPECT_EQ(VEXOUnitMicroInch, 13);
}

TEST(VEXOUnitTest, ScaleFactorsAndNames) {
  // Factors are in metres: 0.001 for the millimetre, 1.0 for the metre. Units 0 and 1 have names
  // but no factor, hence ok is false. Only unit 1 has a display text that differs from its name.
  struct {
    int unit;
    double factor;
    const char* name;
    const char* display;
    bool ok;
  } cases[] = {
      {0, 0.0, "UNKNOWN", "UNKNOWN", false},
      {1, 0.0, "MODELUNIT", "MODEL UNIT", false},
      {2, 1e-9, "NANOMETER", "NANOMETER", true},
      {3, 1e-6, "MICROMETER", "MICROMETER", true},
      {4, 0.001, "MILLIMETER", "MILLIMETER", true},
      {5, 0.01, "CENTIMETER", "CENTIMETER", true},
      {6, 0.1, "DECIMETER", "DECIMETER", true},
      {7, 1.0, "METER", "METER", true},
      {8, 0.0254, "INCH", "INCH", true},
      {9, 0.30479999999999996, "FOOT", "FOOT", true},
      {10, 1609.3439999999998, "MILE", "MILE", true},
      {11, 1000.0, "KM", "KM", true},
      {12, 2.54e-5, "MILLIINCH", "MILLIINCH", true},
      {13, 2.54e-8, "MICROINCH", "MICROINCH", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    // Starting at -1 shows that a failing call writes 0.0 to the factor and does not merely leave
    // it.
    double factor = -1.0;
    const VEXOResult scale = GetUnitScaleFactor(unitFromInt(c.unit), factor);
    EXPECT_EQ(factor, c.factor);
    EXPECT_EQ(scale == VEXO_RESULT_SUCCESS, c.ok);
    if (!c.ok) {
      EXPECT_TRUE(scale == VEXO_RESULT_ERROR_ENCOUNTERED);
    }
    VEXOString name;
    const VEXOResult named = GetUnitName(unitFromInt(c.unit), name);
    // The name is filled in for units 0 and 1 too, although the call reports an error for them.
    EXPECT_EQ(name.compareTo(VEXOString(c.name)), 0);
    EXPECT_TRUE(named == (c.ok ? VEXO_RESULT_SUCCESS : VEXO_RESULT_ERROR_ENCOUNTERED));
    VEXOString display;
    VEXOUnitValue::GetUnitAsString(unitFromInt(c.unit), display);
    EXPECT_EQ(display.compareTo(VEXOString(c.display)), 0);
  }
  // The imperial factors are the products in double arithmetic.
  EXPECT_EQ(0.30479999999999996, 12 * 0.0254);
  // The table is compared exactly, so it needs these rounded products; a typed 0.3048 would not
  // equal 12 * 0.0254.
  EXPECT_EQ(1609.3439999999998, 5280 * (12 * 0.0254));
}

TEST(VEXOUnitTest, OutOfRangeUnitsFail) {
  for (int value : {14, 99, -1}) {
    SCOPED_TRACE(value);
    double factor = 5.0;
    EXPECT_TRUE(GetUnitScaleFactor(unitFromInt(value), factor) == VEXO_RESULT_ERROR_ENCOUNTERED);
    // On failure the factor is cleared but the name string is left alone, so a caller reusing a
    // string must check the result.
    EXPECT_EQ(factor, 0.0);
    VEXOString name("kept");
    EXPECT_TRUE(GetUnitName(unitFromInt(value), name) == VEXO_RESULT_ERROR_ENCOUNTERED);
    EXPECT_EQ(name.compareTo(VEXOString("kept")), 0);
    VEXOUnitValue::GetUnitAsString(unitFromInt(value), name);
    EXPECT_EQ(name.compareTo(VEXOString("kept")), 0);
  }
}

TEST(VEXOUnitTest, UnitFromText) {
  // Case does not matter, so "M" is the metre and "Mm" the millimetre. Some shortened forms such
  // as "MICR" and "deci" are accepted next to the full words.
  struct {
    const char* text;
    int unit;
  } accepted[] = {
      {"Mm", 4},         {"MILLIMETER", 4}, {"millimeter", 4}, {"M", 7},          {"Model", 1},
      {"model unit", 1}, {"unknown", 0},    {"NM", 2},         {"nanometer", 2},  {"MICR", 3},
      {"micrometer", 3}, {"cm", 5},         {"Centimeter", 5}, {"deci", 6},       {"decimeter", 6},
      {"meter", 7},      {"IN", 8},         {"inch", 8},       {"Ft", 9},         {"foot", 9},
      {"mile", 10},      {"km", 11},        {"Kilometer", 11}, {"milliinch", 12}, {"MicroInch", 13},
  };
  for (const auto& c : accepted) {
    VEXOUnit unit = unitFromInt(99);
    EXPECT_TRUE(VEXOUnitValue::GetUnitFromString(unit, VEXOString(c.text)) == VEXO_RESULT_SUCCESS) << c.text;
    EXPECT_EQ(unit, c.unit) << c.text;
  }
  // The whole text has to match: a trailing blank or a plural is refused. "MODELUNIT", the name
  // GetUnitName() gives for unit 1, is refused too, while its display text is accepted. The result
  // here is VEXO_RESULT_FAILURE, not the error code of the other conversions, and the unit stays
  // untouched.
  for (const char* text : {"MODELUNIT", "mm ", "millimetre", "", "kilometre", "mi", "meters"}) {
    VEXOUnit unit = VEXOUnitInch;
    EXPECT_TRUE(VEXOUnitValue::GetUnitFromString(unit, VEXOString(text)) == VEXO_RESULT_FAILURE) << text;
    EXPECT_EQ(unit, VEXOUnitInch) << text;
  }
}

TEST(VEXOUnitTest, UnitFromFactor) {
  // Small deviations are allowed: 0.304795 is 5e-6 short of a foot and still gives 9, whereas
  // 0.0011 is 1e-4 off a millimetre and gives 0. A positive factor that fits no unit is a success
  // with the unknown unit, so callers must look at the unit as well as the result.
  struct {
    double factor;
    int unit;
  } cases[] = {
      {0.00100000001, 4}, {0.0011, 0},   {0.304795, 9},  {1e-9, 2},         {1e-6, 3},
      {0.01, 5},          {1.000009, 7}, {0.1, 6},       {1000.0, 11},      {2.54e-8, 13},
      {2.54e-5, 12},      {0.0254, 8},   {1609.344, 10}, {1609.344009, 10}, {123.0, 0},
  };
  for (const auto& c : cases) {
    VEXOUnit unit = unitFromInt(99);
    EXPECT_TRUE(GetVEXOUnit(c.factor, unit) == VEXO_RESULT_SUCCESS) << c.factor;
    EXPECT_EQ(unit, c.unit) << c.factor;
  }
  // Zero and negative factors are errors, and the unit keeps its previous value.
  for (double factor : {0.0, -1.0, -0.001}) {
    VEXOUnit unit = VEXOUnitInch;
    EXPECT_TRUE(GetVEXOUnit(factor, unit) == VEXO_RESULT_ERROR_ENCOUNTERED) << factor;
    EXPECT_EQ(unit, VEXOUnitInch);
  }
}

TEST(VEXOUnitTest, FactorsRoundTrip) {
  // Units 0 and 1 have no factor to convert back from, so the loop starts at 2.
  for (int value = 2; value <= 13; ++value) {
    double factor = 0.0;
    ASSERT_TRUE(GetUnitScaleFactor(unitFromInt(value), factor) == VEXO_RESULT_SUCCESS);
    VEXOUnit unit = VEXOUnitUnknown;
    EXPECT_TRUE(GetVEXOUnit(factor, unit) == VEXO_RESULT_SUCCESS);
    EXPECT_EQ(unit, value);

    VEXOString name;
    GetUnitName(unitFromInt(value), name);
    // The assignment inside the call clears the result of the previous check, so the comparison
    // below cannot pass on a leftover value.
    EXPECT_TRUE(VEXOUnitValue::GetUnitFromString(unit = VEXOUnitUnknown, name) == VEXO_RESULT_SUCCESS);
    EXPECT_EQ(unit, value);

    Gk_Unit gk;
    EXPECT_TRUE(GetGkUnitFromVEXOUnit(unitFromInt(value), gk) == VEXO_RESULT_SUCCESS);
    // Gk_Unit counts in millimetres, so the metre's 1.0 becomes 1000.0.
    EXPECT_EQ(gk.getValue(), factor * 1000.0);
    EXPECT_TRUE(GetVEXOUnitFromGkUnit(gk, unit) == VEXO_RESULT_SUCCESS);
    EXPECT_EQ(unit, value);
  }
}

TEST(VEXOUnitTest, GkUnitConversions) {
  Gk_Unit gk;
  EXPECT_TRUE(GetGkUnitFromVEXOUnit(VEXOUnitMillimeter, gk) == VEXO_RESULT_SUCCESS);
  EXPECT_EQ(gk.getValue(), 1.0);
  EXPECT_STREQ(static_cast<const char*>(gk.getName()), "MILLIMETER");

  // No factor: failure, the unit object is left as it was.
  Gk_Unit kept("kept", 3.0);
  EXPECT_TRUE(GetGkUnitFromVEXOUnit(VEXOUnitModelUnit, kept) == VEXO_RESULT_ERROR_ENCOUNTERED);
  EXPECT_STREQ(static_cast<const char*>(kept.getName()), "kept");
  EXPECT_EQ(kept.getValue(), 3.0);
  EXPECT_TRUE(GetGkUnitFromVEXOUnit(unitFromInt(20), kept) == VEXO_RESULT_ERROR_ENCOUNTERED);

  VEXOUnit unit = VEXOUnitMeter;
  EXPECT_TRUE(GetVEXOUnitFromGkUnit(Gk_Unit::inch, unit) == VEXO_RESULT_SUCCESS);
  EXPECT_EQ(unit, VEXOUnitInch);
  // The yard has no enumerator here; as with a factor that fits nothing, that is a success with
  // the unknown unit.
  EXPECT_TRUE(GetVEXOUnitFromGkUnit(Gk_Unit::yard, unit) == VEXO_RESULT_SUCCESS);
  EXPECT_EQ(unit, VEXOUnitUnknown);
  // A non-positive value fails, and the unit has been reset to unknown.
  unit = VEXOUnitMeter;
  // GetVEXOUnit() leaves the unit alone for such a value, whereas this call has already cleared
  // it, so the old unit is lost on failure.
  EXPECT_TRUE(GetVEXOUnitFromGkUnit(Gk_Unit(), unit) == VEXO_RESULT_ERROR_ENCOUNTERED);
  EXPECT_EQ(unit, VEXOUnitUnknown);
}

TEST_F(VEXOUnitSettings, GettersAndSettersStoreAnything) {
  EXPECT_EQ(UserApplicationUnit, VEXOUnitValue::GetApplicationUnit());
  VEXOUnitValue::SetApplicationUnit(VEXOUnitFoot);
  EXPECT_EQ(UserApplicationUnit, VEXOUnitFoot);
  // The settings are not range-checked: 77 is stored and read back, whereas the system-unit
  // setters below refuse 14.
  VEXOUnitValue::SetWriteUnit(unitFromInt(77));
  EXPECT_EQ(VEXOUnitValue::GetWriteUnit(), 77);
  EXPECT_EQ(UserWriteUnit, 77);
  VEXOUnitValue::SetReadUnit(VEXOUnitInch);
  EXPECT_EQ(FileReadUnit, VEXOUnitInch);
  VEXOUnitValue::SetUnitWhenUnspecified(VEXOUnitMeter);
  EXPECT_EQ(UnitWhenUnspecifiedInFile, VEXOUnitMeter);
  EXPECT_EQ(VEXOUnitValue::GetUnitWhenUnspecified(), VEXOUnitMeter);
}

// The slots cannot be emptied again, so this one test walks them from the
// state at load through every form in order.
TEST_F(VEXOUnitSettings, SystemUnitSlots) {
  VEXOUnit unit = unitFromInt(99);
  // A slot that was never set is not an error: sending reads as unknown and receiving as the model
  // unit, both with success.
  EXPECT_TRUE(get_sending_system_unit(unit) == VEXO_RESULT_SUCCESS);
  EXPECT_EQ(unit, VEXOUnitUnknown);
  EXPECT_TRUE(get_receiving_system_unit(unit) == VEXO_RESULT_SUCCESS);
  EXPECT_EQ(unit, VEXOUnitModelUnit);

  EXPECT_TRUE(set_sending_system_unit(VEXOUnitMillimeter) == VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(set_sending_system_unit(unitFromInt(14)) == VEXO_RESULT_ERROR_ENCOUNTERED);
  EXPECT_TRUE(set_sending_system_unit(unitFromInt(-1)) == VEXO_RESULT_ERROR_ENCOUNTERED);
  // Both refused values left the slot at the millimetre set before them.
  get_sending_system_unit(unit);
  EXPECT_EQ(unit, VEXOUnitMillimeter);

  // A caller's variable is read each time.
  static VEXOUnit variable = VEXOUnitMillimeter;
  EXPECT_TRUE(set_sending_system_unit(&variable) == VEXO_RESULT_SUCCESS);
  // The slot holds the variable's address, so the variable must live as long as the slot points to
  // it, which is why it is static.
  variable = VEXOUnitInch;
  get_sending_system_unit(unit);
  EXPECT_EQ(unit, VEXOUnitInch);
  const VEXOUnit invalid = unitFromInt(50);
  // The pointer form checks the value behind the pointer at the time of the call and refuses null.
  // After either refusal the slot goes on following the earlier variable.
  EXPECT_TRUE(set_sending_system_unit(&invalid) == VEXO_RESULT_ERROR_ENCOUNTERED);
  EXPECT_TRUE(set_sending_system_unit(static_cast<const VEXOUnit*>(nullptr)) == VEXO_RESULT_ERROR_ENCOUNTERED);
  get_sending_system_unit(unit);
  EXPECT_EQ(unit, VEXOUnitInch);

  static VEXOUnit receiving = VEXOUnitMeter;
  EXPECT_TRUE(set_receiving_system_unit(&receiving) == VEXO_RESULT_SUCCESS);
  get_receiving_system_unit(unit);
  EXPECT_EQ(unit, VEXOUnitMeter);
  // Setting by value ends the link to the caller's variable, so the change to it below has no
  // effect.
  EXPECT_TRUE(set_receiving_system_unit(VEXOUnitFoot) == VEXO_RESULT_SUCCESS);
  receiving = VEXOUnitMile; // no longer followed
  get_receiving_system_unit(unit);
  EXPECT_EQ(unit, VEXOUnitFoot);

  // An invalid unit is skipped, the valid one is set.
  EXPECT_TRUE(set_internal_unit(VEXOUnitMillimeter, unitFromInt(99)) == VEXO_RESULT_SUCCESS);
  get_sending_system_unit(unit);
  EXPECT_EQ(unit, VEXOUnitMillimeter);
  // The success above does not mean that both units were taken: receiving still holds the foot
  // from before.
  get_receiving_system_unit(unit);
  EXPECT_EQ(unit, VEXOUnitFoot);
  variable = VEXOUnitKilometer; // the sending slot holds its own value now
  get_sending_system_unit(unit);
  EXPECT_EQ(unit, VEXOUnitMillimeter);

  VEXOUnitValue::SetApplicationUnit(VEXOUnitCentimeter);
  VEXOUnitValue::SetWriteUnit(VEXOUnitInch);
  VEXOUnitValue::SetReadUnit(VEXOUnitMeter);
  // True makes the application unit the sending one and the write unit the receiving one,
  // centimetre and inch here.
  EXPECT_TRUE(set_internal_unit(true) == VEXO_RESULT_SUCCESS);
  get_sending_system_unit(unit);
  EXPECT_EQ(unit, VEXOUnitCentimeter);
  get_receiving_system_unit(unit);
  EXPECT_EQ(unit, VEXOUnitInch);
  // False makes the read unit the sending one and the application unit the receiving one, metre
  // and centimetre here.
  EXPECT_TRUE(set_internal_unit(false) == VEXO_RESULT_SUCCESS);
  get_sending_system_unit(unit);
  EXPECT_EQ(unit, VEXOUnitMeter);
  get_receiving_system_unit(unit);
  EXPECT_EQ(unit, VEXOUnitCentimeter);
}

} // namespace
