/*
 * Gives the shared pi constants, comparison tolerances and error level their starting values.
 */
#include <vexobase/math/Gk_Def.h>

double Gk_Def::VEXOPI = 3.141592653589793;
double Gk_Def::VEXOPIBYTWO = 1.570796326794897;
double Gk_Def::FuzzReal = 1e-10;
double Gk_Def::FuzzPos = 1e-6;
double Gk_Def::FuzzKnot = 1e-10;
double Gk_Def::FuzzSnap = 0.001;
int Gk_Def::errorLevel = 1;
