#ifndef VEXOBASE_CORE_VEXOEXCEPTION_H
#define VEXOBASE_CORE_VEXOEXCEPTION_H

#include <vexobase/core/VEXOExport.h>

// Thrown when a requested abort is taken at a cancellation point. It carries
// nothing: the host that asked for the abort already knows why.
class VEXOBASE_API VEXOAbortException {};

// Thrown when memory cannot be obtained: by the library allocation path, by
// the dynamic arrays and by the process new handler. Empty on purpose, so
// that throwing it needs no memory of its own.
class VEXOBASE_API VEXOAllocException {};

#endif
