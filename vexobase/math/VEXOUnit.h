#ifndef VEXOBASE_MATH_VEXOUNIT_H
#define VEXOBASE_MATH_VEXOUNIT_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>

class Gk_Unit;
class VEXOString;

// The length units of the library. VEXOUnitModelUnit stands for the model's
// own unit, not a length scale: like VEXOUnitUnknown it has no factor.
enum VEXOUnit : std::int32_t {
  VEXOUnitUnknown = 0,
  VEXOUnitModelUnit = 1,
  VEXOUnitNanometer = 2,
  VEXOUnitMicrometer = 3,
  VEXOUnitMillimeter = 4,
  VEXOUnitCentimeter = 5,
  VEXOUnitDecimeter = 6,
  VEXOUnitMeter = 7,
  VEXOUnitInch = 8,
  VEXOUnitFoot = 9,
  VEXOUnitMile = 10,
  VEXOUnitKilometer = 11,
  VEXOUnitMilliInch = 12,
  VEXOUnitMicroInch = 13,
};

// The unit settings of a translation, process-wide and unsynchronised: they
// are set up before worker threads read them. Reached through VEXOUnitValue.
extern VEXOBASE_API VEXOUnit UserApplicationUnit;
extern VEXOBASE_API VEXOUnit UserWriteUnit;
extern VEXOBASE_API VEXOUnit FileReadUnit;
extern VEXOBASE_API VEXOUnit UnitWhenUnspecifiedInFile;

// Metres per unit. The foot and the mile are 12 x 0.0254 and 5280 x that
// foot in double arithmetic (one unit in the last place below the nearest
// doubles of 0.3048 and 1609.344). Units 0 and 1 and values outside the
// enumeration give 0 and VEXO_RESULT_ERROR_ENCOUNTERED.
VEXOBASE_API VEXOResult GetUnitScaleFactor(VEXOUnit unit, double& metresPerUnit);
// The upper-case name ("MILLIMETER", "KM", ...). Units 0 and 1 get their
// name and VEXO_RESULT_ERROR_ENCOUNTERED; values outside the enumeration
// leave name unchanged and fail the same way.
VEXOBASE_API VEXOResult GetUnitName(VEXOUnit unit, VEXOString& name);
// The unit whose factor lies near metresPerUnit. Another positive factor
// gives VEXOUnitUnknown with success; a factor <= 0 fails and leaves unit.
VEXOBASE_API VEXOResult GetVEXOUnit(double metresPerUnit, VEXOUnit& unit);
// The Gk_Unit of a length unit, named by GetUnitName; unchanged on failure.
VEXOBASE_API VEXOResult GetGkUnitFromVEXOUnit(const VEXOUnit& unit, Gk_Unit& gkUnit);
VEXOBASE_API VEXOResult GetVEXOUnitFromGkUnit(const Gk_Unit& gkUnit, VEXOUnit& unit);

// The sending and receiving system units. A slot holds either a value of
// its own or the address of a caller's variable, which is then read each
// time, so that later changes to it take effect; the variable must outlive
// its use. A unit above 13 (or a null address) is refused with
// VEXO_RESULT_ERROR_ENCOUNTERED and changes nothing.
VEXOBASE_API VEXOResult set_sending_system_unit(VEXOUnit unit);
VEXOBASE_API VEXOResult set_sending_system_unit(const VEXOUnit* unit);
VEXOBASE_API VEXOResult set_receiving_system_unit(VEXOUnit unit);
VEXOBASE_API VEXOResult set_receiving_system_unit(const VEXOUnit* unit);
// An empty sending slot reads VEXOUnitUnknown, an empty receiving slot
// VEXOUnitModelUnit.
VEXOBASE_API VEXOResult get_sending_system_unit(VEXOUnit& unit);
VEXOBASE_API VEXOResult get_receiving_system_unit(VEXOUnit& unit);
// Sets each of the two units that is valid and skips an invalid one; always
// succeeds.
VEXOBASE_API VEXOResult set_internal_unit(VEXOUnit sending, VEXOUnit receiving);
// Writing: application unit to write unit; reading: read unit to
// application unit.
VEXOBASE_API VEXOResult set_internal_unit(bool writing);

// Access to the process-wide unit settings and the unit texts. The setters
// store whatever they are given.
class VEXOBASE_API VEXOUnitValue {
public:
  static VEXOUnit GetApplicationUnit();
  static void SetApplicationUnit(VEXOUnit unit);
  static VEXOUnit GetWriteUnit();
  static void SetWriteUnit(VEXOUnit unit);
  static VEXOUnit GetReadUnit();
  static void SetReadUnit(VEXOUnit unit);
  static VEXOUnit GetUnitWhenUnspecified();
  static void SetUnitWhenUnspecified(VEXOUnit unit);

  // The display name: as GetUnitName, but "MODEL UNIT" for unit 1. A value
  // outside the enumeration leaves text unchanged.
  static void GetUnitAsString(VEXOUnit unit, VEXOString& text);
  // Reads a unit from its whole text, ignoring case: the display names and
  // the short forms "nm", "model", "micr", "mm", "cm", "deci", "m", "in",
  // "ft" and "kilometer". Unknown text gives VEXO_RESULT_FAILURE and leaves
  // unit unchanged. The name "MODELUNIT" is not accepted.
  static VEXOResult GetUnitFromString(VEXOUnit& unit, const VEXOString& text);
};

#endif
