/*
 * Checks the bookkeeping of the timing logger: how it pairs start and end events, which clock it
 * measures by, how runs add up and what the summary looks like. Most tests skip the event bus and
 * hand the logger events with chosen time stamps, so the expected figures are exact. The summary
 * test activates the logger and also sends events through the bus, while an EventRecorder collects
 * what is printed. A last test makes sure that copies do not share records with their source.
 */
#include <vexobase/timing/VEXOTimingLogger.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vexobase/common/VEXCTaskEvent.h>
#include <vexobase/timing/VEXOEndTaskEvent.h>

#include <support/EventRecorder.h>

namespace {

// Start and end events with the stamps the bus would have put on them,
// handed straight to a logger.
class VEXOTimingLoggerTest : public testing::Test {
protected:
  // The time is in whole calendar seconds and the clock in milliseconds.
  void Start(const char* task, std::int64_t time, long clock) {
    VEXCStartTaskEvent event("start", task, VEXO_LEVEL_MESSAGE);
    Stamp(event, time, clock);
  }
  void End(const char* task, std::int64_t time, long clock) {
    // The event is silent, and its result plays no part in the figures.
    VEXOEndTaskEvent event(VEXO_RESULT_SUCCESS, "end", task, VEXO_LEVEL_MESSAGE, true);
    Stamp(event, time, clock);
  }
  void Stamp(VEXCEvent& event, std::int64_t time, long clock) {
    // Both stamps are set before the event is handed over, since the logger takes its figures from
    // them.
    event.SetTime(time);
    event.SetClock(clock);
    logger_.HandleEvent(event);
  }

  VEXOTimingLogger::TaskStatistics Statistics(const char* task) const {
    // Filled with -1, so a field that the logger left unset does not pass for a measured zero.
    VEXOTimingLogger::TaskStatistics statistics{-1, -1, -1, -1};
    EXPECT_EQ(logger_.GetTaskStatistics(task, statistics), VEXO_RESULT_SUCCESS) << task;
    return statistics;
  }
  // Asks without failing the test, for tasks that are expected to be missing.
  bool Recorded(const char* task) const {
    VEXOTimingLogger::TaskStatistics statistics{};
    return logger_.GetTaskStatistics(task, statistics).IsSuccess();
  }

