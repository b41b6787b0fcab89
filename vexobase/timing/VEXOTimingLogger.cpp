/*
 * Turns the start and end events of tasks into running totals per task. HandleEvent filters what
 * the bus delivers and passes it to StartTask, which pushes an open record, or to EndTask, which
 * pops the matching record and adds the differences to the table that PrintSummary prints at the
 * end. The monitor pointer and the detailed switch are static and so shared by all loggers, while
 * the open records and the table belong to one logger. SetUp has to come before the first task
 * event, and Stop after the last.
 */
#include <vexobase/timing/VEXOTimingLogger.h>

#include <atomic>
#include <cstdio>
#include <ctime>

#include <vexobase/common/VEXCEvent.h>
#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/common/VEXCTaskEvent.h>
#include <vexobase/diagnostics/VEXOPrintChannels.h>
#include <vexobase/files/VEXOEnvironment.h>
#include <vexobase/text/VEXOStringAsciiCharUtil.h>
#include <vexobase/timing/VEXOBasePerformanceMonitor.h>

namespace {

// Up to this many seconds of calendar time a run is measured by the
// library clock, in milliseconds; beyond, in whole calendar seconds.
constexpr double kClockLimitSeconds = 600;

// Read by VEXOEndTaskEvent::Fire on any thread.
std::atomic<bool> taskTiming{false};

// An identifier for a printed line: US-ASCII, '_' for what it cannot hold.
class PrintedName {
public:
  // The converter holds the narrow text, so the pointer from Text is good only while this object
  // lives.
  explicit PrintedName(const VEXOString& name) : ascii_(name, true, '_') {}
  const char* Text() const {
    const char* text = ascii_;
    // A null passed for %s would be undefined, so a missing text prints as nothing.
    return text != nullptr ? text : "";
  }

private:
  VEXOStringAsciiCharUtil ascii_;
};

// "<identifier><what>", the label of a figure line.
void PrintFigure(const char* name, const char* what, double seconds) {
  // A label longer than 255 characters is cut, not overrun. The width of 50 used below is a
  // minimum that aligns the figures; longer labels push them to the right.
  char label[256];
  std::snprintf(label, sizeof label, "%s%s", name, what);
  VEXOInfo::Printf("%50s = %10.4f seconds", label, seconds);
}

bool IsOneOf(const VEXOString& task, const char* a, const char* b) {
  return task.compareTo(VEXOString(a)) == 0 || task.compareTo(VEXOString(b)) == 0;
}

} // namespace

// The state at the start of one run, against which EndTask takes its differences. The processor
// times stay 0 until StartTask has read them from the monitor.
struct VEXOTimingLogger::OpenTask : public VEXOAllocated {
  OpenTask(const VEXOString& name, std::int64_t time, std::int32_t clock)
      : name(name), time(time), clock(clock), kernel(0), user(0) {}

  VEXOString name;
  std::int64_t time;
  std::int32_t clock;
  double kernel;
  double user;
};

VEXOBasePerformanceMonitor* VEXOTimingLogger::_pMonitor = nullptr;
// This and the monitor pointer have constant initial values, set before any constructor runs, so
// the logger made during static initialisation can already use them.
std::atomic<bool> VEXOTimingLogger::_detailedTaskInfo{false};

VEXOTimingLogger& VEXOTimingLogger::Timer() {
  // Made on first use, so that a static initialiser of another file may
  // already set timing up, and destroyed at exit, when it prints the
  // summary of a run that was never stopped.
  static VEXOTimingLogger timer;
  return timer;
}

// Made when the library is loaded.
VEXOTimingLogger* const VEXOTimingLogger::_timer = &VEXOTimingLogger::Timer();

VEXOTimingLogger::VEXOTimingLogger() : active(false), open(), tasks(12) {
  _detailedTaskInfo.store(false, std::memory_order_relaxed);
}

// The active flag is copied without joining the bus, so an active copy prints a summary of its own
// when it is finalised.
VEXOTimingLogger::VEXOTimingLogger(const VEXOTimingLogger& other)
    : VEXCEventListener(), active(other.active), open(), tasks(12) {
  CopyFrom(other);
}

VEXOTimingLogger& VEXOTimingLogger::operator=(const VEXOTimingLogger& other) {
  // CopyFrom drops this logger's records before it reads the other's, so assigning a logger to
  // itself would lose them.
  if (this != &other) {
    active = other.active;
    CopyFrom(other);
  }
  return *this;
}

VEXOTimingLogger::~VEXOTimingLogger() {
  // The summary needs the monitor and the table, so it comes before anything is let go.
  Finalize();
  _pMonitor = nullptr;
  DropOpenTasks();
}

void VEXOTimingLogger::CopyFrom(const VEXOTimingLogger& other) {
  // Each logger owns its records, so that each is freed once; the table is
  // rebuilt, not shared, so that the two record apart from then on.
  DropOpenTasks();
  for (int i = 0; i < other.open.Size(); ++i)
    open.Push(new OpenTask(*static_cast<const OpenTask*>(other.open.ElementAt(i))));
  tasks.Reset(12);
  for (int slot = 0; slot < other.tasks.GetSlotCount(); ++slot) {
    if (other.tasks.IsUsed(slot))
      tasks.Insert(other.tasks.GetKey(slot), other.tasks.GetValue(slot));
  }
}

