/*
 * Carries an error to the listeners on the bus, either as a formatted message or as a pointer to a
 * caller's error object. An event built from a format points to the shared FAIL_ERROR, so GetError
 * has an object to return in both cases; GetFormattedDescription picks its line by whether text is
 * set.
 */
#include <vexobase/diagnostics/VEXOErrorEvent.h>

#include <string_view>

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/diagnostics/VEXOError.h>

namespace {
constexpr std::string_view kName = "VEXOErrorEvent";
}

VEXOErrorEvent::VEXOErrorEvent(const char* format, ...)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_ERROR), error(&VEXOError::FAIL_ERROR) {
  va_list args;
  va_start(args, format);
  FormatText(format, args);
  va_end(args);
}

VEXOErrorEvent::VEXOErrorEvent(VEXOError& source) : VEXODiagnosticEvent(kName, VEXO_LEVEL_ERROR), error(&source) {}

VEXOErrorEvent::VEXOErrorEvent(va_list args, const char* format)
    : VEXODiagnosticEvent(kName, VEXO_LEVEL_ERROR), error(&VEXOError::FAIL_ERROR) {
  if (format != nullptr)
    FormatText(format, args);
}

VEXOErrorEvent::VEXOErrorEvent(const VEXOErrorEvent& other) : VEXODiagnosticEvent(other), error(other.error) {}

void VEXOErrorEvent::GetFormattedDescription(VEXOOutputStream* stream) {
  if (text != nullptr)
    WriteLine(stream, "Error : ");
  else
    error->GetFormattedDescription(stream);
}

VEXCEvent* VEXOErrorEvent::Clone() const { return new VEXOErrorEvent(*this); }

const VEXOError& VEXOErrorEvent::GetError() const { return *error; }

void VEXOErrorEvent::Fire(const char* format, ...) {
  if (format == nullptr)
    return;
  va_list args;
  va_start(args, format);
  // The null format leaves text unset, which SendWithLentText relies on: it overwrites the pointer
  // without freeing it.
  VEXOErrorEvent event(args, nullptr);
  event.SendWithLentText(format, args);
  va_end(args);
}

VEXOResult VEXOErrorEvent::Fire(VEXOError& error, const char* file, int line) {
  // Recorded before the send, so that listeners reading the error through GetError already find
  // the location.
  error.SetSourceFileInfo(file, line);
  VEXOErrorEvent event(error);
  VEXCEventBus::GetEventBus()->Send(event);
  return error.GetErrorType();
}
