/*
 * Checks that a camera hands back what it was built with, and that its viewing direction is worked
 * out from position and target at unit length. The default camera and a target equal to the
 * position are the exceptions, with directions (-1, -1, -1) and zero.
 */
#include <vexobase/math/VEXOCamera.h>

#include <gtest/gtest.h>

namespace {

void expectTriple(const float* v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v[0], x);
  EXPECT_FLOAT_EQ(v[1], y);
  EXPECT_FLOAT_EQ(v[2], z);
}

TEST(VEXOCameraTest, DefaultCamera) {
  const VEXOCamera camera;
  float v[3];
  // The number is pinned as well as the name, so renumbering the enumeration fails here.
  EXPECT_EQ(camera.GetType(), 2);
  EXPECT_EQ(camera.GetType(), VEXO_CAMERA_PERSPECTIVE);
  camera.GetPosition(v);
  expectTriple(v, 1, 1, 1);
  camera.GetTarget(v);
  expectTriple(v, 0, 0, 0);
  // Kept as it stands, not normalised.
  camera.GetDirection(v);
  expectTriple(v, -1, -1, -1);
  camera.GetZenith(v);
  expectTriple(v, 0, 0, 1);
  EXPECT_FLOAT_EQ(camera.GetAngle(), 45.0f);
  EXPECT_FLOAT_EQ(camera.GetZoom(), 1.0f);
}

TEST(VEXOCameraTest, DirectionIsTheUnitVectorToTheTarget) {
  const float position[3] = {0, 0, 10}, target[3] = {0, 0, 0}, zenith[3] = {0, 1, 0};
  const VEXOCamera camera(VEXO_CAMERA_ORTHOGRAPHIC, position, target, zenith, 30.0f, 2.5f);
  float v[3];
  camera.GetDirection(v);
  expectTriple(v, 0, 0, -1);
  camera.GetPosition(v);
  expectTriple(v, 0, 0, 10);
  camera.GetZenith(v);
  expectTriple(v, 0, 1, 0);
  EXPECT_EQ(camera.GetType(), VEXO_CAMERA_ORTHOGRAPHIC);
  EXPECT_FLOAT_EQ(camera.GetAngle(), 30.0f);
  EXPECT_FLOAT_EQ(camera.GetZoom(), 2.5f);

  const float from[3] = {1, 2, 3}, to[3] = {4, 6, 3};
  // The difference (3, 4, 0) has length 5, which gives (0.6, 0.8, 0).
  VEXOCamera oblique(VEXO_CAMERA_PERSPECTIVE, from, to, zenith, 45.0f, 1.0f);
  oblique.GetDirection(v);
  expectTriple(v, 0.6f, 0.8f, 0);

  // Copies carry every field.
  VEXOCamera copy;
  copy = oblique;
  copy.GetTarget(v);
  expectTriple(v, 4, 6, 3);
  VEXOCamera(copy).GetDirection(v);
  expectTriple(v, 0.6f, 0.8f, 0);
}

TEST(VEXOCameraTest, TargetAtThePositionHasNoDirection) {
  const float position[3] = {1, 2, 3}, zenith[3] = {0, 0, 1};
  const VEXOCamera camera(VEXO_CAMERA_PERSPECTIVE, position, position, zenith, 45.0f, 1.0f);
  // The nines make sure that the zeros are written by the call and not left over.
  float v[3] = {9, 9, 9};
  camera.GetDirection(v);
  expectTriple(v, 0, 0, 0);
}

} // namespace
