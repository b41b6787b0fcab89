#ifndef VEXOBASE_MATH_VEXOCAMERA_H
#define VEXOBASE_MATH_VEXOCAMERA_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

// How a camera projects the scene.
enum VEXOCameraType : std::int32_t {
  VEXO_CAMERA_UNDEFINED = 0,
  // Parallel projection: the angle plays no part, the zoom sets the extent.
  VEXO_CAMERA_ORTHOGRAPHIC = 1,
  // Central projection with the opening angle of the camera.
  VEXO_CAMERA_PERSPECTIVE = 2,
};

// A view of a model as exchange formats carry it: a position looking at a
// target, the unit viewing direction between them, an up vector (zenith),
// an opening angle in degrees and a zoom factor.
//
// The getters are virtual so that a host may serve its own view through
// this interface; the class has no virtual destructor, so such a camera is
// never deleted through a VEXOCamera pointer.
class VEXOBASE_API VEXOCamera : public VEXOAllocated {
public:
  // A perspective camera at (1, 1, 1) looking at the origin, with the
  // direction (-1, -1, -1) as it stands (not normalised), the zenith
  // (0, 0, 1), an angle of 45 and a zoom of 1.
  VEXOCamera();
  // Each pointer is to three floats. The direction is the unit vector from
  // position to target; a target at the position gives the zero direction,
  // as no direction is defined.
  VEXOCamera(VEXOCameraType type, const float* position, const float* target, const float* zenith, float angle,
             float zoom);
  VEXOCamera(const VEXOCamera&) = default;
  VEXOCamera& operator=(const VEXOCamera&) = default;

  virtual VEXOCameraType GetType() const;
  // Each writes three floats.
  virtual void GetPosition(float* xyz) const;
  virtual void GetTarget(float* xyz) const;
  virtual void GetDirection(float* xyz) const;
  virtual void GetZenith(float* xyz) const;
  virtual float GetAngle() const;
  virtual float GetZoom() const;

protected:
  VEXOCameraType type_;
  float position_[3];
  float target_[3];
  float direction_[3];
  float zenith_[3];
  float angle_;
  float zoom_;
};

#endif
