/*
 * Shares coordinate checks between point tests, comparing with an absolute tolerance of 1e-12
 * unless told otherwise.
 */
#ifndef VEXOBASE_TESTS_MATH_POINTEXPECTATIONS_H
#define VEXOBASE_TESTS_MATH_POINTEXPECTATIONS_H

#include <vexobase/math/VEXOPoint.h>

#include <gtest/gtest.h>

// Coordinate-wise expectations on points, read through operator[].
inline void expectPoint2(const VEXOPoint& p, double x, double y, double tol = 1e-12) {
  EXPECT_NEAR(p[0], x, tol);
  EXPECT_NEAR(p[1], y, tol);
}

// Reads p[2], so the point must have three coordinates.
inline void expectPoint(const VEXOPoint& p, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(p[0], x, tol);
  EXPECT_NEAR(p[1], y, tol);
  EXPECT_NEAR(p[2], z, tol);
}

#endif
