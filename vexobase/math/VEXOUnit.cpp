/*
 * Converts between length units, their factors in metres, their names and Gk_Unit objects, and
 * holds the process-wide unit state of a translation. Lookups go through two tables indexed by the
 * unit value, with a range check ahead of the indexing. The state has two layers: four plain
 * settings, and a sending and a receiving slot that the system-unit functions use. The settings
 * reach the slots only when set_internal_unit(bool) copies them, so it has to be called again
 * after a setting changes.
 */
#include <vexobase/math/VEXOUnit.h>

#include <vexobase/math/Gk_Unit.h>
#include <vexobase/text/VEXOString.h>

VEXOUnit UserApplicationUnit = VEXOUnitModelUnit;
VEXOUnit UserWriteUnit = VEXOUnitModelUnit;
// Unknown is in range, so a reading set-up made before this is set stores it in the sending slot
// instead of being refused.
VEXOUnit FileReadUnit = VEXOUnitUnknown;
VEXOUnit UnitWhenUnspecifiedInFile = VEXOUnitUnknown;

namespace {

// Must match the enumeration and both tables. If it grows while a table does not, the missing
// entries become a zero factor or a null name.
constexpr int kUnitCount = 14;
constexpr double kFoot = 12 * 0.0254;

// Indexed by unit; 0 marks the units without a factor.
constexpr double kMetresPerUnit[kUnitCount] = {
    0.0, 0.0, 1e-9, 1e-6, 0.001, 0.01, 0.1, 1.0, 0.0254, kFoot, 5280 * kFoot, 1000.0, 2.54e-5, 2.54e-8,
};

constexpr const char* kUnitNames[kUnitCount] = {
    "UNKNOWN", "MODELUNIT", "NANOMETER", "MICROMETER", "MILLIMETER", "CENTIMETER", "DECIMETER",
    "METER",   "INCH",      "FOOT",      "MILE",       "KM",         "MILLIINCH",  "MICROINCH",
};

// The unsigned cast turns negative values into huge ones, so one comparison rejects both ends of
// the range.
bool isKnown(VEXOUnit unit) { return static_cast<std::uint32_t>(unit) < kUnitCount; }

// One system-unit slot: empty, a value of its own, or a caller's variable.
// The own value lives in the slot, so replacing it releases nothing.
struct SystemUnitSlot {
  VEXOUnit ownValue;
  // Null while empty, otherwise the address of ownValue or of the caller's variable. A copied slot
  // would still point into the original.
  const VEXOUnit* unit;

  VEXOResult set(VEXOUnit value) {
    if (!isKnown(value))
      return VEXO_RESULT_ERROR_ENCOUNTERED;
    ownValue = value;
    unit = &ownValue;
    return VEXO_RESULT_SUCCESS;
  }
  VEXOResult set(const VEXOUnit* variable) {
    // The range is checked only here; a value the caller writes to the variable later is returned
    // by get as it stands.
    if (variable == nullptr || !isKnown(*variable))
      return VEXO_RESULT_ERROR_ENCOUNTERED;
    unit = variable;
    return VEXO_RESULT_SUCCESS;
  }
  VEXOUnit get(VEXOUnit whenEmpty) const { return unit != nullptr ? *unit : whenEmpty; }
};

SystemUnitSlot sendingSlot{VEXOUnitUnknown, nullptr};
SystemUnitSlot receivingSlot{VEXOUnitUnknown, nullptr};

} // namespace

VEXOResult GetUnitScaleFactor(VEXOUnit unit, double& metresPerUnit) {
  // A failed lookup still overwrites the output, with 0.
  metresPerUnit = isKnown(unit) ? kMetresPerUnit[unit] : 0.0;
  return metresPerUnit != 0.0 ? VEXO_RESULT_SUCCESS : VEXO_RESULT_ERROR_ENCOUNTERED;
}

