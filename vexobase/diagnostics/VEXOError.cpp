#include <vexobase/diagnostics/VEXOError.h>

#include <cstdarg>
#include <cstdio>

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/core/VEXOErrorReport.h>
#include <vexobase/diagnostics/VEXODiagnosticEvent.h>
#include <vexobase/diagnostics/VEXOErrorEvent.h>
#include <vexobase/stream/VEXOStreamFormatter.h>

// Error events point to FAIL_ERROR, and any static initialiser of the
// library may raise one, so it is built ahead of every initialiser of
// default priority and, being built first, destroyed after them.
VEXOError VEXOError::FAIL_ERROR __attribute__((init_priority(101))) (VEXO_RESULT_FAILURE);

namespace {

// The error manager and the thread pool, which sit below the events, report
// through this: the token of a raised exception, a job's uncaught kernel
// failure. Installed as early as FAIL_ERROR is built, for the same reason.
void postError(const char* text) { VEXOError::Printf("%s", text); }

__attribute__((constructor(101))) void installErrorReporter() { VEXOSetErrorReporter(&postError); }

} // namespace

VEXOError::VEXOError() : code(static_cast<std::int32_t>(VEXO_RESULT_UNDETERMINED)), sourceLine(0) {}

VEXOError::VEXOError(long code) : code(static_cast<std::int32_t>(code)), sourceLine(0) {}

VEXOError::VEXOError(long code, const VEXOString& description)
    : code(static_cast<std::int32_t>(code)), description(description), sourceLine(0) {}

VEXOError::VEXOError(const VEXOError& other)
    : VEXOAllocated(), code(other.code), description(other.description), sourceFile(other.sourceFile),
      sourceLine(other.sourceLine) {}

VEXOError& VEXOError::operator=(const VEXOError& other) {
  code = other.code;
  description = other.description;
  sourceFile = other.sourceFile;
  sourceLine = other.sourceLine;
  return *this;
}

VEXOError::~VEXOError() = default;

VEXOResult VEXOError::SetDescription(VEXOString& text) {
  description = text;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOError::SetDescription(const VEXOString& text) {
  // The copy is a non-const lvalue, which selects the virtual overload; passing text itself would
  // call this function again without end.
  VEXOString copy(text);
  return SetDescription(copy);
}

VEXOResult VEXOError::GetDescription(VEXOString& out) const {
  out = description;
  return VEXO_RESULT_SUCCESS;
}

void VEXOError::GetFormattedDescription(VEXOOutputStream* stream) const {
  if (code == 0)
    return;
  VEXOStreamFormatter formatter(stream);
  if (description.length() > 0)
    formatter << "Error Description : " << description;
  else
    formatter << "Error " << static_cast<int>(code);
  formatter << formatter.endl;
}

void VEXOError::SetSourceFileInfo(const char* file, int line) {
  sourceFile = VEXOString(file, nullptr);
  sourceLine = line;
}

void VEXOError::Printf(const char* format, ...) {
  if (format == nullptr)
    return;
  char message[VEXODiagnosticEvent::kMessageSize];
  va_list args;
  va_start(args, format);
  // A negative result means that formatting failed, so the buffer is made an empty string; the
  // event then has no text and prints FAIL_ERROR's line.
  if (std::vsnprintf(message, sizeof(message), format, args) < 0)
    message[0] = '\0';
  va_end(args);
  // The text is already formatted, so it goes through "%s": a percent sign left in it, as in "50%
  // done", must not be read as a conversion.
  VEXOErrorEvent event("%s", message);
  VEXCEventBus::Fire(event);
}