void VEXOTimingLogger::DropOpenTasks() {
  // The stack holds untyped pointers; the cast lets delete run the destructor that releases the
  // record's name.
  while (!open.IsEmpty())
    delete static_cast<OpenTask*>(open.Pop());
}

bool VEXOTimingLogger::IsTaskTimingOn() { return taskTiming.load(std::memory_order_relaxed); }

void VEXOTimingLogger::SetUp() {
  bool timing = false;
  // An unreadable variable counts as off, the same as one set to false.
  if (VEXOEnvironment::GetVariable("VEXOTaskTiming", timing).IsFailure() || !timing)
    return;
  _pMonitor = VEXOBasePerformanceMonitor::Instance();
  taskTiming.store(true, std::memory_order_relaxed);
  bool detailed = false;
  if (VEXOEnvironment::GetVariable("VEXOTaskInfoDetailed", detailed).IsSuccess())
    _detailedTaskInfo.store(detailed, std::memory_order_relaxed);
  // Joining the bus comes last, so the first event already finds the monitor and the detailed
  // switch in place.
  Timer().Initialize();
}

void VEXOTimingLogger::Stop() {
  if (!IsTaskTimingOn())
    return;
  // The summary prints the monitor's statistics, so it has to run before Clear. The pointer is set
  // to null afterwards because the monitor may no longer be used.
  Timer().Finalize();
  VEXOBasePerformanceMonitor::Instance();
  VEXOBasePerformanceMonitor::Clear();
  _pMonitor = nullptr;
}

void VEXOTimingLogger::Initialize() {
  // A second call would otherwise register the same listener again.
  if (active)
    return;
  VEXOInfo::Printf("Task Timing On");
  VEXCEventBus::GetEventBus()->AddListener(this);
  active = true;
}

void VEXOTimingLogger::Finalize() {
  // After Stop the logger is inactive, so the Finalize run by the destructor at exit prints no
  // second summary.
  if (active)
    PrintSummary();
  VEXCEventBus::GetEventBus()->RemoveListener(this);
  active = false;
}

