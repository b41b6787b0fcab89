#ifndef VEXOBASE_COMMON_VEXCEVENT_H
#define VEXOBASE_COMMON_VEXCEVENT_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

class VEXOOutputStream;

// The severity of an event. Listeners compare it with their threshold, so
// any number is a level; the library uses the values below.
using VEXOEventLevel = int;

inline constexpr VEXOEventLevel VEXO_LEVEL_FROM_ENVIRONMENT = -1;
inline constexpr VEXOEventLevel VEXO_LEVEL_DEBUG = 10;
inline constexpr VEXOEventLevel VEXO_LEVEL_TEST = 20;
inline constexpr VEXOEventLevel VEXO_LEVEL_VERBOSE = 30;
inline constexpr VEXOEventLevel VEXO_LEVEL_MESSAGE = 50;
inline constexpr VEXOEventLevel VEXO_LEVEL_WARNING = 70;
inline constexpr VEXOEventLevel VEXO_LEVEL_ERROR = 80;
inline constexpr VEXOEventLevel VEXO_LEVEL_ASSERT = 90;
inline constexpr VEXOEventLevel VEXO_LEVEL_NONE = 999;

// Something that happened, carried by the event bus from the code that
// raises it to the listeners. An event has a name, a level and, when it is
// timed, the clock tick and calendar time the bus stamped on it.
//
// Events are built on the sender's stack and live for one Send; a bus that
// keeps one longer holds a Clone. The name is kept in the event (a bounded
// copy), so a name built in a local buffer may go out of scope.
class VEXOBASE_API VEXCEvent : public VEXOAllocated {
public:
  VEXCEvent(const char* name, VEXOEventLevel level);

  // Writes the event as text: by default its name and a line feed.
  virtual void GetFormattedDescription(VEXOOutputStream* stream);
  virtual ~VEXCEvent();
  // Timed events get clock and time stamped before delivery.
  virtual bool IsTimed() const;
  // A heap copy of the same class; the caller deletes it.
  virtual VEXCEvent* Clone() const;

  const char* GetEventName() const { return name_; }
  void SetEventName(const char* name);

  VEXOEventLevel GetEventLevel() const { return level_; }

  // The stamped library clock (milliseconds since load) and calendar time
  // (seconds since the epoch); 0 until stamped. All return 0, success.
  unsigned int GetClock(long& clock) const;
  unsigned int SetClock(const long& clock);
  unsigned int GetTime(std::int64_t& time) const;
  // For callers that hold the time in a long long.
  unsigned int GetTime(long long& time) const;
  unsigned int SetTime(const std::int64_t& time);
  // The setters also take a plain reference, as the getters do.
  unsigned int SetClock(long& clock) { return SetClock(static_cast<const long&>(clock)); }
  unsigned int SetTime(std::int64_t& time) { return SetTime(static_cast<const std::int64_t&>(time)); }

  // The level named by `name` (DEBUG, TEST, VERBOSE, MESSAGE, INFO, WARNING,
  // ERROR, ASSERT, NONE, in any case, or a text of decimal digits), else
  // `fallback`.
  static VEXOEventLevel GetLevel(const char* name, VEXOEventLevel fallback);

protected:
  // For a name the caller knows the length of, as that of a constant: the
  // same bounded copy without measuring the name first.
  VEXCEvent(std::string_view name, VEXOEventLevel level) : level_(level), clock_(0), time_(0) {
    CopyName(name_, name);
  }
  VEXCEvent(const VEXCEvent& other);
  VEXCEvent& operator=(const VEXCEvent&) = delete;

  // Names and task texts longer than this are cut.
  static constexpr int kNameSize = 128;

  // Bounded copy of `text` (null as empty) into a buffer of kNameSize.
  static void CopyName(char* buffer, const char* text);
  static void CopyName(char* buffer, std::string_view text) {
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(kNameSize - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
  }

private:
  char name_[kNameSize];
  VEXOEventLevel level_;
  std::int32_t clock_;
  std::int64_t time_;
};

#endif
