#ifndef VEXOBASE_FILES_VEXOPROCESSUTILS_H
#define VEXOBASE_FILES_VEXOPROCESSUTILS_H

#include <vexobase/core/VEXOExport.h>

// Questions about the running process.
class VEXOBASE_API VEXOProcessUtils {
public:
  // True when a module loaded in the process (the program or a shared
  // object) has a file name whose part before its first "." is exactly
  // `name` (case-sensitive): "libVEXOBase" for libVEXOBase.so.1. The first
  // 4096 modules are looked at, each name cut to 259 characters. False for
  // a null name.
  static bool ContainsModule(const char* name);
};

#endif
