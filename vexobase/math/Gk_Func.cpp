/*
 * Collects small numeric helpers that keep no state of their own; the angle functions take pi, and
 * the near-zero tests their tolerance, from Gk_Def.
 */
#include <vexobase/math/Gk_Func.h>

#include <vexobase/math/Gk_Def.h>

#include <cmath>

// Rounds up to a multiple of 8: 13 becomes 20, and clearing the low three bits leaves 16.
int Gk_Func::dalign(int n) { return (n + 7) & ~7; }

double Gk_Func::degree(double radians) { return radians * 180.0 / Gk_Def::VEXOPI; }

double Gk_Func::radian(double degrees) { return Gk_Def::VEXOPI * degrees / 180.0; }

int Gk_Func::notInRange(int a, int b, int c) { return (b < a && b < c) ? 1 : 0; }

double Gk_Func::atan2(double y, double x) {
  double angle = std::atan2(y, x);
  // Snapping comes first, since a tiny negative angle would otherwise become almost a full turn.
  if (abs(angle) < Gk_Def::FuzzReal)
    angle = 0.0;
  if (angle < 0.0)
    angle += 2.0 * Gk_Def::VEXOPI;
  return angle;
}

double Gk_Func::binCoeff(int n, int k) {
  if (n < k)
    return 0.0;
  // Walking the smaller half keeps the partial products small.
  const int m = k < n - k ? k : n - k;
  // For n = 5 and k = 2 the product is 5/2 * 4/1 = 10.
  double result = 1.0;
  for (int i = 0; i < m; ++i)
    result *= static_cast<double>(n - i) / static_cast<double>(m - i);
  return result;
}

double Gk_Func::projectConvexRatio(double t, double a, double b) {
  if (equal(t, 0.0, Gk_Def::FuzzReal) || equal(t, 1.0, Gk_Def::FuzzReal))
    return t;
  return t * a / (b - (b - a) * t);
}

double Gk_Func::round(double x, double step) {
  const double whole = std::floor(x);
  // Only the fraction is rounded: 2.37 with step 0.25 gives floor(1.98) = 1 step, so 2.25.
  return std::floor((x - whole) / step + 0.5) * step + whole;
}

bool Gk_Func::compare(const char* s1, const char* s2, char delimiter) {
  if (s1 == nullptr || s2 == nullptr)
    return false;
  for (;; ++s1, ++s2) {
    if (*s1 == delimiter || *s2 == delimiter)
      return true;
    if (*s1 == '\0' || *s2 == '\0')
      return *s1 == *s2;
    if (*s1 != *s2)
      return false;
  }
}
