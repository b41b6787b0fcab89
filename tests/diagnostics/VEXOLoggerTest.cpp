/*
 * Checks how a logger goes from idle to active and back, which threshold it takes, how long its
 * output lives and in what pieces lines arrive there. Initialize attaches an output and registers
 * the logger on the event bus; from then on fired events at or above the threshold are written.
 * Finalize undoes both, after which it can be initialised again. Copies share the output but are
 * not registered, so they write just what HandleEvent gives them.
 */
#include <vexobase/diagnostics/VEXOLogger.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/diagnostics/VEXOMessageEvent.h>
#include <vexobase/diagnostics/VEXOPrintChannels.h>
#include <vexobase/diagnostics/VEXOVerboseEvent.h>
#include <vexobase/diagnostics/VEXOWarningEvent.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

#include "LoggerTestSupport.h"

namespace {

// A logger whose threshold the tests can read.
class ProbeLogger : public VEXOLogger {
public:
  using VEXOLogger::VEXOLogger;
  VEXOEventLevel Threshold() const { return threshold; }
};

// The cast is valid only for loggers initialised with a VEXOStringOutputStream. The text for a
// missing stream keeps an idle logger apart from one that has written nothing.
std::string Contents(const VEXOLogger& logger) {
  auto* stream = static_cast<VEXOStringOutputStream*>(logger.GetOutputStream());
  return stream != nullptr ? stream->contents() : "<no stream>";
}

// One event of each level the loggers tell apart.
void FireLevels() {
  VEXODebug::NoTabPrintf("debug");   // 10
  VEXOVerboseEvent::Fire("verbose"); // 30
  VEXOMessageEvent::Fire("message"); // 50
  VEXOWarning::Printf("warning");    // 70
  VEXOAssert::Printf("assert");      // 90
}

TEST(VEXOLogger, IdleLoggerWritesNothing) {
  ProbeLogger logger;
  // 999 lies above the levels fired in these tests, so an idle logger lets none of them through.
  EXPECT_EQ(logger.Threshold(), 999);
  EXPECT_EQ(logger.GetOutputStream(), nullptr);
  VEXOMessageEvent event("m");
  // Called directly, past the bus, since the logger has to cope with having no stream.
  logger.HandleEvent(event);
  FireLevels();
}

TEST(VEXOLogger, ThresholdComesFromTheCallerOrFromVEXOLogLevel) {
  struct Case {
    VEXOEventLevel level;
    const char* variable; // null: unset
    VEXOEventLevel threshold;
    const char* lines;
  };
  // Level -1 asks for the variable, and the last row shows that a given level of 30 beats "none".
  // Names match in any case, as "Debug" does, and a number is taken as it is: "80" drops the
  // warning at 70 and keeps the assert at 90. An unknown name such as "loud" falls back to 50, the
  // same as an unset variable.
  const Case cases[] = {
      {-1, nullptr, 50, "Message : message\nWarning : warning\nAssert : assert\n"},
      {-1, "warning", 70, "Warning : warning\nAssert : assert\n"},
      {-1, "Debug", 10, "debug\nverbose\nMessage : message\nWarning : warning\nAssert : assert\n"},
      {-1, "80", 80, "Assert : assert\n"},
      {-1, "none", 999, ""},
      {-1, "loud", 50, "Message : message\nWarning : warning\nAssert : assert\n"},
      // Outside US-ASCII the name is no level name.
      {-1, "WARNING\xc3\xa9", 50, "Message : message\nWarning : warning\nAssert : assert\n"},
      {30, "none", 30, "verbose\nMessage : message\nWarning : warning\nAssert : assert\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " " << (c.variable ? c.variable : "<unset>"));
    ScopedVariable variable("VEXOLogLevel", c.variable);
    // A new logger for each row, because a second Initialize on the same one would be ignored.
    ProbeLogger logger;
    logger.Initialize(new VEXOStringOutputStream, c.level);
    EXPECT_EQ(logger.Threshold(), c.threshold);
    FireLevels();
    // For "none" this is empty text and not the mark for a missing stream: the logger is active
    // but its threshold of 999 lets nothing pass.
    EXPECT_EQ(Contents(logger), c.lines);
  }
}

TEST(VEXOLogger, FirstInitializeWinsUntilFinalize) {
  ProbeLogger logger;
  // A null stream does not count as the first call, so the real one below is still accepted.
  logger.Initialize(static_cast<VEXOOutputStream*>(nullptr), 10);
  EXPECT_EQ(logger.GetOutputStream(), nullptr);

  auto* first = new VEXOStringOutputStream;
  logger.Initialize(first, 50);
  // It can live on the stack because the logger refuses it and does not take hold of it.
  VEXOStringOutputStream second;
  logger.Initialize(&second, 10);
  EXPECT_EQ(logger.GetOutputStream(), first);
  EXPECT_EQ(logger.Threshold(), 50);
  FireLevels();
  EXPECT_EQ(first->contents(), std::string("Message : message\nWarning : warning\nAssert : assert\n"));
  EXPECT_STREQ(second.contents(), "");

  // Gives up the logger's hold on its stream, so first is not read beyond this point.
  logger.Finalize();
  EXPECT_EQ(logger.Threshold(), 999);
  EXPECT_EQ(logger.GetOutputStream(), nullptr);
  FireLevels();

  // After Finalize the logger accepts a new stream and level: at 90 the assert alone gets through.
  logger.Initialize(new VEXOStringOutputStream, 90);
  FireLevels();
  EXPECT_EQ(Contents(logger), "Assert : assert\n");
}

TEST(VEXOLogger, CopiesShareTheStreamAndAreNotRegistered) {
  // Declared outside the block so that it outlives the original.
  auto copy = std::make_unique<ProbeLogger>();
  {
    ProbeLogger original;
    original.Initialize(new VEXOStringOutputStream, 50);
    *copy = original;
    ProbeLogger constructed(original);
    EXPECT_EQ(constructed.GetOutputStream(), original.GetOutputStream());
    EXPECT_EQ(constructed.Threshold(), 50);
    // One line: only the original is registered.
    VEXOMessageEvent::Fire("once");
    EXPECT_EQ(Contents(original), "Message : once\n");
  }
  // The stream outlives the original for the copy that still holds it.
  VEXOMessageEvent direct("direct");
  // The copy hears nothing from the bus, so the event is handed to it by hand to show that its
  // stream still works.
  copy->HandleEvent(direct);
  EXPECT_EQ(Contents(*copy), "Message : once\nMessage : direct\n");
  VEXOMessageEvent::Fire("unheard");
  EXPECT_EQ(Contents(*copy), "Message : once\nMessage : direct\n");

  // An assigned logger leaves the bus: no line is written twice.
  ProbeLogger registered;
  registered.Initialize(new VEXOStringOutputStream, 50);
  ProbeLogger source;
  source.Initialize(new VEXOStringOutputStream, 50);
  // Both now hold one stream. Had the assigned logger stayed on the bus, "single" would be in it
  // twice.
  registered = source;
  VEXOMessageEvent::Fire("single");
  EXPECT_EQ(Contents(source), "Message : single\n");
}

TEST(VEXOLogger, FileLoggersWriteIntoFilesTheyAreGiven) {
  ScratchDirectory scratch;

  std::FILE* file = std::fopen("given.log", "w");
  ASSERT_NE(file, nullptr);
  {
    ProbeLogger logger;
    logger.Initialize(file, 50);
    VEXOMessageEvent::Fire("into %s", "file");
  }
  // The caller's file is still open.
  EXPECT_EQ(std::fputs("caller\n", file) >= 0, true);
  std::fclose(file);
  EXPECT_EQ(ReadFile("given.log"), "Message : into file\ncaller\n");

  VEXOFilePath path("made.log");
  {
    ProbeLogger logger;
    logger.Initialize(path, 50);
    VEXOMessageEvent::Fire("made");
    // A second path is not even created.
    VEXOFilePath other("other.log");
    logger.Initialize(other, 50);
    // A null file is as harmless as a second path: the log made first stays in use.
    logger.Initialize(static_cast<std::FILE*>(nullptr), 50);
  }
  EXPECT_EQ(ReadFile("made.log"), "Message : made\n");
  EXPECT_FALSE(std::filesystem::exists("other.log"));

  for (const char* unusable : {"", "missing/dir/x.log"}) {
    SCOPED_TRACE(unusable);
    VEXOFilePath bad(unusable);
    ProbeLogger logger;
    logger.Initialize(bad, 50);
    // A file that cannot be opened leaves the logger idle, with no stream and the threshold back
    // at 999.
    EXPECT_EQ(logger.GetOutputStream(), nullptr);
    EXPECT_EQ(logger.Threshold(), 999);
  }
}

// Keeps every write as a piece of its own.
class PieceStream : public VEXOOutputStream {
public:
  void write(const char* const data, int len) override {
    // The length is passed on because write promises no terminating zero.
    pieces.emplace_back(data, static_cast<std::size_t>(len));
  }
  void flush() override {}
  void close() override {}
  std::vector<std::string> pieces;
};

// An event that sends another event in the middle of writing its own line,
// and remembers the stream it was given.
class ChattyEvent : public VEXCEvent {
public:
  ChattyEvent() : VEXCEvent("ChattyEvent", 50) {}
  void GetFormattedDescription(VEXOOutputStream* stream) override {
    given = stream;
    stream->write("out", 3);
    // Fired while the bus is still delivering this event, so both the bus and the logger must bear
    // being entered again on the same thread.
    VEXOMessageEvent::Fire("inner");
    stream->write("er\n", 3);
  }
  VEXOOutputStream* given = nullptr;
};

TEST(VEXOLogger, EventsWriteOnTheCallersStreamItself) {
  // The plain pointer stays usable because the logger keeps its stream until the end of the test.
  auto* stream = new PieceStream;
  ProbeLogger logger;
  logger.Initialize(stream, 50);
  ChattyEvent chatty;
  VEXCEventBus::Fire(chatty);
  EXPECT_EQ(chatty.given, stream);
  // With no buffer in between, the inner message and its three writes land between the two halves
  // of the outer line.
  const std::vector<std::string> expected = {"out", "Message : ", "inner", "\n", "er\n"};
  EXPECT_EQ(stream->pieces, expected);
}

TEST(VEXOLogger, EachLineReachesAFileInOneWrite) {
  ScratchDirectory scratch;
  {
    VEXOFilePath path("lines.log");
    ProbeLogger logger;
    logger.Initialize(path, 50);
    ChattyEvent chatty;
    VEXCEventBus::Fire(chatty);
    const std::string longText(5000, 'l');
    // The form with a length is needed here, as the short one would cut the 5000 characters to
    // 1023.
    VEXOWarningEvent::Fire(6000, "%s", longText.c_str());
  }
  // The inner line is written, whole, while the outer one is being put
  // together.
  EXPECT_EQ(ReadFile("lines.log"), "Message : inner\nouter\nWarning : " + std::string(5000, 'l') + "\n");
}

TEST(VEXOLogger, LoggersInitialisedAfterTheStartUpWarningWriteItFirst) {
  // This style starts the test program afresh for the child, so the child does not inherit the
  // state of a running process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    bool kernelSystems;
    const char* start;
  };
  // Only the beginning of the text is compared, so the second entry can leave out the line end.
  const Case cases[] = {
      {false, "Warning : VEXISystem::Initialize() was not called before the VEXIDocument was constructed.  Please "
              "use either the VEXISystemInitGuard, or matching calls to VEXISystem::Initialize() and "
              "VEXISystem::Shutdown().\n"},
      {true, "Warning : The translator suite was not initialized before the VEXIDocument was constructed."},
  };
  // The warning stays pending for the rest of the process: each case runs
  // in a child process of its own.
  for (const Case& c : cases) {
    // In the child the warning is raised before any logger exists. Initialize then has to write it
    // ahead of other lines, so the text must start with it and still contain the message fired
    // afterwards.
    SCOPED_TRACE(c.kernelSystems);
    EXPECT_EXIT(
        {
          VEXOLogger::LogInitializerNotCalled(c.kernelSystems);
          ProbeLogger logger;
          logger.Initialize(new VEXOStringOutputStream, 50);
          VEXOMessageEvent::Fire("next");
          const std::string text = Contents(logger);
          const bool first = text.rfind(c.start, 0) == 0 && text.find("Message : next\n") != std::string::npos;
          std::fprintf(stderr, "%s", text.c_str());
          std::exit(first ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

} // namespace
