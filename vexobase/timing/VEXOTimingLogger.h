#ifndef VEXOBASE_TIMING_VEXOTIMINGLOGGER_H
#define VEXOBASE_TIMING_VEXOTIMINGLOGGER_H

#include <atomic>
#include <cstdint>

#include <vexobase/common/VEXCEventListener.h>
#include <vexobase/containers/VEXOHashMap.h>
#include <vexobase/containers/VEXOStack.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>

class VEXCEvent;
class VEXOBasePerformanceMonitor;

// Measures how long the tasks of a translation take. Every task is
// bracketed by a start and an end task event (VEXOStartTaskEvents.h,
// VEXOEndTaskEvent.h) carrying its identifier and the clock and calendar
// time the bus stamped on them; the logger pairs them and adds up, per
// identifier, the number of runs, the elapsed time and, with a performance
// monitor (VEXOBasePerformanceMonitor, the "VEXOPerf" module), the kernel
// and user processor time. Finalize prints the summary through VEXOInfo.
//
// A host switches it on with the environment variable "VEXOTaskTiming"
// (true, yes or on) and brackets the translation with SetUp and Stop:
//
//   VEXOTimingLogger::SetUp();   // "Task Timing On"; loads the monitor
//   ... the translation sends its start and end task events ...
//   VEXOTimingLogger::Stop();    // the summary; lets go of the monitor
//
// "VEXOTaskInfoDetailed" true adds a line at every start and end, the
// figures of every run and the monitor's statistics after each.
//
// Pairing: a start pushes an open record; an end pops records until one of
// the same identifier (exact text) and discards the others, which were
// opened inside it and never ended; an end without a start empties the
// stack and records nothing. The "Repair" task is ignored, and so are
// events whose stamps cannot be read. The elapsed time is the difference
// of the library clock in milliseconds, or of the calendar times in whole
// seconds once a run takes more than 600 seconds. "Conversion" and
// "Translation" keep their last run only. Statistics are kept under the
// identifier ignoring case: "read file" adds to "Read File".
//
// The logger is driven by the bus, one event at a time; the start and end
// of a task must reach it in order. SetUp, Stop and Finalize belong to
// single-threaded phases.
class VEXOBASE_API VEXOTimingLogger : public VEXCEventListener {
public:
  // What is known of one task identifier.
  struct TaskStatistics {
    std::int32_t calls;
    double elapsed;
    double kernel;
    double user;
  };

  // Inactive, nothing recorded. Resets the detailed switch of
  // "VEXOTaskInfoDetailed" to off.
  VEXOTimingLogger();
  // The copy records what the source has recorded, open tasks included, in
  // records of its own; it is not registered on the bus.
  VEXOTimingLogger(const VEXOTimingLogger& other);
  VEXOTimingLogger& operator=(const VEXOTimingLogger& other);

  void HandleEvent(VEXCEvent& event) override;
  // Finalize; records still open are dropped unreported.
  ~VEXOTimingLogger() override;

  // With "VEXOTaskTiming" true: loads the performance monitor (none when the
  // "VEXOPerf" module is missing), switches task timing on, reads
  // "VEXOTaskInfoDetailed" when it is set, and makes the process-wide logger
  // Initialize. Otherwise nothing.
  static void SetUp();
  // When task timing is on: the process-wide logger's Finalize, then the
  // monitor is handed back and its module let go. Task timing stays on.
  static void Stop();
  // Whether SetUp has switched task timing on; until then end-task events
  // are not sent (VEXOEndTaskEvent::Fire).
  static bool IsTaskTimingOn();

  // When inactive: prints "Task Timing On", joins the bus in force and
  // becomes active. Reads no environment and loads no monitor.
  void Initialize();
  // When active, prints the summary; then leaves the bus and becomes
  // inactive in any case. What was recorded stays, so a later Initialize
  // goes on from it.
  void Finalize();

  bool IsActive() const { return active; }
  // The figures of the task; failure, statistics untouched, when none is
  // recorded.
  VEXOResult GetTaskStatistics(const VEXOString& task, TaskStatistics& statistics) const;
  // The tasks started and not yet ended.
  int GetOpenTaskCount() const { return open.Size(); }

private:
  struct OpenTask;
  using TaskTable = VEXOHashMap<VEXOString, TaskStatistics>;

  void StartTask(const VEXOString& task, std::int64_t time, long clock);
  void EndTask(const VEXOString& task, std::int64_t time, long clock);
  void PrintSummary();
  void CopyFrom(const VEXOTimingLogger& other);
  void DropOpenTasks();

  // The process-wide logger that SetUp and Stop drive.
  static VEXOTimingLogger& Timer();

  bool active;
  // OpenTask records, owned, the innermost on top.
  VEXOStack open;
  TaskTable tasks;

  // Timer(), made when the library is loaded.
  static VEXOTimingLogger* const _timer;
  static VEXOBasePerformanceMonitor* _pMonitor;
  static std::atomic<bool> _detailedTaskInfo;
};

#endif
