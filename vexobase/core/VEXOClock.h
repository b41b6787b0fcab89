#ifndef VEXOBASE_CORE_VEXOCLOCK_H
#define VEXOBASE_CORE_VEXOCLOCK_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>

// The library clock: elapsed milliseconds of the monotonic clock since the
// library was loaded, the tick that event stamps, the timing logger and the
// multi-threaded bus all read, so their figures can be compared. It stands
// for the processor clock of 1000 ticks per second those figures are written
// in; C clock() is no substitute on Linux, where it counts CPU microseconds.
class VEXOBASE_API VEXOClock {
public:
  VEXOClock() = delete;

  static constexpr std::int32_t TicksPerSecond = 1000;

  // Milliseconds since load as a 32-bit count; it wraps after 24.8 days the
  // way a 32-bit processor clock would.
  static std::int32_t GetTicks();

  // The calendar time in seconds since the epoch.
  static std::int64_t GetCalendarTime();
};

#endif
