/*
 * Turns the option set into a VxtSettings value in two stages. The small readers fetch an option's
 * text through textOf and convert it, leaving the caller's default alone when no option answers
 * and going through refuse when the text does not convert. ReadVxtSettings folds their results,
 * checks the values that convert but make no usable morph, and only then builds the morph. The
 * event class at the end prints the same kind of option set for the log.
 */
#include "VxtSettings.h"

#include "ToolSupport.h"

#include <vexobase/diagnostics/VEXOError.h>
#include <vexobase/options/VEXOOption.h>
#include <vexobase/options/VEXOOptions.h>
#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/text/VEXOStringTokenizer.h>
#include <vexobase/text/VEXOStringUtil.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The option that answers "VXT.Read.<name>", or null.
const VEXOOption* find(const VEXOOptions& options, const char* name) {
  // The result of the lookup is dropped, so the null set here is what tells textOf that no option
  // answered.
  VEXOOption* option = nullptr;
  (void)options.GetOption(VEXOString((std::string("VXT.Read.") + name).c_str()), option);
  return option;
}

VEXOResult refuse(const char* name, const VEXOString& text, const char* expected) {
  VEXOError::Printf("option VXT.Read.%s: '%s' is not %s", name, text.toUTF8().c_str(), expected);
  return VEXO_RESULT_INVALID_ARGUMENT;
}

// The text of the option that answers "VXT.Read.<name>", with the
// environment's override; false when there is none.
bool textOf(const VEXOOptions& options, const char* name, VEXOString& text) {
  const VEXOOption* option = find(options, name);
  return option != nullptr && option->GetValue(text, true).IsSuccess();
}

VEXOResult readUnit(const VEXOOptions& options, const char* name, VEXOUnit& unit) {
  VEXOString text;
  if (!textOf(options, name, text))
    return VEXO_RESULT_SUCCESS;
  // The scale factor itself is not used: asking for it makes a unit without one count as
  // unreadable.
  double metres = 0.0;
  VEXOUnit read = VEXOUnitUnknown;
  if (VEXOUnitValue::GetUnitFromString(read, text).IsFailure() || GetUnitScaleFactor(read, metres).IsFailure())
    return refuse(name, text, "a length unit");
  // Assigned only after both checks, so a refused text leaves the caller's unit as it was.
  unit = read;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult readNumber(const VEXOOptions& options, const char* name, double& value) {
  VEXOString text;
  if (!textOf(options, name, text))
    return VEXO_RESULT_SUCCESS;
  if (!parseNumber(VEXOStringGetTrimmedString(text).toUTF8(), value))
    return refuse(name, text, "a number");
  return VEXO_RESULT_SUCCESS;
}

// "x, y, z": three numbers separated by commas.
VEXOResult readTriple(const VEXOOptions& options, const char* name, VEXOPoint3D& point) {
  VEXOString text;
  if (!textOf(options, name, text))
    return VEXO_RESULT_SUCCESS;
  const VEXOStringTokenizer pieces(text, ',');
  double xyz[3];
  // The count is checked first and the loop stops at the first bad piece; xyz is used only when
  // all three numbers were read.
  bool ok = pieces.GetTokenCount() == 3;
  for (int i = 0; ok && i < 3; ++i) {
    VEXOString piece;
    ok = pieces.GetToken(i, piece).IsSuccess() && parseNumber(VEXOStringGetTrimmedString(piece).toUTF8(), xyz[i]);
  }
  if (!ok)
    return refuse(name, text, "three numbers \"x, y, z\"");
  point = VEXOPoint3D(xyz);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult readFlag(const VEXOOptions& options, const char* name, bool& flag) {
  VEXOString text;
  if (!textOf(options, name, text))
    return VEXO_RESULT_SUCCESS;
  if (VEXOStringToBool(VEXOStringGetTrimmedString(text), flag).IsFailure())
    return refuse(name, text, "true or false (yes, no, on, off)");
  return VEXO_RESULT_SUCCESS;
}

} // namespace

VEXOResult ReadVxtSettings(const VEXOOptions& options, VxtSettings& settings) {
  VEXOPoint3D axis(0.0, 0.0, 1.0), translation(0.0, 0.0, 0.0);
  double degrees = 0.0, scale = 1.0;
  VEXOResult result = VEXO_RESULT_SUCCESS;
  // Each reader runs whatever the one before returned, so a single run reports every unreadable
  // option.
  result &= readUnit(options, "TargetUnit", settings.targetUnit);
  result &= readUnit(options, "UnitWhenUnspecified", settings.unitWhenUnspecified);
  result &= readTriple(options, "RotationAxis", axis);
  result &= readNumber(options, "RotationAngle", degrees);
  result &= readNumber(options, "Scale", scale);
  result &= readTriple(options, "Translation", translation);
  result &= readFlag(options, "FailOnBadRecord", settings.failOnBadRecord);
  // The axis is divided by its length below, so a zero axis has to be refused first.
  if (result.IsSuccess() && axis.Length() == 0.0)
    result = refuse("RotationAxis", VEXOString("0, 0, 0"), "a direction");
  // Written as a negation so that NaN, which fails every comparison, is refused as well.
  if (result.IsSuccess() && !(scale > 0.0))
    result = refuse("Scale", VEXOStringFromDouble(scale), "a positive number");
  if (result.IsSuccess()) {
    // The axis is brought to length 1 and the angle to radians: 90 degrees becomes about 1.5708.
    // After a failure the morph stays untouched, though units and flag may already have changed.
    const VEXOMorph3D rotation(axis / axis.Length(), degrees * kPi / 180.0);
    settings.morph = VEXOMorph3D(rotation.affine(), translation, scale);
  }
  return result;
}

VxtOptionsEvent::VxtOptionsEvent(VEXOResult& result, VEXOOptions* options)
    : VEXOEndOptionsTaskEvent(result), options_(options) {}

void VxtOptionsEvent::GetFormattedDescription(VEXOOutputStream* stream) {
  VEXOStreamFormatter f(stream);
  WriteResult(f);
  if (options_ == nullptr || options_->Size() == 0)
    return;
  (void)options_->DumpOptions(f);
  f << kSeparator << f.endl;
}

VEXCEvent* VxtOptionsEvent::Clone() const { return new VxtOptionsEvent(*this); }
