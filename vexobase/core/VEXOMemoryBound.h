#ifndef VEXOBASE_CORE_VEXOMEMORYBOUND_H
#define VEXOBASE_CORE_VEXOMEMORYBOUND_H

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

// One statistics counter: a 32-bit unsigned number, updated with relaxed
// atomic operations so that concurrent callers never race. It reads, copies
// and assigns as a plain number (`auto before = VEXOHeapSizeCurrent;` takes
// a snapshot); a reader sees the counters as independent, approximate
// values.
class VEXOBASE_API VEXOHeapCounter {
public:
  constexpr VEXOHeapCounter(std::uint32_t value = 0) : value_(value) {}
  VEXOHeapCounter(const VEXOHeapCounter& other) : value_(other.Get()) {}
  VEXOHeapCounter& operator=(const VEXOHeapCounter& other) {
    Set(other.Get());
    return *this;
  }
  VEXOHeapCounter& operator=(std::uint32_t value) {
    Set(value);
    return *this;
  }

  operator std::uint32_t() const { return Get(); }
  std::uint32_t Get() const { return value_.load(std::memory_order_relaxed); }
  void Set(std::uint32_t value) { value_.store(value, std::memory_order_relaxed); }

  // Return the new value.
  std::uint32_t Add(std::uint32_t n) { return value_.fetch_add(n, std::memory_order_relaxed) + n; }
  std::uint32_t Subtract(std::uint32_t n) { return value_.fetch_sub(n, std::memory_order_relaxed) - n; }
  // Raises the value to n when it is smaller.
  void RaiseTo(std::uint32_t n);

private:
  std::atomic<std::uint32_t> value_;
};

// The statistics, 0 at load.
extern VEXOBASE_API VEXOHeapCounter VEXOHeapAllocCounter;
extern VEXOBASE_API VEXOHeapCounter VEXOHeapSizeAllocated;
extern VEXOBASE_API VEXOHeapCounter VEXOHeapDeallocCounter;
extern VEXOBASE_API VEXOHeapCounter VEXOHeapSizeDeallocated;
extern VEXOBASE_API VEXOHeapCounter VEXOHeapSizeCurrent;
extern VEXOBASE_API VEXOHeapCounter VEXOHeapSizeMax;

#endif
