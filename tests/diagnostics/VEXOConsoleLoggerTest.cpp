/*
 * Checks which lines the console logger sends to standard output, which to standard error and
 * which it drops. The tests fix VEXOConsoleTracesLevel first, then run a lambda under Capture,
 * which swaps descriptors 1 and 2 for temporary files and hands back both texts. The logger is
 * started inside the lambda, so that what it writes falls within the capture.
 */
#include <vexobase/diagnostics/VEXOConsoleLogger.h>

#include <string>

#include <gtest/gtest.h>

#include <vexobase/diagnostics/VEXOErrorEvent.h>
#include <vexobase/diagnostics/VEXOMessageEvent.h>
#include <vexobase/diagnostics/VEXOPrintChannels.h>
#include <vexobase/diagnostics/VEXOVerboseEvent.h>
#include <vexobase/diagnostics/VEXOWarningEvent.h>

#include "LoggerTestSupport.h"

namespace {

// What standard output and standard error received.
struct Console {
  std::string out;
  std::string err;
};

// Runs `send` with descriptors 1 and 2 captured.
template <class Send>
Console Capture(Send send) {
  DescriptorCapture out(1);
  DescriptorCapture err(2);
  send();
  Console console;
  console.err = err.Take();
  console.out = out.Take();
  return console;
}

// The two warnings differ in level, 50 when fired and 70 when printed, and this is what parts them
// between the two streams.
void FireLevels() {
  VEXODebug::NoTabPrintf("debug");         // 10
  VEXOVerboseEvent::Fire("verbose");       // 30
  VEXOInfo::Printf("info");                // 50
  VEXOWarningEvent::Fire("fired warning"); // 50
  VEXOWarning::Printf("printed warning");  // 70
  VEXOErrorEvent::Fire("error");           // 80
}

TEST(VEXOConsoleLogger, WarningsOfTheChannelAndAboveGoToStandardError) {
  ScopedVariable traces("VEXOConsoleTracesLevel", nullptr);
  const Console console = Capture([] {
    // Not yet initialised, the logger drops the first round: FireLevels runs twice, yet the lines
    // expected below appear once.
    VEXOConsoleLogger logger;
    FireLevels();
    logger.Initialize(-1);
    FireLevels();
  });
  EXPECT_EQ(console.out, "Message : info\nWarning : fired warning\n");
  EXPECT_EQ(console.err, "Warning : printed warning\nError : error\n");
}

TEST(VEXOConsoleLogger, TracesLevelOverridesTheLevelGiven) {
  struct Case {
    const char* variable;
    VEXOEventLevel level;
    const char* out;
    const char* err;
  };
  // With the variable unset the given level decides, and an event equal to it passes: 70 keeps the
  // printed warning and drops the fired one at 50. A set variable wins: "verbose" lets level 30
  // through although 90 was given.
  const Case cases[] = {
      {nullptr, 70, "", "Warning : printed warning\nError : error\n"},
      {nullptr, 10, "debug\nverbose\nMessage : info\nWarning : fired warning\n",
       "Warning : printed warning\nError : error\n"},
      {"verbose", 90, "verbose\nMessage : info\nWarning : fired warning\n",
       "Warning : printed warning\nError : error\n"},
      {"error", -1, "", "Error : error\n"},
      // A name no level has silences the console.
      {"chatty", 10, "", ""},
      {"", -1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.variable ? c.variable : "<unset>") << " " << c.level);
    ScopedVariable traces("VEXOConsoleTracesLevel", c.variable);
    const Console console = Capture([&] {
      VEXOConsoleLogger logger;
      logger.Initialize(c.level);
      FireLevels();
    });
    EXPECT_EQ(console.out, c.out);
    EXPECT_EQ(console.err, c.err);
  }
}

TEST(VEXOConsoleLogger, FinalizeSilencesForGood) {
  ScopedVariable traces("VEXOConsoleTracesLevel", nullptr);
  const Console console = Capture([] {
    VEXOConsoleLogger logger;
    logger.Initialize(50);
    VEXOInfo::Printf("before");
    logger.Finalize();
    VEXOInfo::Printf("after");
    // Finalize cannot be undone by this call: it has no effect and "again" is not written.
    logger.Initialize(50);
    VEXOInfo::Printf("again");
  });
  EXPECT_EQ(console.out, "Message : before\n");
  EXPECT_EQ(console.err, "");
}

TEST(VEXOConsoleLogger, SetUpStartsTheProcessWideLoggerOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The process-wide logger stays active until exit: it is set up in a
  // child process.
  EXPECT_EXIT(
      {
        unsetenv("VEXOConsoleTracesLevel");
        const Console console = Capture([] {
          VEXOInfo::Printf("idle");
          VEXOConsoleLogger::SetUp(-1);
          // The second call changes nothing: at level 10 the debug line would show up in the
          // output.
          VEXOConsoleLogger::SetUp(10);
          VEXODebug::NoTabPrintf("debug");
          VEXOInfo::Printf("info");
          VEXOWarning::Printf("warning");
        });
        const bool ok = console.out == "Message : info\n" && console.err == "Warning : warning\n";
        std::fprintf(stderr, "out: [%s] err: [%s]\n", console.out.c_str(), console.err.c_str());
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

} // namespace
