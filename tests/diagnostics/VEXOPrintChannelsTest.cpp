#include <vexobase/diagnostics/VEXOPrintChannels.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <support/EventRecorder.h>

namespace {

using Print = void (*)(const char* format, ...);

// One row per indenting channel: its operations, counter and event.
struct Channel {
  const char* title;
  Print printf;
  Print noTabPrintf;
  void (*tab)();
  void (*untab)();
  std::atomic<std::int32_t>& counter;
  void (*print3x4)(double*);
  void (*print4x4)(float*);
  void (*printPoints)(float*, int);
  const char* event;
  VEXOEventLevel level;
  const char* prefix;
};

template <class C>
Channel Row(const char* title, std::atomic<std::int32_t>& counter, const char* event, VEXOEventLevel level,
            const char* prefix) {
  return {title,
          &C::Printf,
          &C::NoTabPrintf,
          &C::Tab,
          &C::Untab,
          counter,
          &C::Print3x4Matrix,
          &C::Print4x4Matrix,
          &C::PrintPointArray,
          event,
          level,
          prefix};
}

const Channel kChannels[] = {
    Row<VEXOInfo>("VEXOInfo", _VEXOInfoTab, "VEXOMessageEvent", 50, "Message : "),
    Row<VEXOVerbose>("VEXOVerbose", _VEXOVerboseTab, "VEXOMessageEvent", 50, "Message : "),
    Row<VEXOWarning>("VEXOWarning", _VEXOWarningTab, "VEXOWarningEvent", 70, "Warning : "),
    Row<VEXOTest>("VEXOTest", _VEXOTestTab, "VEXOTestEvent", 20, ""),
};

std::vector<std::string> Lines(const EventRecorder& recorder) {
  std::vector<std::string> lines;
  for (const RecordedEvent& event : recorder.events)
    lines.push_back(event.line);
  return lines;
}

TEST(VEXOPrintChannels, ChannelsIndentByTheirCounterAndFireTheirEvent) {
  for (const Channel& c : kChannels) {
    SCOPED_TRACE(c.title);
    ASSERT_EQ(c.counter.load(), 0);
    EventRecorder recorder;
    c.tab();
    c.tab();
    c.printf("value %d", 5);
    c.noTabPrintf("value %d", 6);
    // The formatted text is not read as a format again.
    c.printf("%s", "100%d.txt");
    c.untab();
    c.untab();
    c.untab();
    EXPECT_EQ(c.counter.load(), -1);
    c.printf("value %d", 7);
    c.printf(nullptr);
    c.noTabPrintf(nullptr);
    c.tab();

    const std::string p = c.prefix;
    const std::vector<std::string> expected = {p + "      value 5\n", p + "value 6\n", p + "      100%d.txt\n",
                                               p + "value 7\n"};
    EXPECT_EQ(Lines(recorder), expected);
    for (const RecordedEvent& event : recorder.events) {
      EXPECT_EQ(event.name, c.event);
      EXPECT_EQ(event.level, c.level);
    }
  }
}

TEST(VEXOPrintChannels, LinesAreCutTo1023CharactersBlanksIncluded) {
  EventRecorder recorder;
  const std::string text(1500, 'x');
  VEXOTest::Tab();
  VEXOTest::Tab();
  VEXOTest::Printf("%s", text.c_str());
  VEXOTest::Untab();
  VEXOTest::Untab();
  // More blanks than a line holds.
  _VEXOTestTab.store(400);
  VEXOTest::Printf("%s", "lost");
  _VEXOTestTab.store(0);

  ASSERT_EQ(recorder.events.size(), 2u);
  EXPECT_EQ(recorder.events[0].line, std::string(6, ' ') + std::string(1017, 'x') + "\n");
  EXPECT_EQ(recorder.events[1].line, std::string(1023, ' ') + "\n");
}

TEST(VEXOPrintChannels, InfoPrintsAsItIsAndRaw) {
  EventRecorder recorder;
  const std::string longText(2000, 'r');
  VEXOInfo::Tab();
  VEXOInfo::PrintfAsItIs("as %s", "it is");
  VEXOInfo::PrintfRaw("50% raw");
  VEXOInfo::PrintfRaw(longText.c_str());
  VEXOInfo::PrintfRaw(nullptr);
  VEXOInfo::PrintfAsItIs(nullptr);
  VEXOInfo::Untab();
  VEXOInfo_NoTabPrintf("c %d", 1);

  const std::vector<std::string> expected = {"   as it is\n", "50% raw\n", longText + "\n", "Message : c 1\n"};
  EXPECT_EQ(Lines(recorder), expected);
  for (const RecordedEvent& event : recorder.events)
    EXPECT_EQ(event.level, 50);
}

TEST(VEXOPrintChannels, MatricesArePrintedRowByRowFromColumns) {
  double m34[12];
  float m44[16];
  for (int i = 0; i < 16; ++i) {
    if (i < 12)
      m34[i] = i;
    m44[i] = static_cast<float>(i) / 2;
  }
  float points[] = {1, 2, 3, -4.5f, 5.25f, 60};
  for (const Channel& c : kChannels) {
    SCOPED_TRACE(c.title);
    EventRecorder recorder;
    c.tab();
    c.print3x4(m34);
    c.print4x4(m44);
    c.printPoints(points, 2);
    c.printPoints(points, 0);
    c.printPoints(nullptr, 2);
    c.print3x4(nullptr);
    c.untab();

    // The formats end with a line feed of their own, before the one the
    // event writes.
    const std::string p = std::string(c.prefix) + "   ";
    const std::vector<std::string> expected = {
        p + "[0.000, 3.000, 6.000, 9.000]\n\n",     p + "[1.000, 4.000, 7.000, 10.000]\n\n",
        p + "[2.000, 5.000, 8.000, 11.000]\n\n",    p + "[ 0.000,  2.000,  4.000,  6.000]\n\n",
        p + "[ 0.500,  2.500,  4.500,  6.500]\n\n", p + "[ 1.000,  3.000,  5.000,  7.000]\n\n",
        p + "[ 1.500,  3.500,  5.500,  7.500]\n\n", p + "{ 1.000,  2.000,  3.000}\n\n",
        p + "{-4.500,  5.250, 60.000}\n\n",
    };
    EXPECT_EQ(Lines(recorder), expected);
  }

  EventRecorder recorder;
  float m33[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  VEXOInfo::Print3x3Matrix(m33);
  VEXOInfo::Print3x3Matrix(nullptr);
  const std::vector<std::string> expected = {"Message : [1.000, 4.000, 7.000]\n\n",
                                             "Message : [2.000, 5.000, 8.000]\n\n",
                                             "Message : [3.000, 6.000, 9.000]\n\n"};
  EXPECT_EQ(Lines(recorder), expected);
}

TEST(VEXOPrintChannels, DebugPrintsOnlyWithoutIndentation) {
  EventRecorder recorder;
  double m34[12] = {};
  float m44[16] = {};
  VEXODebug::Printf("not %s", "sent");
  VEXODebug::Print3x4Matrix(m34);
  VEXODebug::Print4x4Matrix(m44);
  VEXODebug::PrintPointArray(m44, 2);
  VEXODebug::Tab();
  VEXODebug_Tab();
  EXPECT_EQ(_VEXOTraceTab.load(), 2);
  VEXODebug::NoTabPrintf("debug %d", 10);
  VEXODebug::Untab();
  VEXODebug_Untab();
  EXPECT_EQ(_VEXOTraceTab.load(), 0);
  VEXOAssert::Printf("check %s failed", "x");

  ASSERT_EQ(recorder.events.size(), 2u);
  EXPECT_EQ(recorder.events[0].name, "VEXODebugEvent");
  EXPECT_EQ(recorder.events[0].level, 10);
  EXPECT_EQ(recorder.events[0].line, "debug 10\n");
  EXPECT_EQ(recorder.events[1].name, "VEXOAssertEvent");
  EXPECT_EQ(recorder.events[1].level, 90);
  EXPECT_EQ(recorder.events[1].line, "Assert : check x failed\n");

  VEXOTest_Tab();
  EXPECT_EQ(_VEXOTestTab.load(), 1);
  VEXOTest_Untab();
  EXPECT_EQ(_VEXOTestTab.load(), 0);
}

TEST(VEXOPrintChannels, TimerMeasuresMillisecondsOnce) {
  EXPECT_EQ(VEXODebug::StopTimer(nullptr), 0.0f);
  void* token = VEXODebug::StartTimer();
  ASSERT_NE(token, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const float elapsed = VEXODebug::StopTimer(token);
  EXPECT_GE(elapsed, 20.0f);
  EXPECT_LT(elapsed, 60000.0f);
}

TEST(VEXOPrintChannelsConcurrency, CountersAndPrintsFromManyThreads) {
  EventRecorder recorder;
  std::vector<std::thread> threads;
  constexpr int kThreads = 4;
  constexpr int kRounds = 1000;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < kRounds; ++i) {
        VEXOWarning::Tab();
        VEXOWarning::Printf("round %d", i);
        VEXOWarning::Untab();
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(_VEXOWarningTab.load(), 0);
  EXPECT_EQ(recorder.events.size(), static_cast<std::size_t>(kThreads * kRounds));
}

} // namespace
