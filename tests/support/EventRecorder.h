#ifndef VEXOBASE_TESTS_SUPPORT_EVENTRECORDER_H
#define VEXOBASE_TESTS_SUPPORT_EVENTRECORDER_H

// A listener that records what it is handed, for the tests of every suite
// that sends events. It joins the bus in force when built and leaves it when
// destroyed.

#include <string>
#include <vector>

#include <vexobase/common/VEXCEvent.h>
#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/common/VEXCEventListener.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

struct RecordedEvent {
  std::string name;
  VEXOEventLevel level;
  std::string line;
  bool timed;
  long clock;
  std::int64_t time;
};

// The line an event writes on a stream.
inline std::string LineOf(VEXCEvent& event) {
  VEXOStringOutputStream stream;
  event.GetFormattedDescription(&stream);
  return stream.contents();
}

class EventRecorder : public VEXCEventListener {
public:
  EventRecorder() { VEXCEventBus::GetEventBus()->AddListener(this); }
  ~EventRecorder() override { VEXCEventBus::GetEventBus()->RemoveListener(this); }

  void HandleEvent(VEXCEvent& event) override {
    RecordedEvent recorded{event.GetEventName(), event.GetEventLevel(), LineOf(event), event.IsTimed(), 0, 0};
    event.GetClock(recorded.clock);
    event.GetTime(recorded.time);
    events.push_back(recorded);
  }

  std::vector<RecordedEvent> events;
};

#endif
