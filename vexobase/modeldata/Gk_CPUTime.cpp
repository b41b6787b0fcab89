#include <vexobase/modeldata/Gk_CPUTime.h>

#include <vexobase/core/VEXOClock.h>

void Gk_CPUTime::now() { ticks_ = VEXOClock::GetTicks(); }

// The count wraps as a 32-bit processor clock would.
Gk_CPUTime& Gk_CPUTime::operator+=(const Gk_CPUTime& other) {
  ticks_ =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks_) + static_cast<std::uint32_t>(other.ticks_));
  return *this;
}

Gk_CPUTime& Gk_CPUTime::operator-=(const Gk_CPUTime& other) {
  ticks_ =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks_) - static_cast<std::uint32_t>(other.ticks_));
  return *this;
}