VEXOResult GetUnitName(VEXOUnit unit, VEXOString& name) {
  if (!isKnown(unit))
    return VEXO_RESULT_ERROR_ENCOUNTERED;
  name = VEXOString(kUnitNames[unit]);
  return kMetresPerUnit[unit] != 0.0 ? VEXO_RESULT_SUCCESS : VEXO_RESULT_ERROR_ENCOUNTERED;
}

VEXOResult GetVEXOUnit(double metresPerUnit, VEXOUnit& unit) {
  // Tested in this order; the tolerances are strict.
  static constexpr struct {
    // Absolute distances in metres. The small units need the tighter 1e-10: with 1e-5, a factor of
    // 1e-6 would already match the nanometre entry.
    double factor, tolerance;
    VEXOUnit unit;
  } candidates[] = {
      {1e-9, 1e-10, VEXOUnitNanometer},  {1e-6, 1e-10, VEXOUnitMicrometer},   {0.001, 1e-10, VEXOUnitMillimeter},
      {0.01, 1e-10, VEXOUnitCentimeter}, {1.0, 1e-5, VEXOUnitMeter},          {0.1, 1e-5, VEXOUnitDecimeter},
      {1000.0, 1e-5, VEXOUnitKilometer}, {2.54e-8, 1e-10, VEXOUnitMicroInch}, {2.54e-5, 1e-10, VEXOUnitMilliInch},
      {0.0254, 1e-5, VEXOUnitInch},      {kFoot, 1e-5, VEXOUnitFoot},         {5280 * kFoot, 1e-5, VEXOUnitMile},
  };
  for (const auto& c : candidates) {
    const double difference = metresPerUnit - c.factor;
    if ((difference < 0.0 ? -difference : difference) < c.tolerance) {
      unit = c.unit;
      return VEXO_RESULT_SUCCESS;
    }
  }
  // Reached only when no candidate matched: 0.5 gives unknown with success, while 0 or -1 fails
  // and leaves unit alone.
  if (metresPerUnit <= 0.0)
    return VEXO_RESULT_ERROR_ENCOUNTERED;
  unit = VEXOUnitUnknown;
  return VEXO_RESULT_SUCCESS;
}

// Gk_Unit is given millimetres per unit, hence the factor of 1000: an inch goes in as 0.0254 *
// 1000 = 25.4.
VEXOResult GetGkUnitFromVEXOUnit(const VEXOUnit& unit, Gk_Unit& gkUnit) {
  VEXOResult result = VEXO_RESULT_SUCCESS;
  double metresPerUnit = 0.0;
  VEXOString name;
  result &= GetUnitScaleFactor(unit, metresPerUnit);
  result &= GetUnitName(unit, name);
  // The names are plain ASCII already: the narrow text of the table is what
  // the US-ASCII conversion of the name gives.
  if (result == VEXO_RESULT_SUCCESS)
    gkUnit = Gk_Unit(kUnitNames[unit], metresPerUnit * 1000.0);
  return result;
}

VEXOResult GetVEXOUnitFromGkUnit(const Gk_Unit& gkUnit, VEXOUnit& unit) {
  // Set first so that a factor GetVEXOUnit refuses leaves unknown here, not the caller's old
  // value.
  unit = VEXOUnitUnknown;
  return GetVEXOUnit(gkUnit.getValue() / 1000.0, unit);
}

VEXOResult set_sending_system_unit(VEXOUnit unit) { return sendingSlot.set(unit); }
VEXOResult set_sending_system_unit(const VEXOUnit* unit) { return sendingSlot.set(unit); }
VEXOResult set_receiving_system_unit(VEXOUnit unit) { return receivingSlot.set(unit); }
VEXOResult set_receiving_system_unit(const VEXOUnit* unit) { return receivingSlot.set(unit); }

