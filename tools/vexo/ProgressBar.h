#ifndef VEXO_TOOL_PROGRESSBAR_H
#define VEXO_TOOL_PROGRESSBAR_H

// A progress bar on the terminal, drawn by a host's progress observers.
//
// The bar is one line on standard error, redrawn in place while a phase
// runs and wiped when it ends. It lives only when standard error is a
// terminal. The line listens on the event bus as well, ahead of the
// loggers, and wipes the bar before any event is written, so that messages
// never land on the bar's line; the next progress draws it again.

#include <vexobase/common/VEXCEventListener.h>
#include <vexobase/modeldata/Gk_Observer.h>

#include <atomic>
#include <initializer_list>
#include <mutex>
#include <utility>
#include <vector>

class ProgressLine : public VEXCEventListener {
public:
  // Whether standard error is a terminal, where a bar can be drawn.
  static bool IsWanted();

  ProgressLine();
  // Wipes the bar and leaves the bus.
  ~ProgressLine() override;

  void Draw(const char* label, long done, long max);
  void Wipe();
  void HandleEvent(VEXCEvent& event) override;

private:
  std::mutex lock_;
  bool shown_;
  // The percentage last drawn; -1 forces the next draw.
  int percent_;
};

// One phase's bar: attached to a progress observable, it draws the phase
// on the line. Jobs on several threads may report at once.
class ProgressBar : public Gk_ProgressObserver {
public:
  ProgressBar(ProgressLine& line, const char* label);
  ~ProgressBar() override;

  void setMax(int max) override;
  void setDone(int done) override;
  void setOver(double seconds) override;

private:
  ProgressLine& line_;
  const char* label_;
  std::atomic<int> max_;
};

// The bars of a host: when standard error is a terminal, a line and one
// bar per progress path, attached for the lifetime of the object. Made
// before the loggers, so that the line hears every event first.
class ProgressDisplay {
public:
  struct Phase {
    const char* path;
    const char* label;
  };

  ProgressDisplay(std::initializer_list<Phase> phases);
  // Detaches the bars before they go.
  ~ProgressDisplay();
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;

private:
  ProgressLine* line_;
  std::vector<std::pair<const char*, ProgressBar*>> bars_;
};

#endif
