/*
 * Wraps malloc and free with a count of live blocks and a switch that makes allocations fail on
 * request. kema_allocate uses up a requested failure before it touches the heap, and counts only
 * blocks it really got; operator delete[] frees and uncounts them. Relaxed atomics suffice, as no
 * other data is published through these variables.
 */
#include <vexobase/kernel/kema_memory.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<std::int64_t> liveBlocks{0};
std::atomic<bool> systemStarted{false};
std::atomic<int> failuresRequested{0};

// Takes one requested failure, if any is left.
bool takeFailure() {
  int left = failuresRequested.load(std::memory_order_relaxed);
  // A failed exchange reloads left, so two threads cannot both take the last failure.
  while (left > 0 && !failuresRequested.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
  }
  return left > 0;
}

} // namespace

void initialize_mmgr_system() { systemStarted.store(true, std::memory_order_relaxed); }

void terminate_mmgr_system() { systemStarted.store(false, std::memory_order_relaxed); }

bool is_mmgr_system_initialized() { return systemStarted.load(std::memory_order_relaxed); }

void* kema_allocate(std::size_t size, int /*memoryType*/, int /*callKind*/, const char* /*fileName*/, int /*line*/,
                    int* /*bookkeeping*/) {
  if (takeFailure())
    return nullptr;
  // malloc(0) may return null, which would look like an exhausted heap.
  void* block = std::malloc(size != 0 ? size : 1);
  if (block != nullptr)
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void KEMA_STD_TYPE_OBJECT::operator delete[](void* block) {
  if (block == nullptr)
    return;
  std::free(block);
  liveBlocks.fetch_sub(1, std::memory_order_relaxed);
}

std::int64_t kema_live_block_count() { return liveBlocks.load(std::memory_order_relaxed); }

void kema_fail_next_allocations(int count) {
  failuresRequested.store(count > 0 ? count : 0, std::memory_order_relaxed);
}