  VEXOTimingLogger logger_;
};

TEST_F(VEXOTimingLoggerTest, RunsOfATaskAddUpByTheClockOrBeyondTenMinutesByTheCalendar) {
  Start("Read File", 1000, 10000);
  End("Read File", 1002, 12500);
  VEXOTimingLogger::TaskStatistics s = Statistics("Read File");
  EXPECT_EQ(s.calls, 1);
  // The clock moved from 10000 to 12500, which is 2.5 s; the calendar stamps alone would give 2.
  EXPECT_DOUBLE_EQ(s.elapsed, 2.5);
  EXPECT_EQ(s.kernel, 0);
  EXPECT_EQ(s.user, 0);

  // 600 calendar seconds are still measured by the clock...
  Start("Read File", 2000, 20000);
  // Exactly 600 is still within the limit, so the 250 ms of the clock count.
  End("Read File", 2600, 20250);
  // ...601 in whole calendar seconds.
  Start("Read File", 3000, 30000);
  End("Read File", 3601, 30250);
  s = Statistics("Read File");
  EXPECT_EQ(s.calls, 3);
  // The third run spans 601 calendar seconds, past the limit, so its 250 ms on the clock are
  // ignored. The sum is 603.75.
  EXPECT_DOUBLE_EQ(s.elapsed, 2.5 + 0.25 + 601);

  // The clock may wrap between start and end.
  Start("Mesh", 4000, INT_MAX - 499);
  // 499 steps lead to INT_MAX, one more wraps to INT_MIN and 500 follow: 1000 ms in all. A plain
  // difference of the two stamps would be hugely negative.
  End("Mesh", 4001, INT_MIN + 500);
  EXPECT_DOUBLE_EQ(Statistics("Mesh").elapsed, 1.0);
  EXPECT_EQ(logger_.GetOpenTaskCount(), 0);
}

TEST_F(VEXOTimingLoggerTest, ConversionAndTranslationKeepTheirLastRun) {
  for (const char* task : {"Translation", "Conversion"}) {
    Start(task, 0, 0);
    End(task, 0, 4000);
    // The second run replaces the first: 1.5 s and one call, where other tasks would show 5.5 s
    // and two.
    Start(task, 10, 10000);
    End(task, 10, 11500);
    const VEXOTimingLogger::TaskStatistics s = Statistics(task);
    EXPECT_EQ(s.calls, 1) << task;
    EXPECT_DOUBLE_EQ(s.elapsed, 1.5) << task;
  }
}

TEST_F(VEXOTimingLoggerTest, AnEndDiscardsTheTasksOpenedInsideItAndAnUnmatchedEndRecordsNothing) {
  Start("A", 0, 0);
  Start("B", 0, 100);
  EXPECT_EQ(logger_.GetOpenTaskCount(), 2);
  // Ending A also drops B, which was opened after it, so the later end of B finds no start and
  // leaves no entry.
  End("A", 0, 1000);
  EXPECT_EQ(logger_.GetOpenTaskCount(), 0);
  EXPECT_DOUBLE_EQ(Statistics("A").elapsed, 1.0);
  End("B", 0, 1100);
  EXPECT_FALSE(Recorded("B"));

  // Pairing compares the identifier exactly.
  Start("C", 0, 0);
  End("c", 0, 10);
  // The end that matched nothing has still emptied the list of open tasks, so C cannot be ended
  // any more.
  EXPECT_EQ(logger_.GetOpenTaskCount(), 0);
  EXPECT_FALSE(Recorded("C"));
}

TEST_F(VEXOTimingLoggerTest, RepairUntimedAndOtherEventsChangeNothing) {
  // Repair is left out by its identifier: neither its start nor its end leaves a trace.
  Start("Repair", 0, 0);
  End("Repair", 0, 10);
  // It bears the name of a task but is a plain event and not timed, so it must not open one.
  VEXCEvent untimed("Read File", VEXO_LEVEL_MESSAGE);
  logger_.HandleEvent(untimed);
  EXPECT_EQ(logger_.GetOpenTaskCount(), 0);
  EXPECT_FALSE(Recorded("Repair"));

  // A start of another kind than start or end.
  class OtherTaskEvent : public VEXCTaskEvent {
  public:
    OtherTaskEvent() : VEXCTaskEvent("other", "Read File", VEXO_LEVEL_MESSAGE) {}
    // The class passes as a timed task event in all but its kind, so the logger has to look at the
    // kind and not take everything that is no end for a start.
    VEXOTaskEventKind GetKind() const override { return static_cast<VEXOTaskEventKind>(2); }
  } other;
  logger_.HandleEvent(other);
  EXPECT_EQ(logger_.GetOpenTaskCount(), 0);
}

TEST_F(VEXOTimingLoggerTest, StatisticsOfOneTaskInAnyCaseAreOneEntry) {
  Start("Read File", 0, 0);
  End("Read File", 0, 1000);
  // Each start and end agree in case here, since pairing is exact; only the table of results
  // ignores case. The runs of 1 s and 2 s meet in one entry.
  Start("READ FILE", 0, 0);
  End("READ FILE", 0, 2000);
  const VEXOTimingLogger::TaskStatistics s = Statistics("read file");
  EXPECT_EQ(s.calls, 2);
  EXPECT_DOUBLE_EQ(s.elapsed, 3.0);
}

std::vector<std::string> Lines(const EventRecorder& recorder) {
  std::vector<std::string> lines;
  for (const RecordedEvent& event : recorder.events)
    lines.push_back(event.line);
  return lines;
}

// Rebuilds a figure line of the summary: the name right-aligned in 50 columns, four figures with
// four decimals, then the calls with an "x". The kernel, user and cpu columns are fixed at zero.
std::string TaskLine(const char* task, double elapsed, int calls) {
  char line[256];
  std::snprintf(line, sizeof line, "Message : %50s = %10.4f %10.4f %10.4f %10.4f %8dx\n", task, elapsed, 0.0, 0.0,
                0.0, calls);
  return line;
}

TEST_F(VEXOTimingLoggerTest, FinalizePrintsTheSummaryOnceWhileActive) {
  EventRecorder recorder;
  // Finalize on a logger that was never initialized prints nothing.
  logger_.Finalize();
  EXPECT_TRUE(recorder.events.empty());

  logger_.Initialize();
  EXPECT_TRUE(logger_.IsActive());
  // Initializing an active logger again does not repeat the announcement.
  logger_.Initialize();
  const std::vector<std::string> on{"Message : Task Timing On\n"};
  EXPECT_EQ(Lines(recorder), on);

  // Without tasks the summary is its two banners.
  logger_.Finalize();
  EXPECT_FALSE(logger_.IsActive());
  const std::vector<std::string> empty{
      "Message : Task Timing On\n",
      "Message : ================ Start Timing Performance Summary ================\n",
      "Message : ================= End Timing Performance Summary =================\n",
  };
  EXPECT_EQ(Lines(recorder), empty);

  // Handed over while the logger is inactive; the record is kept through the next Initialize and
  // appears in the summary below.
  Start("Read File", 0, 0);
  End("Read File", 0, 2500);
  recorder.events.clear();
  logger_.Initialize();
  // Active, the logger takes its events from the bus.
  VEXCStartTaskEvent start("start", "Write", VEXO_LEVEL_MESSAGE);
  VEXCEventBus::Fire(start);
  VEXOResult success = VEXO_RESULT_SUCCESS;
  VEXOEndTaskEvent end(success, "end", "Write", VEXO_LEVEL_MESSAGE, true);
  VEXCEventBus::Fire(end);
  EXPECT_EQ(Statistics("Write").calls, 1);
  // Removes the announcement and whatever the bus delivered, so that index 0 is the first banner.
  recorder.events.clear();
  logger_.Finalize();
  // The second call finds the logger inactive and adds nothing, which the count of nine confirms:
  // two banners, five lines of explanation and two tasks.
  logger_.Finalize();
  std::vector<std::string> lines = Lines(recorder);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "Message : ================ Start Timing Performance Summary ================\n");
  EXPECT_EQ(lines[1],
            "Message :                 # task = elapsed(s), kernel(s), user(s), cpu=kernel+user(s), #calls \n");
  EXPECT_EQ(lines[2], "Message :                 #        elapsed= wall clock time\n");
  EXPECT_EQ(lines[3], "Message :                 #        kernel = system calls time\n");
  EXPECT_EQ(lines[4], "Message :                 #        user   = user code time\n");
  EXPECT_EQ(lines[5], "Message :                 #        cpu    = actual cpu time\n");
  // The task lines come in the table's order.
  const std::vector<std::string> tasks{lines[6], lines[7]};
  const std::string readFile = TaskLine("Read File", 2.5, 1);
  EXPECT_TRUE(tasks[0] == readFile || tasks[1] == readFile) << tasks[0] << tasks[1];
  // The times of "Write" were stamped by the bus and vary, so only the first 60 characters are
  // compared: 10 for "Message : " and 50 for the padded name.
  EXPECT_EQ(tasks[0] == readFile ? tasks[1].substr(0, 10 + 50) : tasks[0].substr(0, 10 + 50),
            "Message : " + std::string(45, ' ') + "Write");
  EXPECT_EQ(lines[8], "Message : ================= End Timing Performance Summary =================\n");
}

