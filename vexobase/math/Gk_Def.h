#ifndef VEXOBASE_MATH_GK_DEF_H
#define VEXOBASE_MATH_GK_DEF_H

#include <vexobase/core/VEXOExport.h>

// The process-wide tolerances every geometry class compares with. They are
// plain writable statics so that all translators of a process share one set
// of numbers; the library itself only reads them, a client may tune them.
class VEXOBASE_API Gk_Def {
public:
  static double VEXOPI;
  // Kept as the historical decimal literal, one unit in the last place above
  // the double nearest to pi/2, so that clients comparing against it agree.
  static double VEXOPIBYTWO;
  // Zero tests of lengths, determinants and scale factors.
  static double FuzzReal;
  // Position-sized comparisons: translations, point and matrix equality.
  static double FuzzPos;
  // Parameter-space comparisons of domains and boxes.
  static double FuzzKnot;
  static double FuzzSnap;
  static int errorLevel;
};

#endif
