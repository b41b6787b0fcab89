#ifndef VEXOBASE_MATH_GK_FUNC_H
#define VEXOBASE_MATH_GK_FUNC_H

#include <vexobase/core/VEXOExport.h>

#include <cmath>

// Scalar helpers shared by the geometry classes. Every tolerance comparison
// of the library goes through equal/lesseq, and both are inclusive: a
// difference equal to the tolerance counts as equal.
class VEXOBASE_API Gk_Func {
public:
  static int abs(int x) { return x < 0 ? -x : x; }
  static double abs(double x) { return std::fabs(x); }
  static double sqr(double x) { return x * x; }
  // The sign of zero (either zero) is -1: callers use it to pick a side, and
  // zero goes to the negative one.
  static int sign(double x) { return x > 0.0 ? 1 : -1; }
  static bool isEven(int n) { return n % 2 == 0; }
  static bool isOdd(int n) { return n % 2 != 0; }
  // Logical implication a => b.
  static bool implies(int a, int b) { return a == 0 || b != 0; }
  // Rounds up to the next multiple of 8.
  static int dalign(int n);

  static double degree(double radians);
  static double radian(double degrees);

  static bool equal(double a, double b, double tol) { return abs(a - b) <= tol; }
  static bool equal(float a, float b, float tol) {
    const float d = a - b;
    return (d < 0.0f ? -d : d) <= tol;
  }
  static bool lesseq(double a, double b, double tol) { return a <= b + tol; }

  // 1 when b lies below both a and c.
  static int notInRange(int a, int b, int c);

  // The angle of (x, y) in [0, 2*pi); angles within FuzzReal of zero are 0.
  static double atan2(double y, double x);

  // C(n, k) computed in floating point; 0 when n < k.
  static double binCoeff(int n, int k);

  // Maps a ratio t of a convex combination onto the ratio seen after the
  // end weights a and b; the ends 0 and 1 stay fixed.
  static double projectConvexRatio(double t, double a, double b);

  // Keeps floor(x) and rounds the fraction to a multiple of step.
  static double round(double x, double step);

  // True when s1 and s2 agree up to the first delimiter found in either or
  // up to their common end; a null string never matches.
  static bool compare(const char* s1, const char* s2, char delimiter);
};

#endif
