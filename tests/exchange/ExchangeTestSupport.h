#ifndef VEXOBASE_TESTS_EXCHANGE_EXCHANGETESTSUPPORT_H
#define VEXOBASE_TESTS_EXCHANGE_EXCHANGETESTSUPPORT_H

// What the exchange tests share: buffers over a text, and a record of both
// reporting channels (standard output and events) around an operation.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <support/EventRecorder.h>

// What one operation printed on standard output and posted as events.
struct Reported {
  std::string printed;
  std::vector<RecordedEvent> events;

  // The lines of the events, in order.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const RecordedEvent& event : events)
      lines.push_back(event.line);
    return lines;
  }
};

inline Reported Observe(const std::function<void()>& operation) {
  EventRecorder recorder;
  testing::internal::CaptureStdout();
  operation();
  Reported reported;
  reported.printed = testing::internal::GetCapturedStdout();
  reported.events = recorder.events;
  return reported;
}

inline const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

inline unsigned int Length(const std::string& text) { return static_cast<unsigned int>(text.size()); }

#endif
