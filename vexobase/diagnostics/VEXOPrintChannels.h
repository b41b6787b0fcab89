#ifndef VEXOBASE_DIAGNOSTICS_VEXOPRINTCHANNELS_H
#define VEXOBASE_DIAGNOSTICS_VEXOPRINTCHANNELS_H

#include <atomic>
#include <cstdint>

#include <vexobase/core/VEXOExport.h>

// The printf-style front door to the diagnostic events. A channel formats
// its arguments by the C printf rules into a line of at most 1023
// characters, indents it by three blanks per level of the channel's
// counter (Printf; NoTabPrintf does not indent) and fires its event on the
// bus in force, where the loggers decide what is shown:
//
//   channel      event                       level  line
//   VEXOInfo     VEXOMessageEvent, prefixed  50     "Message : " text
//   VEXOVerbose  VEXOMessageEvent, prefixed  50     "Message : " text
//   VEXOWarning  VEXOWarningEvent            70     "Warning : " text
//   VEXOTest     VEXOTestEvent               20     text
//   VEXODebug    VEXODebugEvent              10     text (NoTabPrintf only)
//   VEXOAssert   VEXOAssertEvent             90     "Assert : " text
//
// The formatted line reaches the event as it stands: a "%" in a file name
// that was an argument is not read as a format again. A null format prints
// nothing. Channels may be called from any thread; the counters are shared
// by all threads, so Tab and Untab from several threads at once indent
// unpredictably (nothing worse).

// The indentation counters, one per channel, without bounds: below 1 they
// indent nothing. _VEXOTraceTab is counted by VEXODebug::Tab and Untab and
// read by nothing in the library.
extern VEXOBASE_API std::atomic<std::int32_t> _VEXOInfoTab;
extern VEXOBASE_API std::atomic<std::int32_t> _VEXOWarningTab;
extern VEXOBASE_API std::atomic<std::int32_t> _VEXOVerboseTab;
extern VEXOBASE_API std::atomic<std::int32_t> _VEXOTestTab;
extern VEXOBASE_API std::atomic<std::int32_t> _VEXOTraceTab;

// The matrix and point prints of a channel call its Printf once per line:
//   Print3x3Matrix(float* m)   "[%05.3f, %05.3f, %05.3f]\n", row i: m[i], m[i+3], m[i+6]
//   Print3x4Matrix(double* m)  "[%05.3f, %05.3f, %05.3f, %05.3f]\n", row i: m[i], m[i+3], m[i+6], m[i+9]
//   Print4x4Matrix(float* m)   "[%6.3f, %6.3f, %6.3f, %6.3f]\n", row i: m[i], m[i+4], m[i+8], m[i+12]
//   PrintPointArray(float* p, int count)  "{%6.3f, %6.3f, %6.3f}\n", point j: p[3j], p[3j+1], p[3j+2]
// Matrices are stored column by column. A null array or a count below 1
// prints nothing.

// Messages for the user.
class VEXOBASE_API VEXOInfo {
public:
  VEXOInfo(const VEXOInfo& other) = default;
  VEXOInfo& operator=(const VEXOInfo& other) = default;
  virtual ~VEXOInfo();

  static void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void NoTabPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Indented like Printf, but the line is the text alone, without
  // "Message : ".
  static void PrintfAsItIs(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Fires text exactly as given, without "Message : ", formatting,
  // indentation or length limit; nothing for null.
  static void PrintfRaw(const char* text);
  static void Tab();
  static void Untab();
  static void Print3x3Matrix(float* m);
  static void Print3x4Matrix(double* m);
  static void Print4x4Matrix(float* m);
  static void PrintPointArray(float* points, int count);

private:
  VEXOInfo() = default;
};

// Warnings; the console logger writes them to standard error.
class VEXOBASE_API VEXOWarning {
public:
  VEXOWarning(const VEXOWarning& other) = default;
  VEXOWarning& operator=(const VEXOWarning& other) = default;
  virtual ~VEXOWarning();

  static void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void NoTabPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void Tab();
  static void Untab();
  static void Print3x4Matrix(double* m);
  static void Print4x4Matrix(float* m);
  static void PrintPointArray(float* points, int count);

private:
  VEXOWarning() = default;
};

// Detail for the user; fires the same message events as VEXOInfo, with its
// own indentation.
class VEXOBASE_API VEXOVerbose {
public:
  VEXOVerbose(const VEXOVerbose& other) = default;
  VEXOVerbose& operator=(const VEXOVerbose& other) = default;
  virtual ~VEXOVerbose();

  static void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void NoTabPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void Tab();
  static void Untab();
  static void Print3x4Matrix(double* m);
  static void Print4x4Matrix(float* m);
  static void PrintPointArray(float* points, int count);

private:
  VEXOVerbose() = default;
};

// Output meant for test logs.
class VEXOBASE_API VEXOTest {
public:
  VEXOTest(const VEXOTest& other) = default;
  VEXOTest& operator=(const VEXOTest& other) = default;
  virtual ~VEXOTest();

  static void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void NoTabPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void Tab();
  static void Untab();
  static void Print3x4Matrix(double* m);
  static void Print4x4Matrix(float* m);
  static void PrintPointArray(float* points, int count);

private:
  VEXOTest() = default;
};

// Lines for developers, and a stopwatch. Only NoTabPrintf prints: Printf
// and the matrix prints do nothing.
class VEXOBASE_API VEXODebug {
public:
  VEXODebug(const VEXODebug& other) = default;
  VEXODebug& operator=(const VEXODebug& other) = default;
  virtual ~VEXODebug();

  static void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void NoTabPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Count _VEXOTraceTab.
  static void Tab();
  static void Untab();
  static void Print3x4Matrix(double* m);
  static void Print4x4Matrix(float* m);
  static void PrintPointArray(float* points, int count);

  // A token for one measurement, to be handed to StopTimer once: it holds
  // the monotonic clock, or the calendar time in seconds when the platform
  // has no such clock.
  static void* StartTimer();
  // The milliseconds since the token's StartTimer; frees the token. 0 for
  // a null token.
  static float StopTimer(void* token);

private:
  VEXODebug() = default;
};

// Internal checks that failed.
class VEXOBASE_API VEXOAssert {
public:
  VEXOAssert(const VEXOAssert& other) = default;
  VEXOAssert& operator=(const VEXOAssert& other) = default;
  virtual ~VEXOAssert();

  // Not indented.
  static void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

private:
  VEXOAssert() = default;
};

// C-linkage names of VEXOInfo::NoTabPrintf, VEXODebug::Tab and Untab and
// VEXOTest::Tab and Untab, for callers in C.
extern "C" {
VEXOBASE_API void VEXOInfo_NoTabPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
VEXOBASE_API void VEXODebug_Tab();
VEXOBASE_API void VEXODebug_Untab();
VEXOBASE_API void VEXOTest_Tab();
VEXOBASE_API void VEXOTest_Untab();
}

#endif