VEXOResult VEXOTimingLogger::GetTaskStatistics(const VEXOString& task, TaskStatistics& statistics) const {
  return tasks.Get(task, statistics) ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

void VEXOTimingLogger::HandleEvent(VEXCEvent& event) {
  if (!event.IsTimed())
    return;
  // Being timed does not make an event a task event; those of another type give null here and are
  // ignored.
  const VEXCTaskEvent* taskEvent = dynamic_cast<const VEXCTaskEvent*>(&event);
  if (taskEvent == nullptr)
    return;
  char* identifier = nullptr;
  // This result is kept and combined with those of the two stamps below, so one check covers all
  // three reads.
  VEXOResult stamps = static_cast<long>(taskEvent->GetTaskIdentifier(identifier));
  if (identifier == nullptr)
    return;
  const VEXOString task(identifier);
  // Repairs come from pool threads and may overlap. On the single stack, an end arriving out of
  // order would discard the records of enclosing tasks that are still running.
  if (task.compareTo(VEXOString("Repair")) == 0)
    return;
  std::int64_t time = 0;
  long clock = 0;
  stamps &= static_cast<long>(event.GetTime(time));
  stamps &= static_cast<long>(event.GetClock(clock));
  if (!stamps.IsSuccess())
    return;
  switch (taskEvent->GetKind()) {
  case VEXCTaskEvent::VEXO_TASK_START:
    StartTask(task, time, clock);
    break;
  case VEXCTaskEvent::VEXO_TASK_END:
    EndTask(task, time, clock);
    break;
  default:
    break;
  }
}

void VEXOTimingLogger::StartTask(const VEXOString& task, std::int64_t time, long clock) {
  if (_detailedTaskInfo.load(std::memory_order_relaxed))
    VEXOInfo::Printf("***************************%s Started***************************", PrintedName(task).Text());
  // The clock is narrowed to 32 bits on purpose: EndTask subtracts in 32 bits as well, so the lost
  // high part cancels out.
  OpenTask* record = new OpenTask(task, time, static_cast<std::int32_t>(clock));
  open.Push(record);
  double kernel = 0;
  double user = 0;
  // The times are read last, so the work of printing the start line and making the record is not
  // charged to the task. Without a monitor they stay 0, and the task is still timed by the clock.
  if (_pMonitor != nullptr && _pMonitor->QueryProcessTimes(kernel, user).IsSuccess()) {
    record->kernel = kernel;
    record->user = user;
  }
}

void VEXOTimingLogger::EndTask(const VEXOString& task, std::int64_t time, long clock) {
  const bool detailed = _detailedTaskInfo.load(std::memory_order_relaxed);
  // Only detailed lines print the identifier.
  const PrintedName printed(detailed ? task : VEXOString());
  const char* name = printed.Text();
  if (detailed)
    VEXOInfo::Printf("***************************%s Ending***************************", name);
  OpenTask* record = nullptr;
  // With Conversion, Read File and Read Entities open, in that order, an end of Conversion pops
  // all three, deletes the inner two and keeps the record of Conversion.
  while (!open.IsEmpty()) {
    OpenTask* top = static_cast<OpenTask*>(open.Pop());
    if (top->name.compareTo(task) == 0) {
      record = top;
      break;
    }
    // Opened inside this task and never ended.
    delete top;
  }
  if (record == nullptr)
    return;

  // The calendar difference only chooses the source: up to 600 seconds the finer clock replaces
  // it, beyond that it is the result.
  double seconds = std::difftime(static_cast<std::time_t>(time), static_cast<std::time_t>(record->time));
  if (seconds <= kClockLimitSeconds) {
    // The 32-bit clock may have wrapped between the two stamps.
    const std::int32_t ticks =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(clock) - static_cast<std::uint32_t>(record->clock));
    // A start at 2147483000 and an end 1000 ms later, wrapped to -2147483296, still differ by 1000
    // ticks, which gives 1.0 second.
    seconds = ticks / 1000.0;
  }
  char formatted[64];
  std::snprintf(formatted, sizeof formatted, "%10.4f seconds.", seconds);

  // The zeros stand for a task not seen before, because a failed Get leaves them alone. With 2
  // calls and 3.5 seconds stored, a run of 1.25 seconds makes it 3 calls and 4.75 seconds.
  TaskStatistics statistics{0, 0, 0, 0};
  // Conversion and Translation keep their last run only.
  if (!IsOneOf(task, "Conversion", "Translation"))
    tasks.Get(task, statistics);
  statistics.calls += 1;
  statistics.elapsed += seconds;
  if (detailed) {
    char label[256];
    std::snprintf(label, sizeof label, "%s Elapsed Time", name);
    VEXOInfo::Printf("%50s = %s ", label, formatted);
  }
  if (_pMonitor != nullptr) {
    double kernel = 0;
    double user = 0;
    if (_pMonitor->QueryProcessTimes(kernel, user).IsSuccess()) {
      // An enclosing task includes the time of the tasks inside it, so the rows of the summary
      // must not be added up.
      const double dk = kernel - record->kernel;
      const double du = user - record->user;
      if (detailed) {
        PrintFigure(name, " Kernel Time", dk);
        PrintFigure(name, " User Time", du);
        PrintFigure(name, " CPU Time", dk + du);
      }
      statistics.kernel += dk;
      statistics.user += du;
    }
    if (detailed) {
      VEXOInfo::Printf("================ Start Task Performance Info ================");
      const VEXOResult shown = _pMonitor->PrintStatistics();
      (void)shown;
      VEXOInfo::Printf("================= End Task Performance Info =================");
    }
  }
  const int slot = tasks.Find(task);
  // Overwriting loses nothing, since statistics already contains the stored sums except for the
  // tasks that keep their last run.
  if (slot >= 0)
    tasks.GetValue(slot) = statistics;
  else
    tasks.Insert(task, statistics);
  // The record was popped and so belongs to this method; it is freed only here because its start
  // times are needed above.
  delete record;
}

void VEXOTimingLogger::PrintSummary() {
  if (_pMonitor != nullptr) {
    VEXOInfo::Printf("================ Start Memory Performance Summary ================");
    const VEXOResult shown = _pMonitor->PrintStatistics();
    (void)shown;
    VEXOInfo::Printf("================= End Memory Performance Summary =================");
  }
  VEXOInfo::Printf("================ Start Timing Performance Summary ================");
  // Without a monitor there is nothing to query, which is no failure.
  bool timed = true;
  if (_pMonitor != nullptr) {
    double kernel = 0;
    double user = 0;
    // When this query fails, the rows below show 0 in the three processor columns but keep elapsed
    // time and calls.
    timed = _pMonitor->QueryProcessTimes(kernel, user).IsSuccess();
    if (timed)
      VEXOInfo::Printf("%50s = %10.4f seconds", "Process total CPU Time", kernel + user);
  }
  if (tasks.GetCount() > 0) {
    VEXOInfo::Printf("                # task = elapsed(s), kernel(s), user(s), cpu=kernel+user(s), #calls ");
    VEXOInfo::Printf("                #        elapsed= wall clock time");
    VEXOInfo::Printf("                #        kernel = system calls time");
    VEXOInfo::Printf("                #        user   = user code time");
    VEXOInfo::Printf("                #        cpu    = actual cpu time");
    // Rows come out in the order of the table's slots, not in the order the tasks ran.
    for (int slot = 0; slot < tasks.GetSlotCount(); ++slot) {
      if (!tasks.IsUsed(slot))
        continue;
      const TaskStatistics& s = tasks.GetValue(slot);
      const double kernel = timed ? s.kernel : 0;
      const double user = timed ? s.user : 0;
      VEXOInfo::Printf("%50s = %10.4f %10.4f %10.4f %10.4f %8dx", PrintedName(tasks.GetKey(slot)).Text(),
                       s.elapsed, kernel, user, kernel + user, static_cast<int>(s.calls));
    }
  }
  VEXOInfo::Printf("================= End Timing Performance Summary =================");
}
