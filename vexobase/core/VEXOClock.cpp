#include <vexobase/core/VEXOClock.h>

#include <ctime>

namespace {

std::int64_t monotonicMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Built on first use so that a caller's static initialiser, run before this
// file's, still reads a sound clock.
std::int64_t loadTime() {
  static const std::int64_t origin = monotonicMilliseconds();
  return origin;
}

// Fixes the origin while the library loads when nobody read the clock earlier.
[[maybe_unused]] const std::int64_t originAtLoad = loadTime();

} // namespace

std::int32_t VEXOClock::GetTicks() {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(monotonicMilliseconds() - loadTime()));
}

std::int64_t VEXOClock::GetCalendarTime() { return static_cast<std::int64_t>(std::time(nullptr)); }
