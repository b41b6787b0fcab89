#include <vexobase/common/VEXCEvent.h>

#include <strings.h>

#include <climits>
#include <cstring>
#include <string_view>

#include <vexobase/common/VEXCLineWriter.h>

namespace {

struct NamedLevel {
  const char* name;
  VEXOEventLevel level;
};

constexpr NamedLevel kNamedLevels[] = {
    {"DEBUG", VEXO_LEVEL_DEBUG},     {"TEST", VEXO_LEVEL_TEST},     {"VERBOSE", VEXO_LEVEL_VERBOSE},
    {"MESSAGE", VEXO_LEVEL_MESSAGE}, {"INFO", VEXO_LEVEL_MESSAGE},  {"WARNING", VEXO_LEVEL_WARNING},
    {"ERROR", VEXO_LEVEL_ERROR},     {"ASSERT", VEXO_LEVEL_ASSERT}, {"NONE", VEXO_LEVEL_NONE},
};

// A text made only of decimal digits names that level; a number beyond the
// range of a level names none.
bool parseDecimalLevel(const char* text, VEXOEventLevel& level) {
  if (*text == '\0')
    return false;
  long long value = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9')
      return false;
    value = value * 10 + (*p - '0');
    // Checking after each digit keeps the sum well inside long long: at most 2147483647 * 10 + 9
    // is ever formed. "2147483648" is refused at its tenth digit, while "070" gives 70.
    if (value > INT_MAX)
      return false;
  }
  level = static_cast<VEXOEventLevel>(value);
  return true;
}

} // namespace

VEXCEvent::VEXCEvent(const char* name, VEXOEventLevel level) : level_(level), clock_(0), time_(0) {
  CopyName(name_, name);
}

VEXCEvent::VEXCEvent(const VEXCEvent& other)
    : VEXOAllocated(), level_(other.level_), clock_(other.clock_), time_(other.time_) {
  std::memcpy(name_, other.name_, sizeof(name_));
}

VEXCEvent::~VEXCEvent() = default;

void VEXCEvent::GetFormattedDescription(VEXOOutputStream* stream) {
  if (stream == nullptr)
    return;
  // Flushed like every line written through a formatter, so that lines of
  // all events reach a console in the order they were written.
  VEXCWriteLine(stream, name_, static_cast<int>(std::strlen(name_)));
}

bool VEXCEvent::IsTimed() const { return false; }

// A derived class needs its own override, or the copy would hold only this base part.
VEXCEvent* VEXCEvent::Clone() const { return new VEXCEvent(*this); }

void VEXCEvent::SetEventName(const char* name) { CopyName(name_, name); }

unsigned int VEXCEvent::GetClock(long& clock) const {
  clock = clock_;
  return 0;
}

unsigned int VEXCEvent::SetClock(const long& clock) {
  clock_ = static_cast<std::int32_t>(clock);
  return 0;
}

unsigned int VEXCEvent::GetTime(std::int64_t& time) const {
  time = time_;
  return 0;
}

unsigned int VEXCEvent::GetTime(long long& time) const {
  time = time_;
  return 0;
}

unsigned int VEXCEvent::SetTime(const std::int64_t& time) {
  time_ = time;
  return 0;
}

VEXOEventLevel VEXCEvent::GetLevel(const char* name, VEXOEventLevel fallback) {
  if (name == nullptr)
    return fallback;
  for (const NamedLevel& named : kNamedLevels) {
    if (strcasecmp(name, named.name) == 0)
      return named.level;
  }
  // Left unset because parseDecimalLevel writes it before returning true; "-1" and "7x" fail there
  // and give the fallback.
  VEXOEventLevel level;
  return parseDecimalLevel(name, level) ? level : fallback;
}

void VEXCEvent::CopyName(char* buffer, const char* text) {
  // strnlen bounds the read as well as the copy.
  CopyName(buffer, text != nullptr ? std::string_view(text, strnlen(text, kNameSize - 1)) : std::string_view(""));
}
