#ifndef VEXOBASE_MODELDATA_GK_CPUTIME_H
#define VEXOBASE_MODELDATA_GK_CPUTIME_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

// A count of clock ticks, 1000 per second, for timing the phases of a
// progress report: take now() at the start, subtract it from a later now().
//
//   Gk_CPUTime start;
//   start.now();
//   ...
//   Gk_CPUTime elapsed;
//   elapsed.now();
//   elapsed -= start;   // elapsed.seconds()
//
// The ticks are those of the library clock (VEXOClock), milliseconds of
// the monotonic clock since the library was loaded.
class VEXOBASE_API Gk_CPUTime : public VEXOAllocated {
public:
  explicit Gk_CPUTime(std::int32_t ticks = 0) : ticks_(ticks) {}
  Gk_CPUTime(const Gk_CPUTime& other) = default;
  Gk_CPUTime& operator=(const Gk_CPUTime& other) = default;

  // Sets the count to the current clock value.
  void now();
  double seconds() const { return ticks_ / 1000.0; }

  Gk_CPUTime& operator+=(const Gk_CPUTime& other);
  Gk_CPUTime& operator-=(const Gk_CPUTime& other);

private:
  std::int32_t ticks_;
};

#endif
