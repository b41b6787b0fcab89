#ifndef VEXOBASE_CONCURRENCY_VEXOMEMORYBOUND_H
#define VEXOBASE_CONCURRENCY_VEXOMEMORYBOUND_H

#include <atomic>
#include <cstddef>
#include <cstdint>

#include <vexobase/core/VEXOExport.h>

// A separate malloc/free pair that accounts its heap use in process-wide
// statistics. Each block carries a 4-byte header holding the caller's size,
// so blocks are only 4-byte aligned, and sizes beyond 32 bits are refused
// (null, as for an exhausted heap).
//
// Returns null when the heap is exhausted.
VEXOBASE_API void* VEXOMemoryBoundAllocate(std::size_t size);
// Null is ignored.
VEXOBASE_API void VEXOMemoryBoundFree(void* block);

// The statistics: 32-bit unsigned counters, 0 at load, that read and assign
// as plain numbers (`std::uint32_t n = VEXOHeapSizeCurrent;`). They are
// updated with relaxed atomic operations: concurrent callers never race, but
// a reader sees the counters as independent, approximate values.
extern VEXOBASE_API std::atomic<std::uint32_t> VEXOHeapAllocCounter;
extern VEXOBASE_API std::atomic<std::uint32_t> VEXOHeapSizeAllocated;
extern VEXOBASE_API std::atomic<std::uint32_t> VEXOHeapDeallocCounter;
extern VEXOBASE_API std::atomic<std::uint32_t> VEXOHeapSizeDeallocated;
extern VEXOBASE_API std::atomic<std::uint32_t> VEXOHeapSizeCurrent;
extern VEXOBASE_API std::atomic<std::uint32_t> VEXOHeapSizeMax;

#endif
