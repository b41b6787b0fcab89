#ifndef VEXOBASE_CONCURRENCY_VEXOMEMORYMANAGER_H
#define VEXOBASE_CONCURRENCY_VEXOMEMORYMANAGER_H

// The memory layer lives in core/, below every folder that allocates; this
// path of its concurrency-and-memory subsystem stays valid for callers.
#include <vexobase/core/VEXOMemoryManager.h>

#endif
