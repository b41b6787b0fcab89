#include <vexobase/diagnostics/VEXODiagnosticEvent.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/stream/VEXOStreamFormatter.h>

namespace {

char* allocateText(std::size_t length) {
  char* buffer = static_cast<char*>(VEXOMemoryManager::Allocate(length + 1));
  if (buffer == nullptr)
    throw VEXOAllocException();
  buffer[length] = '\0';
  return buffer;
}

char* duplicate(const char* message) {
  const std::size_t length = std::strlen(message);
  char* copy = allocateText(length);
  std::memcpy(copy, message, length);
  return copy;
}

} // namespace

VEXODiagnosticEvent::VEXODiagnosticEvent(const char* name, VEXOEventLevel level)
    : VEXCEvent(name, level), text(nullptr) {}

VEXODiagnosticEvent::VEXODiagnosticEvent(const VEXODiagnosticEvent& other)
    : VEXCEvent(other), text(other.text != nullptr ? duplicate(other.text) : nullptr) {}

VEXODiagnosticEvent::~VEXODiagnosticEvent() {
  // The events that Fire sends end with no text of their own.
  if (text != nullptr)
    VEXOMemoryManager::Deallocate(text);
}

void VEXODiagnosticEvent::FormatText(const char* format, va_list args) {
  if (format == nullptr)
    return;
  char buffer[kMessageSize];
  // vsnprintf cuts the output and always terminates it; on an encoding
  // error the buffer is undefined, so it counts as empty.
  if (std::vsnprintf(buffer, sizeof(buffer), format, args) < 0)
    buffer[0] = '\0';
  KeepText(buffer);
}

void VEXODiagnosticEvent::FormatLongText(const char* format, va_list args, int length) {
  // Measure first: the buffer is as long as the text that is kept, not as
  // long as the limit the caller allows.
  int needed = 0;
  if (format != nullptr) {
    va_list measure;
    va_copy(measure, args);
    needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
  }
  const std::size_t kept = static_cast<std::size_t>(std::clamp(needed, 0, std::max(length, 0)));
  text = allocateText(kept);
  if (kept > 0)
    std::vsnprintf(text, kept + 1, format, args);
}

void VEXODiagnosticEvent::SendWithLentText(const char* format, va_list args) {
  char buffer[kMessageSize];
  if (std::vsnprintf(buffer, sizeof(buffer), format, args) < 0)
    buffer[0] = '\0';
  class Loan {
  public:
    Loan(char*& text, char* lent) : text_(text), lent_(lent) { text_ = lent; }
    ~Loan() {
      if (text_ == lent_)
        text_ = nullptr;
    }
    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;

  private:
    char*& text_;
    char* lent_;
  };
  const Loan loan(text, buffer[0] != '\0' ? buffer : nullptr);
  VEXCEventBus::GetEventBus()->Send(*this);
}

void VEXODiagnosticEvent::KeepText(const char* message) {
  if (message != nullptr && message[0] != '\0')
    text = duplicate(message);
}

void VEXODiagnosticEvent::WriteLine(VEXOOutputStream* stream, const char* prefix) const {
  VEXOStreamFormatter formatter(stream);
  if (prefix != nullptr)
    formatter << prefix;
  if (text != nullptr)
    formatter << text;
  formatter << formatter.endl;
}