TEST_F(VEXOTimingLoggerTest, CopiesOwnTheirRecords) {
  Start("Outer", 0, 0);
  Start("Inner", 0, 0);
  End("Inner", 0, 1000);
  {
    VEXOTimingLogger copy(logger_);
    // Outer is still open in the original, and the copy takes over open tasks as well as finished
    // ones.
    EXPECT_EQ(copy.GetOpenTaskCount(), 1);
    VEXCStartTaskEvent start("start", "Inner", VEXO_LEVEL_MESSAGE);
    copy.HandleEvent(start);
    VEXOEndTaskEvent end(VEXO_RESULT_SUCCESS, "end", "Outer", VEXO_LEVEL_MESSAGE, true);
    // Ends Outer in the copy and thereby drops the second Inner; the Inner entry found below is
    // the one copied from the original.
    copy.HandleEvent(end);
    VEXOTimingLogger::TaskStatistics s{};
    EXPECT_EQ(copy.GetTaskStatistics("Inner", s), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(copy.GetTaskStatistics("Outer", s), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(copy.GetOpenTaskCount(), 0);

    VEXOTimingLogger assigned;
    assigned = copy;
    // The second assignment has to replace everything the first one brought: nothing was open in
    // copy, one task is open in logger_.
    assigned = logger_;
    EXPECT_EQ(assigned.GetOpenTaskCount(), 1);
  }
  // The copies have been changed and destroyed by now, and Outer has to be still open and
  // unrecorded here, so that its end gives the full 3 s.
  EXPECT_EQ(logger_.GetOpenTaskCount(), 1);
  EXPECT_FALSE(Recorded("Outer"));
  End("Outer", 0, 3000);
  EXPECT_DOUBLE_EQ(Statistics("Outer").elapsed, 3.0);
}

} // namespace
