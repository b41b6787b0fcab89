/*
 * Wraps malloc and free so that process-wide counters follow the bytes callers ask for, headers
 * excluded. Allocation stores the size ahead of the address it returns, and freeing steps back to
 * read it, so a block from one must go to the other. A failed allocation changes no counter.
 */
#include <vexobase/concurrency/VEXOMemoryBound.h>

#include <cstdlib>
#include <cstring>

std::atomic<std::uint32_t> VEXOHeapAllocCounter{0};
// Frees never lower this total, so it wraps modulo 2^32.
std::atomic<std::uint32_t> VEXOHeapSizeAllocated{0};
std::atomic<std::uint32_t> VEXOHeapDeallocCounter{0};
std::atomic<std::uint32_t> VEXOHeapSizeDeallocated{0};
std::atomic<std::uint32_t> VEXOHeapSizeCurrent{0};
std::atomic<std::uint32_t> VEXOHeapSizeMax{0};

namespace {

constexpr std::size_t kHeaderSize = sizeof(std::uint32_t);

// A failed exchange reloads `seen`, so the loop ends once this value or one at least as high is
// stored.
void raiseMaximum(std::uint32_t current) {
  std::uint32_t seen = VEXOHeapSizeMax.load(std::memory_order_relaxed);
  while (seen < current && !VEXOHeapSizeMax.compare_exchange_weak(seen, current, std::memory_order_relaxed)) {
  }
}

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
  VEXOHeapAllocCounter.fetch_add(1, std::memory_order_relaxed);
  VEXOHeapSizeAllocated.fetch_add(size32, std::memory_order_relaxed);
  // fetch_add returns the old value: 40 bytes on top of 100 offers 140 as the maximum.
  raiseMaximum(VEXOHeapSizeCurrent.fetch_add(size32, std::memory_order_relaxed) + size32);
  return static_cast<char*>(block) + kHeaderSize;
}

void VEXOMemoryBoundFree(void* block) {
  if (block == nullptr)
    return;
  char* start = static_cast<char*>(block) - kHeaderSize;
  std::uint32_t size32;
  std::memcpy(&size32, start, kHeaderSize);
  VEXOHeapDeallocCounter.fetch_add(1, std::memory_order_relaxed);
  VEXOHeapSizeDeallocated.fetch_add(size32, std::memory_order_relaxed);
  VEXOHeapSizeCurrent.fetch_sub(size32, std::memory_order_relaxed);
  std::free(start);
}
