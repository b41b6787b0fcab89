/*
 * Wraps malloc and free so that successful calls update shared counters. The size stored ahead of
 * each block lets release subtract exactly what allocation added. Both paths change the current
 * total, and allocation then offers it as the new peak.
 */
#include <vexobase/core/VEXOMemoryBound.h>

#include <cstdlib>
#include <cstring>

// Constant-initialised: usable from any static initialiser.
VEXOHeapCounter VEXOHeapAllocCounter;
VEXOHeapCounter VEXOHeapSizeAllocated;
VEXOHeapCounter VEXOHeapDeallocCounter;
VEXOHeapCounter VEXOHeapSizeDeallocated;
VEXOHeapCounter VEXOHeapSizeCurrent;
VEXOHeapCounter VEXOHeapSizeMax;

void VEXOHeapCounter::RaiseTo(std::uint32_t n) {
  std::uint32_t seen = Get();
  // A failed exchange reloads seen, so the loop ends once another thread has stored n or more.
  while (seen < n && !value_.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
  }
}

namespace {

constexpr std::size_t kHeaderSize = sizeof(std::uint32_t);

} // namespace

void* VEXOMemoryBoundAllocate(std::size_t size) {
  // The header keeps 32 bits of size: a larger block could not be accounted.
  if (size > UINT32_MAX)
    return nullptr;
  void* block = std::malloc(size + kHeaderSize);
  if (block == nullptr)
    return nullptr;
  const std::uint32_t size32 = static_cast<std::uint32_t>(size);
  std::memcpy(block, &size32, kHeaderSize);
  VEXOHeapAllocCounter.Add(1);
  VEXOHeapSizeAllocated.Add(size32);
  // Uses the total Add returns, not a later read that a concurrent free may have lowered: 100 plus
  // 50 offers 150.
  VEXOHeapSizeMax.RaiseTo(VEXOHeapSizeCurrent.Add(size32));
  return static_cast<char*>(block) + kHeaderSize;
}

void VEXOMemoryBoundFree(void* block) {
  if (block == nullptr)
    return;
  // Steps back to the address malloc returned, the one free needs.
  char* start = static_cast<char*>(block) - kHeaderSize;
  std::uint32_t size32;
  std::memcpy(&size32, start, kHeaderSize);
  VEXOHeapDeallocCounter.Add(1);
  VEXOHeapSizeDeallocated.Add(size32);
  VEXOHeapSizeCurrent.Subtract(size32);
  std::free(start);
}
