#ifndef VEXOBASE_CONCURRENCY_VEXONEWHANDLER_H
#define VEXOBASE_CONCURRENCY_VEXONEWHANDLER_H

// The memory layer lives in core/, below every folder that allocates; this
// path of its concurrency-and-memory subsystem stays valid for callers.
#include <vexobase/core/VEXONewHandler.h>

#endif
