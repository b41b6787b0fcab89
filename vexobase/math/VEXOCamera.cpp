/*
 * Stores a view as plain values and hands them out by copy. The direction is worked out once, when
 * a camera is constructed from a position and a target, and the getters return it as stored.
 */
#include <vexobase/math/VEXOCamera.h>

#include <algorithm>
#include <cmath>

VEXOCamera::VEXOCamera()
    : type_(VEXO_CAMERA_PERSPECTIVE), position_{1.0f, 1.0f, 1.0f}, target_{0.0f, 0.0f, 0.0f},
      direction_{-1.0f, -1.0f, -1.0f}, zenith_{0.0f, 0.0f, 1.0f}, angle_(45.0f), zoom_(1.0f) {}

VEXOCamera::VEXOCamera(VEXOCameraType type, const float* position, const float* target, const float* zenith,
                       float angle, float zoom)
    : type_(type), position_{position[0], position[1], position[2]}, target_{target[0], target[1], target[2]},
      direction_{0.0f, 0.0f, 0.0f}, zenith_{zenith[0], zenith[1], zenith[2]}, angle_(angle), zoom_(zoom) {
  // Worked in double so that squaring large float coordinates does not overflow. Position (0, 0,
  // 5) and target (0, 0, 1) give d = (0, 0, -4), length 4 and direction (0, 0, -1).
  double d[3];
  for (int i = 0; i < 3; ++i)
    d[i] = static_cast<double>(target[i]) - static_cast<double>(position[i]);
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (length > 0.0)
    for (int i = 0; i < 3; ++i)
      direction_[i] = static_cast<float>(d[i] / length);
}

VEXOCameraType VEXOCamera::GetType() const { return type_; }

void VEXOCamera::GetPosition(float* xyz) const { std::copy(position_, position_ + 3, xyz); }

void VEXOCamera::GetTarget(float* xyz) const { std::copy(target_, target_ + 3, xyz); }

void VEXOCamera::GetDirection(float* xyz) const { std::copy(direction_, direction_ + 3, xyz); }

void VEXOCamera::GetZenith(float* xyz) const { std::copy(zenith_, zenith_ + 3, xyz); }

float VEXOCamera::GetAngle() const { return angle_; }

float VEXOCamera::GetZoom() const { return zoom_; }
