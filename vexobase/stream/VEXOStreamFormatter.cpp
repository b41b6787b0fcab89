/*
 * Turns values into narrow text and writes it to the installed VEXOOutputStream. An operator<<
 * passes its argument to a dump overload; numbers are printed into numberBuffer by the current
 * printf-style format and sent on by writeNumber, while strings end up in dump(const char*).
 * Layout and reference objects work the other way round: dump calls the object, which writes back
 * through the formatter it is given, so a derived formatter's overrides apply. Without a stream
 * the number and text dumps write nothing.
 */
#include <vexobase/stream/VEXOStreamFormatter.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <vexobase/stream/VEXOOutputStream.h>
#include <vexobase/text/Gk_ROString.h>
#include <vexobase/text/Gk_String.h>
#include <vexobase/text/VEXODoubleText.h>
#include <vexobase/text/VEXOString.h>
#include <vexobase/text/VEXOStringAsciiCharUtil.h>
#include <vexobase/text/VEXOStringUtil.h>

namespace {

// The '#' keeps the decimal point and the trailing zeros that G would drop: 1.5 prints as
// 1.50000000000000, and RemoveTrailingZeros then works on that text.
constexpr const char* kDoubleFormat = "%#.15G";
constexpr const char* kExponentPattern = "E";
constexpr const char* kIntFormat = "%d";
constexpr const char* kUIntFormat = "%u";
constexpr const char* kLongFormat = "%ld";
constexpr const char* kULongFormat = "%lu";

// The text of `format` objects. One per thread, so that formatters on
// different threads never race on it; within a thread each format call
// reuses it, and an object made earlier shows the latest text.
thread_local char formatBuffer[512];

// Sixteen levels of margin, written as a suffix of this text.
constexpr char kBlanks[] = "                                                                ";
constexpr int kBlanksPerLevel = 4;
constexpr int kLevelsPerWrite = (sizeof kBlanks - 1) / kBlanksPerLevel;

// A number printed by a caller's format; returns the length of the text,
// cut to the buffer. A null format prints nothing rather than handing null
// to printf.
template <class T>
std::size_t printNumber(char (&buffer)[128], const char* format, T value) {
  const int length = format != nullptr ? std::snprintf(buffer, sizeof buffer, format, value) : -1;
  if (length < 0) {
    buffer[0] = '\0';
    return 0;
  }
  // snprintf returns the length the full text would have had, so a 200-character result is
  // reported as 127, the characters that fit before the terminator.
  return std::min(static_cast<std::size_t>(length), sizeof buffer - 1);
}

using Object = VEXOStreamFormatter::VEXOStreamFormatterObject;

// Objects of define and refer: they write their value through the
// formatter they are given, with that formatter's formats.
class LongObject : public Object {
public:
  explicit LongObject(long value) : value_(value) {}
  void dump(VEXOStreamFormatter& f) const override { f << value_; }

private:
  long value_;
};

class PointerObject : public Object {
public:
  explicit PointerObject(const void* p) : p_(p) {}
  void dump(VEXOStreamFormatter& f) const override { f << p_; }

private:
  const void* p_;
};

} // namespace

VEXOStreamFormatter::VEXOStreamFormatterObject::~VEXOStreamFormatterObject() = default;

void VEXOStreamFormatter::VEXOStreamFormatterObject::dump(VEXOStreamFormatter& f) const { f.dump(text); }

VEXOStreamFormatter::VEXOStreamFormatterMargin::~VEXOStreamFormatterMargin() = default;

void VEXOStreamFormatter::VEXOStreamFormatterMargin::dump(VEXOStreamFormatter& f) const {
  const char* const end = kBlanks + sizeof kBlanks - 1;
  // With count 18 the first pass writes all 64 blanks and the second, for the 2 levels left,
  // starts 8 characters before the terminator. A count of zero or below writes nothing.
  for (int levels = count; levels > 0; levels -= kLevelsPerWrite) {
    const int piece = levels < kLevelsPerWrite ? levels : kLevelsPerWrite;
    f.dump(end - piece * kBlanksPerLevel);
  }
}

void VEXOStreamFormatter::VEXOStreamFormatterMargin::incr() { ++count; }

// There is no floor at zero: an extra decr() takes count to -1 and the next incr() only brings it
// back to 0, so unpaired calls shift the margin of later blocks.
void VEXOStreamFormatter::VEXOStreamFormatterMargin::decr() { --count; }

VEXOStreamFormatter::VEXOStreamFormatter(VEXOOutputStream* stream)
    : margin(new VEXOStreamFormatterMargin(this)), blank(new VEXOStreamFormatterObject(" ")),
      endl(new VEXOStreamFormatterObject("\n")), empty(new VEXOStreamFormatterObject("")), stream(stream) {
  InitializeFormats();
  numberBuffer[0] = '\0';
}

