#include <vexobase/kernel/safe_base.h>

#include <atomic>
#include <deque>

namespace {

std::atomic<std::size_t> nextSlot{0};

// A deque, so that growing for a newer variable leaves the cells handed out
// for older ones where they are.
thread_local std::deque<void*> threadCells;

} // namespace

safe_base::safe_base() : slot_(nextSlot.fetch_add(1, std::memory_order_relaxed)) {}

void** safe_base::address() {
  if (threadCells.size() <= slot_)
    threadCells.resize(slot_ + 1, nullptr);
  return &threadCells[slot_];
}
