/*
 * Turns printf-style calls into diagnostic events on the bus. A channel's print opens its argument
 * list and passes it to PrintLine with a fire function and a depth, either 0 or the channel's
 * counter; PrintLine builds the line in a local buffer, and the fire function wraps it in an
 * event. The matrix and point prints go back through the channel's own Printf, so they follow its
 * indentation or its silence. The stopwatch is separate: StartTimer hands out an allocated token,
 * which StopTimer reads and frees, and both share timerFrequency to agree on the token's unit.
 */
#include <vexobase/diagnostics/VEXOPrintChannels.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/diagnostics/VEXOAssertEvent.h>
#include <vexobase/diagnostics/VEXODebugEvent.h>
#include <vexobase/diagnostics/VEXODiagnosticEvent.h>
#include <vexobase/diagnostics/VEXOMessageEvent.h>
#include <vexobase/diagnostics/VEXOTestEvent.h>
#include <vexobase/diagnostics/VEXOWarningEvent.h>

// Constant-initialised, so a channel called from another file's static initialiser already finds
// its counter at 0.
std::atomic<std::int32_t> _VEXOInfoTab{0};
std::atomic<std::int32_t> _VEXOWarningTab{0};
std::atomic<std::int32_t> _VEXOVerboseTab{0};
std::atomic<std::int32_t> _VEXOTestTab{0};
std::atomic<std::int32_t> _VEXOTraceTab{0};

namespace {

constexpr int kLineSize = VEXODiagnosticEvent::kMessageSize;
constexpr int kBlanksPerLevel = 3;

// The events fired for a finished line. The line is handed over as an
// argument of "%s" (or kept as it is), never as a format.
void FireMessage(const char* line) {
  // The third argument selects the constructor that keeps the text as it stands; without it the
  // call would reach a formatting constructor and a "%" in the line would be read again.
  VEXOMessageEvent event(line, true, true);
  VEXCEventBus::Fire(event);
}
void FireUnprefixedMessage(const char* line) {
  VEXOMessageEvent event(line, false, true);
  VEXCEventBus::Fire(event);
}
void FireWarning(const char* line) {
  VEXOWarningEvent event("%s", line);
  VEXCEventBus::Fire(event);
}
void FireTest(const char* line) {
  VEXOTestEvent event("%s", line);
  VEXCEventBus::Fire(event);
}
void FireDebug(const char* line) {
  VEXODebugEvent event("%s", line);
  VEXCEventBus::Fire(event);
}
void FireAssert(const char* line) {
  VEXOAssertEvent event("%s", line);
  VEXCEventBus::Fire(event);
}

// Formats into a line of kLineSize characters after 3 blanks per level of
// depth (none for a depth below 1), cut to kLineSize - 1 characters, and
// fires it. Nothing for a null format.
void PrintLine(void (*fire)(const char*), std::int32_t depth, const char* format, va_list args) {
  if (format == nullptr)
    return;
  char line[kLineSize];
  // Widened to 64 bits before multiplying, as a depth of 1000000000 would need 3000000000 blanks,
  // more than an int holds.
  const std::int64_t wanted = depth > 0 ? std::int64_t{kBlanksPerLevel} * depth : 0;
  // The cap leaves at least one character for vsnprintf, which then writes just the terminator.
  // Depth 2 gives 6 blanks; with a 1024-character line, depth 400 asks for 1200 and gets 1023, so
  // no text remains.
  const int blanks = static_cast<int>(std::min<std::int64_t>(wanted, kLineSize - 1));
  std::memset(line, ' ', static_cast<std::size_t>(blanks));
  // On an encoding error the rest of the buffer is undefined: the blanks
  // alone are the line.
  if (std::vsnprintf(line + blanks, static_cast<std::size_t>(kLineSize - blanks), format, args) < 0)
    line[blanks] = '\0';
  // The line lives in this stack frame, so a fire function must not leave a pointer to it behind
  // once it returns.
  fire(line);
}

// Loads the counter once per line, so a Tab on another thread moves the next line, not part of
// this one.
void PrintIndented(void (*fire)(const char*), const std::atomic<std::int32_t>& tab, const char* format,
                   va_list args) {
  PrintLine(fire, tab.load(std::memory_order_relaxed), format, args);
}

// Relaxed order is enough: no step is lost, and no other data is published through the counter. An
// extra Untab is remembered: from -1 it takes two Tabs before a line is indented again.
void Step(std::atomic<std::int32_t>& tab, std::int32_t by) { tab.fetch_add(by, std::memory_order_relaxed); }

using PrintFunction = void (*)(const char* format, ...);

// The channel's Printf is a template argument, so one body serves the channels. The floats widen
// to double when passed through "...", as "%f" requires.
template <PrintFunction Print>
void Print3x3(float* m) {
  if (m == nullptr)
    return;
  for (int i = 0; i < 3; ++i)
    Print("[%05.3f, %05.3f, %05.3f]\n", m[i], m[i + 3], m[i + 6]);
}

// Reads 12 values. Row 1 prints m[1], m[4], m[7] and m[10], so the fourth column comes from m[9]
// to m[11].
template <PrintFunction Print>
void Print3x4(double* m) {
  if (m == nullptr)
    return;
  for (int i = 0; i < 3; ++i)
    Print("[%05.3f, %05.3f, %05.3f, %05.3f]\n", m[i], m[i + 3], m[i + 6], m[i + 9]);
}

template <PrintFunction Print>
void Print4x4(float* m) {
  if (m == nullptr)
    return;
  for (int i = 0; i < 4; ++i)
    Print("[%6.3f, %6.3f, %6.3f, %6.3f]\n", m[i], m[i + 4], m[i + 8], m[i + 12]);
}

// The array must hold 3 * count floats: point 2 is read from points[6] to points[8].
template <PrintFunction Print>
void PrintPoints(float* points, int count) {
  if (points == nullptr)
    return;
  for (int j = 0; j < count; ++j)
    Print("{%6.3f, %6.3f, %6.3f}\n", points[3 * j], points[3 * j + 1], points[3 * j + 2]);
}

// The timer: the monotonic clock in nanoseconds, so its frequency is 10^9
// ticks per second; 0 when the platform has no such clock.
std::atomic<std::int64_t> timerFrequency{0};
constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

// Leaves ticks untouched on failure. A reading of 2 s and 5 ns becomes 2000000005.
bool ReadCounter(std::int64_t& ticks) {
  timespec now;
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
    return false;
  ticks = static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
  return true;
}

} // namespace

