// vexo units VALUE FROM TO: a length from one unit into another.

#include "ToolSupport.h"

#include <vexobase/math/VEXOUnit.h>
#include <vexobase/text/VEXOString.h>

#include <cmath>

namespace {

const char kUnitsHelp[] = "usage: vexo units VALUE FROM TO\n"
                          "\n"
                          "Converts the length VALUE from the unit FROM into the unit TO and prints\n"
                          "\"VALUE FROM = RESULT TO\" with the units' names, for example\n"
                          "\"1 INCH = 25.4 MILLIMETER\". VALUE is a decimal number (1.5, -2, 3e-4).\n"
                          "\n"
                          "units, in any case (the name, or its short form):\n"
                          "  NANOMETER nm     MICROMETER micr    MILLIMETER mm    CENTIMETER cm\n"
                          "  DECIMETER deci   METER m            KM kilometer\n"
                          "  MICROINCH        MILLIINCH          INCH in          FOOT ft          MILE\n"
                          "The names UNKNOWN and \"MODEL UNIT\" (model) are units without a length.\n"
                          "\n"
                          "exit status:\n"
                          "  0       converted\n"
                          "  64      usage error: not three arguments, a VALUE that is not a number, a\n"
                          "          unit name that is not known or a unit without a length\n";

// The unit of a command-line name, or what is wrong with the name.
std::string unitOf(const char* name, VEXOUnit& unit, double& metresPerUnit) {
  const std::string quoted = std::string("'") + name + "'";
  if (VEXOUnitValue::GetUnitFromString(unit, VEXOString(std::string_view(name))).IsFailure())
    return quoted + " is not a unit";
  // A name can be known and still have no scale, so this second lookup has a message of its own.
  // On success both outputs are set.
  if (GetUnitScaleFactor(unit, metresPerUnit).IsFailure())
    return quoted + " is a unit without a length";
  return {};
}

std::string nameOf(VEXOUnit unit) {
  // The printed name comes from the unit and not from the argument, so "in" shows as INCH.
  VEXOString name;
  VEXOUnitValue::GetUnitAsString(unit, name);
  return name.toUTF8();
}

int runUnits(int count, char** arguments) {
  if (count != 3)
    return usageError("units", "expected VALUE FROM TO, got " + std::to_string(count) + " arguments");
  double value = 0.0;
  // A number can be well formed and still too large for a double; the finite check keeps an
  // infinity out of the conversion.
  if (!parseNumber(arguments[0], value) || !std::isfinite(value))
    return usageError("units", std::string("'") + arguments[0] + "' is not a number");
  VEXOUnit from = VEXOUnitUnknown, to = VEXOUnitUnknown;
  double fromMetres = 0.0, toMetres = 0.0;
  // Both names are looked up before the loop starts, in argument order, so when both are wrong
  // only the problem of FROM is reported.
  for (const std::string& problem : {unitOf(arguments[1], from, fromMetres), unitOf(arguments[2], to, toMetres)}) {
    if (!problem.empty())
      return usageError("units", problem);
  }
  // The value goes through metres: 1 INCH is 1 * 0.0254 / 0.001 = 25.4 MILLIMETER. Fifteen
  // significant digits are as many as a double keeps for any decimal in its normal range, so
  // rounding noise in the last places mostly stays hidden. The strings from nameOf live until
  // printf has returned.
  std::printf("%.15g %s = %.15g %s\n", value, nameOf(from).c_str(), value * fromMetres / toMetres,
              nameOf(to).c_str());
  return 0;
}

} // namespace

const Command kUnitsCommand = {"units", kUnitsHelp, runUnits};
