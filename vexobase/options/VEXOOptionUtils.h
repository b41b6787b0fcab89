#ifndef VEXOBASE_OPTIONS_VEXOOPTIONUTILS_H
#define VEXOBASE_OPTIONS_VEXOOPTIONUTILS_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/options/VEXOOption.h>
#include <vexobase/text/VEXOString.h>

// Getters that hand out the plain value of an option, for code that treats a
// missing or unreadable switch as a programming error. A null option gives
// the fallback (false, -1, -1.0, the empty string); a value that cannot be
// read as the type throws Gk_Exception, "VEXOOption value type can not be
// converted to int" and so on.
class VEXOBASE_API VEXOOptionUtils {
public:
  static bool GetBoolValue(const VEXOOption* option);
  static int GetIntValue(const VEXOOption* option);
  static double GetDoubleValue(const VEXOOption* option);
  static VEXOString GetStringValue(const VEXOOption* option);
};

#endif
