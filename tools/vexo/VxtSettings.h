#ifndef VEXO_TOOL_VXTSETTINGS_H
#define VEXO_TOOL_VXTSETTINGS_H

// The settings of the VXT translator, taken from the option set the host
// hands it. The translator's options are named "VXT.Read.<switch>": a
// stored "*.Read.<switch>" serves every translator, a bare "<switch>" every
// translator and direction.
//
//   TargetUnit           the unit the model is translated into; the file's
//                        own unit when not given
//   UnitWhenUnspecified  the unit of a file that states none (MILLIMETER)
//   RotationAxis         "x, y, z" (0, 0, 1)
//   RotationAngle        degrees about the axis, right-handed (0)
//   Scale                a uniform scale after the rotation (1)
//   Translation          "x, y, z" in the target unit, after the scale (0, 0, 0)
//   FailOnBadRecord      a record that cannot be translated fails the run
//                        with "Error Encountered" instead of leaving a
//                        partial success (false)
//
// Each value may be overridden by the environment variable "VEXO" followed
// by the name of the option that answers, as for every option.

#include <vexobase/core/VEXOResult.h>
#include <vexobase/math/VEXOMorph.h>
#include <vexobase/math/VEXOUnit.h>
#include <vexobase/timing/VEXOEndTaskEvent.h>

class VEXOOptions;

struct VxtSettings {
  // VEXOUnitUnknown: the file's own unit.
  VEXOUnit targetUnit = VEXOUnitUnknown;
  VEXOUnit unitWhenUnspecified = VEXOUnitMillimeter;
  // p -> Scale . (Rotation . p) + Translation.
  VEXOMorph3D morph;
  bool failOnBadRecord = false;
};

// Reads the settings; an option that is missing keeps its default. A value
// that cannot be read is reported as an error event and gives
// VEXO_RESULT_INVALID_ARGUMENT, after every other option was read.
VEXOResult ReadVxtSettings(const VEXOOptions& options, VxtSettings& settings);

// The end of the options phase ("Options"): the result block, then every
// option of the set as "name = value", in the set's order, and the
// separator. The set is not owned and must outlive the event and its
// clones.
class VxtOptionsEvent : public VEXOEndOptionsTaskEvent {
public:
  VxtOptionsEvent(VEXOResult& result, VEXOOptions* options);
  void GetFormattedDescription(VEXOOutputStream* stream) override;
  VEXCEvent* Clone() const override;

protected:
  VxtOptionsEvent(const VxtOptionsEvent& other) = default;

private:
  VEXOOptions* options_;
};

#endif