// Flushes the stream installed at this moment but does not delete it, so that stream must outlive
// the formatter or be taken out first with installOutputStream(nullptr).
VEXOStreamFormatter::~VEXOStreamFormatter() {
  if (stream != nullptr)
    stream->flush();
}

// The previous stream is handed back unflushed. Null switches output off until another stream is
// installed.
VEXOOutputStream* VEXOStreamFormatter::installOutputStream(VEXOOutputStream* newStream) {
  VEXOOutputStream* previous = stream;
  stream = newStream;
  return previous;
}

// Keeps the pointer, not the text, so the format must stay alive while it is installed, and it
// must consume exactly one double. Null is accepted and makes dump(double) print no characters.
const char* VEXOStreamFormatter::setDoubleFormat(const char* format) {
  const char* previous = doubleFormat;
  doubleFormat = format;
  if (format != nullptr && std::strchr(format, 'G') != nullptr)
    exponentPattern = kExponentPattern;
  return previous;
}

// As in the three setters below, the pointer is kept and the format later meets one value of the
// setter's own type in snprintf, so its conversion must match: "%ld" would be wrong here.
const char* VEXOStreamFormatter::setIntFormat(const char* format) {
  const char* previous = intFormat;
  intFormat = format;
  return previous;
}

const char* VEXOStreamFormatter::setUIntFormat(const char* format) {
  const char* previous = uintFormat;
  uintFormat = format;
  return previous;
}

const char* VEXOStreamFormatter::setLongFormat(const char* format) {
  const char* previous = longFormat;
  longFormat = format;
  return previous;
}

const char* VEXOStreamFormatter::setULongFormat(const char* format) {
  const char* previous = ulongFormat;
  ulongFormat = format;
  return previous;
}

// Assigns this file's own constants, whose addresses dump(double) looks for when it picks the
// default path. A later call drops formats set by callers but leaves the stream and the layout
// objects alone.
void VEXOStreamFormatter::InitializeFormats() {
  doubleFormat = kDoubleFormat;
  exponentPattern = kExponentPattern;
  intFormat = kIntFormat;
  uintFormat = kUIntFormat;
  longFormat = kLongFormat;
  ulongFormat = kULongFormat;
  trimTrailingZeros = 1;
}

void VEXOStreamFormatter::SetTrailingZerosRemovalFormat() { trimTrailingZeros = 1; }

VEXOStreamFormatter::VEXOStreamFormatterObjectHandle VEXOStreamFormatter::define(long value) {
  return VEXOStreamFormatterObjectHandle(new LongObject(value));
}

VEXOStreamFormatter::VEXOStreamFormatterObjectHandle VEXOStreamFormatter::define(const void* p) {
  return VEXOStreamFormatterObjectHandle(new PointerObject(p));
}

// Plain text has no links, so a reference is written as the value itself. define is virtual, so a
// derived class that overrides it alone changes refer as well.
VEXOStreamFormatter::VEXOStreamFormatterObjectHandle VEXOStreamFormatter::refer(long value) {
  return define(value);
}

VEXOStreamFormatter::VEXOStreamFormatterObjectHandle VEXOStreamFormatter::refer(const void* p) {
  return define(p);
}

VEXOStreamFormatter::VEXOStreamFormatterObjectHandle VEXOStreamFormatter::format(const char* fmt, ...) {
  formatBuffer[0] = '\0';
  if (fmt != nullptr) {
    va_list args;
    va_start(args, fmt);
    // Cuts the text to 511 characters and a terminator. A failure empties the buffer instead of
    // returning, because va_end must still run.
    if (std::vsnprintf(formatBuffer, sizeof formatBuffer, fmt, args) < 0)
      formatBuffer[0] = '\0';
    va_end(args);
  }
  return VEXOStreamFormatterObjectHandle(new VEXOStreamFormatterObject(formatBuffer));
}

VEXOString VEXOStreamFormatter::DoubleToString(double value) { return VEXOStringFromDouble(value); }

void VEXOStreamFormatter::dump(const VEXOString& s) {
  if (stream == nullptr || s.length() < 1)
    return;
  const VEXOStringAsciiCharUtil ascii(s, true, '_');
  dump(static_cast<const char*>(ascii));
}

void VEXOStreamFormatter::dump(const VEXOStreamFormatterObject* object) {
  if (object != nullptr)
    object->dump(*this);
}