VEXOInfo::~VEXOInfo() = default;

void VEXOInfo::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintIndented(FireMessage, _VEXOInfoTab, format, args);
  va_end(args);
}

void VEXOInfo::NoTabPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintLine(FireMessage, 0, format, args);
  va_end(args);
}

void VEXOInfo::PrintfAsItIs(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintIndented(FireUnprefixedMessage, _VEXOInfoTab, format, args);
  va_end(args);
}

// Goes round PrintLine and its fixed buffer, hence the null check of its own.
void VEXOInfo::PrintfRaw(const char* text) {
  if (text != nullptr)
    FireUnprefixedMessage(text);
}

void VEXOInfo::Tab() { Step(_VEXOInfoTab, 1); }
void VEXOInfo::Untab() { Step(_VEXOInfoTab, -1); }
void VEXOInfo::Print3x3Matrix(float* m) { Print3x3<&VEXOInfo::Printf>(m); }
void VEXOInfo::Print3x4Matrix(double* m) { Print3x4<&VEXOInfo::Printf>(m); }
void VEXOInfo::Print4x4Matrix(float* m) { Print4x4<&VEXOInfo::Printf>(m); }
void VEXOInfo::PrintPointArray(float* points, int count) { PrintPoints<&VEXOInfo::Printf>(points, count); }

VEXOWarning::~VEXOWarning() = default;

void VEXOWarning::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintIndented(FireWarning, _VEXOWarningTab, format, args);
  va_end(args);
}

void VEXOWarning::NoTabPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintLine(FireWarning, 0, format, args);
  va_end(args);
}

void VEXOWarning::Tab() { Step(_VEXOWarningTab, 1); }
void VEXOWarning::Untab() { Step(_VEXOWarningTab, -1); }
void VEXOWarning::Print3x4Matrix(double* m) { Print3x4<&VEXOWarning::Printf>(m); }
void VEXOWarning::Print4x4Matrix(float* m) { Print4x4<&VEXOWarning::Printf>(m); }
void VEXOWarning::PrintPointArray(float* points, int count) { PrintPoints<&VEXOWarning::Printf>(points, count); }

VEXOVerbose::~VEXOVerbose() = default;

void VEXOVerbose::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintIndented(FireMessage, _VEXOVerboseTab, format, args);
  va_end(args);
}

