#ifndef VEXOBASE_CORE_VEXOATOMICCOUNTER_H
#define VEXOBASE_CORE_VEXOATOMICCOUNTER_H

#include <atomic>
#include <cstdint>

#include <vexobase/core/VEXOExport.h>

// A signed 64-bit count that carries every reference count of the library.
//
// Increments and decrements are sequentially consistent read-modify-writes
// that return the new count, so the owner that sees 0 from AtomicDecrement
// is the one, on whichever thread, that destroys the shared object.
// GetCount and assignment are plain reads (relaxed: they order nothing) and
// are meant for single-threaded use or diagnostics.
//
// The constructor is constexpr so that process-wide counters are ready
// before any static initialiser of the host runs.
class VEXOBASE_API VEXOAtomicCounter {
public:
  constexpr VEXOAtomicCounter(std::int64_t value = 0) noexcept : count_(value) {}
  VEXOAtomicCounter(const VEXOAtomicCounter& other) noexcept : count_(other.GetCount()) {}
  VEXOAtomicCounter& operator=(const VEXOAtomicCounter& other) noexcept {
    count_.store(other.GetCount(), std::memory_order_relaxed);
    return *this;
  }
  ~VEXOAtomicCounter() = default;

  std::int64_t AtomicIncrement() noexcept { return count_.fetch_add(1) + 1; }
  std::int64_t AtomicDecrement() noexcept { return count_.fetch_sub(1) - 1; }
  std::int64_t GetCount() const noexcept { return count_.load(std::memory_order_relaxed); }

private:
  std::atomic<std::int64_t> count_;
};

#endif