VEXOResult get_sending_system_unit(VEXOUnit& unit) {
  unit = sendingSlot.get(VEXOUnitUnknown);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult get_receiving_system_unit(VEXOUnit& unit) {
  unit = receivingSlot.get(VEXOUnitModelUnit);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult set_internal_unit(VEXOUnit sending, VEXOUnit receiving) {
  // An invalid unit is skipped on purpose: the other one is still set.
  (void)sendingSlot.set(sending);
  (void)receivingSlot.set(receiving);
  return VEXO_RESULT_SUCCESS;
}

// Passes the current values, so the slots do not follow later changes to the settings. A setting
// outside the enumeration leaves its slot as it was.
VEXOResult set_internal_unit(bool writing) {
  if (writing)
    return set_internal_unit(VEXOUnitValue::GetApplicationUnit(), VEXOUnitValue::GetWriteUnit());
  return set_internal_unit(VEXOUnitValue::GetReadUnit(), VEXOUnitValue::GetApplicationUnit());
}

VEXOUnit VEXOUnitValue::GetApplicationUnit() { return UserApplicationUnit; }
void VEXOUnitValue::SetApplicationUnit(VEXOUnit unit) { UserApplicationUnit = unit; }
VEXOUnit VEXOUnitValue::GetWriteUnit() { return UserWriteUnit; }
void VEXOUnitValue::SetWriteUnit(VEXOUnit unit) { UserWriteUnit = unit; }
VEXOUnit VEXOUnitValue::GetReadUnit() { return FileReadUnit; }
void VEXOUnitValue::SetReadUnit(VEXOUnit unit) { FileReadUnit = unit; }
VEXOUnit VEXOUnitValue::GetUnitWhenUnspecified() { return UnitWhenUnspecifiedInFile; }
void VEXOUnitValue::SetUnitWhenUnspecified(VEXOUnit unit) { UnitWhenUnspecifiedInFile = unit; }

void VEXOUnitValue::GetUnitAsString(VEXOUnit unit, VEXOString& text) {
  if (!isKnown(unit))
    return;
  // The spaced form is the one GetUnitFromString accepts, so each text written here reads back as
  // the same unit.
  text = VEXOString(unit == VEXOUnitModelUnit ? "MODEL UNIT" : kUnitNames[unit]);
}

VEXOResult VEXOUnitValue::GetUnitFromString(VEXOUnit& unit, const VEXOString& text) {
  // In this order; the first spelling that equals the whole text wins.
  static constexpr struct {
    const char* spelling;
    VEXOUnit unit;
  } spellings[] = {
      {"UNKNOWN", VEXOUnitUnknown},
      {"NANOMETER", VEXOUnitNanometer},
      {"nm", VEXOUnitNanometer},
      {"MODEL UNIT", VEXOUnitModelUnit},
      {"model", VEXOUnitModelUnit},
      {"MICROMETER", VEXOUnitMicrometer},
      {"micr", VEXOUnitMicrometer},
      {"MILLIMETER", VEXOUnitMillimeter},
      {"mm", VEXOUnitMillimeter},
      {"CENTIMETER", VEXOUnitCentimeter},
      {"cm", VEXOUnitCentimeter},
      {"DECIMETER", VEXOUnitDecimeter},
      {"deci", VEXOUnitDecimeter},
      {"METER", VEXOUnitMeter},
      {"m", VEXOUnitMeter},
      {"INCH", VEXOUnitInch},
      {"in", VEXOUnitInch},
      {"FOOT", VEXOUnitFoot},
      {"ft", VEXOUnitFoot},
      {"MILE", VEXOUnitMile},
      {"KM", VEXOUnitKilometer},
      {"kilometer", VEXOUnitKilometer},
      {"MILLIINCH", VEXOUnitMilliInch},
      {"MICROINCH", VEXOUnitMicroInch},
  };
  for (const auto& s : spellings) {
    // Whole-text comparison keeps "m" from matching "mm"; since case is ignored, "MM" also reads
    // as millimetre.
    if (text.compareToIgnoreCase(VEXOString(s.spelling)) == 0) {
      unit = s.unit;
      return VEXO_RESULT_SUCCESS;
    }
  }
  return VEXO_RESULT_FAILURE;
}
