/*
 * Draws one text bar on standard error and keeps it clear of logged events. Each phase's bar takes
 * the maximum and the done counts from its observable and passes them to one shared line, which
 * redraws itself only when the percentage changes. A mutex guards what that line last showed,
 * since reports and events may come from different threads.
 */
#include "ProgressBar.h"

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/modeldata/Gk_ObservableDoc.h>

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

constexpr int kBarWidth = 30;

void writeAll(const char* text, std::size_t length) {
  // write may take only part of the text, so the loop goes on from the first unwritten byte; an
  // error drops the rest.
  while (length > 0) {
    const ssize_t written = write(STDERR_FILENO, text, length);
    if (written <= 0)
      return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

} // namespace

bool ProgressLine::IsWanted() { return isatty(STDERR_FILENO) == 1; }

ProgressLine::ProgressLine() : shown_(false), percent_(-1) { VEXCEventBus::GetEventBus()->AddListener(this); }

ProgressLine::~ProgressLine() {
  Wipe();
  VEXCEventBus::GetEventBus()->RemoveListener(this);
}

void ProgressLine::Draw(const char* label, long done, long max) {
  const int percent = max > 0 ? static_cast<int>(100 * (done < max ? done : max) / max) : 0;
  // Jobs report from several threads; one draw at a time is enough.
  std::unique_lock<std::mutex> guard(lock_, std::try_to_lock);
  if (!guard.owns_lock() || percent == percent_)
    return;
  percent_ = percent;
  char bar[kBarWidth + 1];
  // Integer division rounds down: 37 done of 50 gives 74 percent, and 74 * 30 / 100 = 22 filled
  // cells, which leaves 8 dots.
  const int filled = percent * kBarWidth / 100;
  std::memset(bar, '#', filled);
  std::memset(bar + filled, '.', kBarWidth - filled);
  bar[kBarWidth] = '\0';
  char text[128];
  const int length = std::snprintf(text, sizeof text, "\r%-12s [%s] %3d%%", label, bar, percent);
  writeAll(text, static_cast<std::size_t>(length));
  shown_ = true;
}

void ProgressLine::Wipe() {
  std::lock_guard<std::mutex> guard(lock_);
  if (shown_) {
    const char wipe[] = "\r\033[K";
    writeAll(wipe, sizeof wipe - 1);
  }
  shown_ = false;
  percent_ = -1;
}

void ProgressLine::HandleEvent(VEXCEvent&) { Wipe(); }

ProgressBar::ProgressBar(ProgressLine& line, const char* label) : line_(line), label_(label), max_(0) {}

ProgressBar::~ProgressBar() = default;

void ProgressBar::setMax(int max) {
  max_.store(max, std::memory_order_relaxed);
  line_.Draw(label_, 0, max);
}

void ProgressBar::setDone(int done) { line_.Draw(label_, done, max_.load(std::memory_order_relaxed)); }

void ProgressBar::setOver(double) { line_.Wipe(); }

ProgressDisplay::ProgressDisplay(std::initializer_list<Phase> phases)
    : line_(ProgressLine::IsWanted() ? new ProgressLine() : nullptr) {
  if (line_ == nullptr)
    return;
  for (const Phase& phase : phases) {
    ProgressBar* bar = new ProgressBar(*line_, phase.label);
    if (Gk_ObservableDoc::attachObserver(phase.path, bar))
      bars_.emplace_back(phase.path, bar);
    else
      delete bar;
  }
}

ProgressDisplay::~ProgressDisplay() {
  // A bar is detached before it is deleted, so that no observable reports to a dead object, and
  // the line goes last because the bars hold a reference to it.
  for (const auto& [path, bar] : bars_) {
    (void)Gk_ObservableDoc::removeObserver(path, bar);
    delete bar;
  }
  delete line_;
}