void VEXOStreamFormatter::dump(const void* p) {
  if (stream == nullptr)
    return;
  // The '#' flag puts 0x in front of nonzero values only, so a null pointer that arrives here
  // prints as 0; operator<< writes NULL for it instead.
  writeNumber(printNumber(numberBuffer, "%#lx", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(p))));
}

void VEXOStreamFormatter::dump(const char* text) {
  if (stream != nullptr && text != nullptr)
    stream->write(text, static_cast<int>(std::strlen(text)));
}

// Formats are compared by address, so a caller's own array with the same characters takes the
// printf path. There the number is printed in full first and then shortened in numberBuffer.
void VEXOStreamFormatter::dump(double value) {
  if (stream == nullptr)
    return;
  // The default settings take the path without printf; it writes the same text.
  const bool defaults =
      doubleFormat == kDoubleFormat && exponentPattern == kExponentPattern && trimTrailingZeros == 1;
  writeNumber(defaults ? PrintDefaultDouble(numberBuffer, value)
                       : RemoveTrailingZeros(printNumber(numberBuffer, doubleFormat, value)));
}

void VEXOStreamFormatter::dump(unsigned long value) {
  if (stream == nullptr)
    return;
  writeNumber(printNumber(numberBuffer, ulongFormat, value));
}

void VEXOStreamFormatter::dump(long value) {
  if (stream == nullptr)
    return;
  writeNumber(printNumber(numberBuffer, longFormat, value));
}

void VEXOStreamFormatter::dump(unsigned int value) {
  if (stream == nullptr)
    return;
  writeNumber(printNumber(numberBuffer, uintFormat, value));
}

void VEXOStreamFormatter::dump(int value) {
  if (stream == nullptr)
    return;
  writeNumber(printNumber(numberBuffer, intFormat, value));
}

void VEXOStreamFormatter::dump(char c) {
  if (stream != nullptr)
    stream->writeChar(c);
}

// Needs a non-null stream, which the number dumps check before they print. The length excludes the
// terminator and is 0 after a null or failed format.
void VEXOStreamFormatter::writeNumber(std::size_t length) {
  stream->write(numberBuffer, static_cast<int>(length));
}

std::size_t VEXOStreamFormatter::PrintDefaultDouble(char (&text)[128], double value) {
  return VEXOPrintDefaultDouble(text, value);
}

// Works on the text already in numberBuffer and returns its new length, so it has to run after
// printing and before writeNumber.
std::size_t VEXOStreamFormatter::RemoveTrailingZeros(std::size_t length) {
  if (trimTrailingZeros != 1)
    return length;
  return KeepDecimalAndOneZeroForTrailingZeros(numberBuffer, length, exponentPattern);
}

std::size_t VEXOStreamFormatter::KeepDecimalAndOneZeroForTrailingZeros(char* text, std::size_t length,
                                                                       const char* pattern) {
  return VEXOKeepDecimalAndOneZero(text, length, pattern);
}

std::size_t VEXOStreamFormatter::SeparateBaseAndExpPart(const char* text, std::size_t length,
                                                        const char* pattern) {
  return VEXOMantissaLength(text, length, pattern);
}

std::size_t VEXOStreamFormatter::TruncateTrailingZeroesKeepingDecimalAndOneZero(const char* mantissa,
                                                                                std::size_t length) {
  return VEXOTrimFractionZeros(mantissa, length);
}

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, char c) {
  f.dump(c);
  return f;
}

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, int value) {
  f.dump(value);
  return f;
}

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, unsigned int value) {
  f.dump(value);
  return f;
}

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, long value) {
  f.dump(value);
  return f;
}

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, unsigned long value) {
  f.dump(value);
  return f;
}

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, double value) {
  f.dump(value);
  return f;
}

// Null text writes nothing, unlike a null const void*, which writes NULL.
VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const char* text) {
  f.dump(text);
  return f;
}

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXOString& s) {
  f.dump(s);
  return f;
}

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f,
                                const VEXOStreamFormatter::VEXOStreamFormatterObject* object) {
  f.dump(object);
  return f;
}

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const void* p) {
  if (p == nullptr)
    f.dump("NULL");
  else
    f.dump(p);
  return f;
}

// dump(const char*) measures with strlen, so a zero byte inside the string ends the output there.
// The subset copy is a temporary that lives until the dump call has returned.
VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const Gk_String& s) {
  if (s.len() == 0)
    return f;
  // The text ends at its terminator; raw bytes without one are written
  // through a terminated copy rather than read past their end.
  if (s[s.len() - 1] == '\0')
    f.dump(static_cast<const char*>(s));
  else
    f.dump(static_cast<const char*>(s.subset(0, s.dataLen())));
  return f;
}

VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const Gk_ROString& s) {
  f.dump(static_cast<const char*>(s));
  return f;
}
