/*
 * Turns notifications into lines of text that tests can compare. The Recording template answers
 * notify for every interface and formats values, while each recorder on top only forwards its own
 * setters to record. All of them add to a NotificationLog held by reference, so the log must
 * outlive its recorders.
 */
#ifndef VEXOBASE_TESTS_MODELDATA_RECORDINGOBSERVERS_H
#define VEXOBASE_TESTS_MODELDATA_RECORDINGOBSERVERS_H

// Observers of every type that write each notification they receive into
// one shared log, from any thread.

#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <vexobase/modeldata/Gk_Observer.h>
#include <vexobase/text/Gk_String.h>

class NotificationLog {
public:
  void add(const std::string& line) {
    std::lock_guard<std::mutex> guard(lock_);
    lines_.push_back(line);
  }
  // Hands over the lines so far and leaves the log empty, in one locked step. A line added
  // meanwhile by another thread lands in this batch or the next, not in both.
  std::vector<std::string> take() {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::string> lines;
    lines.swap(lines_);
    return lines;
  }

private:
  std::mutex lock_;
  std::vector<std::string> lines_;
};

// Lines read "<observer> <notification> <value>", or "<observer> notify".
template <class Base>
class Recording : public Base {
public:
  Recording(NotificationLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  void notify() override { log_.add(name_ + " notify"); }

protected:
  template <class... Values>
  void record(const char* what, const Values&... values) {
    // The line is built in full before the log is touched, so lines from different threads cannot
    // mix. With the name "progress", record("setMax", 10) gives "progress setMax 10".
    std::ostringstream line;
    line << name_ << ' ' << what;
    ((line << ' ' << values), ...);
    log_.add(line.str());
  }

private:
  NotificationLog& log_;
  std::string name_;
};

// The length comes from dataLen, so the copy does not depend on a terminating zero.
inline std::string text(const Gk_String& s) { return std::string(static_cast<char*>(s), s.dataLen()); }

class IntRecorder : public Recording<Gk_IntObserver> {
public:
  using Recording::Recording;
  void setInt(int value) override { record("setInt", value); }
};

class RealRecorder : public Recording<Gk_RealObserver> {
public:
  using Recording::Recording;
  void setDouble(double value) override { record("setDouble", value); }
};

class TextRecorder : public Recording<Gk_TextObserver> {
public:
  using Recording::Recording;
  void setString(const Gk_String& value) override { record("setString", text(value)); }
};

class EntityRecorder : public Recording<Gk_EntityObserver> {
public:
  using Recording::Recording;
  void setEntityCallback(void* first, void* second) override { record("setEntityCallback", first, second); }
};

class ProgressRecorder : public Recording<Gk_ProgressObserver> {
public:
  using Recording::Recording;
  void setMax(int max) override { record("setMax", max); }
  void setDone(int done) override { record("setDone", done); }
  void setOver(double seconds) override { record("setOver", seconds); }
  void setIntInfo(int value) override { record("setIntInfo", value); }
  void setDoubleInfo(double value) override { record("setDoubleInfo", value); }
  void setStringInfo(const Gk_String& value) override { record("setStringInfo", text(value)); }
};

#endif