void VEXOVerbose::NoTabPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintLine(FireMessage, 0, format, args);
  va_end(args);
}

void VEXOVerbose::Tab() { Step(_VEXOVerboseTab, 1); }
void VEXOVerbose::Untab() { Step(_VEXOVerboseTab, -1); }
void VEXOVerbose::Print3x4Matrix(double* m) { Print3x4<&VEXOVerbose::Printf>(m); }
void VEXOVerbose::Print4x4Matrix(float* m) { Print4x4<&VEXOVerbose::Printf>(m); }
void VEXOVerbose::PrintPointArray(float* points, int count) { PrintPoints<&VEXOVerbose::Printf>(points, count); }

VEXOTest::~VEXOTest() = default;

void VEXOTest::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintIndented(FireTest, _VEXOTestTab, format, args);
  va_end(args);
}

void VEXOTest::NoTabPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintLine(FireTest, 0, format, args);
  va_end(args);
}

void VEXOTest::Tab() { Step(_VEXOTestTab, 1); }
void VEXOTest::Untab() { Step(_VEXOTestTab, -1); }
void VEXOTest::Print3x4Matrix(double* m) { Print3x4<&VEXOTest::Printf>(m); }
void VEXOTest::Print4x4Matrix(float* m) { Print4x4<&VEXOTest::Printf>(m); }
void VEXOTest::PrintPointArray(float* points, int count) { PrintPoints<&VEXOTest::Printf>(points, count); }

VEXODebug::~VEXODebug() = default;

// The body is empty, but callers still evaluate their arguments.
void VEXODebug::Printf(const char*, ...) {}

void VEXODebug::NoTabPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintLine(FireDebug, 0, format, args);
  va_end(args);
}

void VEXODebug::Tab() { Step(_VEXOTraceTab, 1); }
void VEXODebug::Untab() { Step(_VEXOTraceTab, -1); }
void VEXODebug::Print3x4Matrix(double*) {}
void VEXODebug::Print4x4Matrix(float*) {}
void VEXODebug::PrintPointArray(float*, int) {}

void* VEXODebug::StartTimer() {
  std::int64_t ticks = 0;
  const bool counted = ReadCounter(ticks);
  // Records the unit for StopTimer: nonzero means the token holds nanoseconds, 0 means whole
  // seconds.
  timerFrequency.store(counted ? kNanosecondsPerSecond : 0, std::memory_order_relaxed);
  // The clock was read before this allocation, so the measured time includes it. The token comes
  // from VEXOMemoryManager and has to go back there, not to delete or free.
  auto* token = static_cast<std::int64_t*>(VEXOMemoryManager::Allocate(sizeof(std::int64_t)));
  if (token == nullptr)
    throw VEXOAllocException();
  *token = counted ? ticks : static_cast<std::int64_t>(std::time(nullptr));
  return token;
}

float VEXODebug::StopTimer(void* token) {
  if (token == nullptr)
    return 0.0f;
  const std::int64_t start = *static_cast<std::int64_t*>(token);
  // The start value is already copied out, and freeing here covers the early return below as well.
  VEXOMemoryManager::Deallocate(token);
  const std::int64_t frequency = timerFrequency.load(std::memory_order_relaxed);
  if (frequency != 0) {
    std::int64_t now = 0;
    if (!ReadCounter(now))
      return 0.0f;
    // Multiplying before dividing keeps fractions of a millisecond: 2500000 ticks times 1000, over
    // 10^9, gives 2.5.
    return static_cast<float>((now - start) * 1000) / static_cast<float>(frequency);
  }
  // The calendar clock counts whole seconds, so this result is a multiple of 1000.
  return static_cast<float>((static_cast<std::int64_t>(std::time(nullptr)) - start) * 1000);
}

VEXOAssert::~VEXOAssert() = default;

// Asserts have no counter, so the depth is fixed at 0.
void VEXOAssert::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintLine(FireAssert, 0, format, args);
  va_end(args);
}

extern "C" {

// A "..." list cannot be passed on to another variadic function, so this repeats the body of
// VEXOInfo::NoTabPrintf instead of calling it.
void VEXOInfo_NoTabPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintLine(FireMessage, 0, format, args);
  va_end(args);
}

void VEXODebug_Tab() { VEXODebug::Tab(); }
void VEXODebug_Untab() { VEXODebug::Untab(); }
void VEXOTest_Tab() { VEXOTest::Tab(); }
void VEXOTest_Untab() { VEXOTest::Untab(); }
}
