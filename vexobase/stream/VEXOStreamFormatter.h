#ifndef VEXOBASE_STREAM_VEXOSTREAMFORMATTER_H
#define VEXOBASE_STREAM_VEXOSTREAMFORMATTER_H

#include <cstddef>
#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOReferenceCount.h>

class Gk_ROString;
class Gk_String;
class VEXOOutputStream;
class VEXOString;
class VEXOValue;

// Typed text output on a VEXOOutputStream through operator<<, in the manner
// of an output text stream: the one path by which events, errors and dumps
// of library objects become text lines.
//
// Layout is carried by small shared objects, so that a derived formatter
// (the HTML one) changes the output without touching the callers. A dump
// writes, for each line, the `margin` object, the text, then the `endl`
// object, and calls margin->incr() before and margin->decr() after a nested
// block:
//
//   f << f.margin << "Origin: " << x << f.blank << y << f.endl;
//
// Numbers are printed through replaceable C printf formats into a 128-byte
// buffer; by default a double gets 15 significant digits and loses its
// trailing zeros down to one digit after the decimal point (1.0, 0.5,
// 1.0E+20). A caller that installs its own format keeps its output under 128
// characters; longer output is cut.
//
// A null stream makes every write a no-op. The formatter never owns its
// stream: the stream must outlive the formatter, which flushes it when
// destroyed. A formatter belongs to one thread at a time.
class VEXOBASE_API VEXOStreamFormatter : public VEXOAllocated {
public:
  class VEXOStreamFormatterObject;
  class VEXOStreamFormatterMargin;

  class VEXOBASE_API VEXOStreamFormatterObjectHandle : public VEXOTypedHandle<VEXOStreamFormatterObject> {
  public:
    using VEXOTypedHandle::VEXOTypedHandle;
  };

  class VEXOBASE_API VEXOStreamFormatterMarginHandle : public VEXOTypedHandle<VEXOStreamFormatterMargin> {
  public:
    using VEXOTypedHandle::VEXOTypedHandle;
  };

  // A shared piece of output. The base object writes a fixed text, which it
  // neither owns nor copies; derived objects write whatever they stand for
  // through the formatter they are given.
  class VEXOBASE_API VEXOStreamFormatterObject : public VEXOReferenceCount {
  public:
    explicit VEXOStreamFormatterObject(const char* text = nullptr) : text(text) {}
    ~VEXOStreamFormatterObject() override;

    // Writes `text` with the formatter's dump(const char*).
    virtual void dump(VEXOStreamFormatter& f) const;

  protected:
    const char* text;
  };

  // The indentation of a dump: four blanks per level. The depth has no lower
  // bound; a depth below zero indents nothing.
  class VEXOBASE_API VEXOStreamFormatterMargin : public VEXOStreamFormatterObject {
  public:
    explicit VEXOStreamFormatterMargin(VEXOStreamFormatter* formatter) : count(0), formatter(formatter) {}
    ~VEXOStreamFormatterMargin() override;

    void dump(VEXOStreamFormatter& f) const override;
    virtual void incr();
    virtual void decr();

  protected:
    std::int32_t count;
    // The formatter that made the margin; not owned. Copies of that
    // formatter share the margin and are not recorded here.
    VEXOStreamFormatter* formatter;
  };

  explicit VEXOStreamFormatter(VEXOOutputStream* stream = nullptr);
  // The copy shares the four layout objects with the source, so indenting
  // through one indents both; formats, flag and stream are copied.
  VEXOStreamFormatter(const VEXOStreamFormatter& other) = default;
  VEXOStreamFormatter& operator=(const VEXOStreamFormatter& other) = default;
  // Flushes the stream; does not delete it.
  virtual ~VEXOStreamFormatter();

  // Each returns the previous value, so that a caller can restore it.
  VEXOOutputStream* installOutputStream(VEXOOutputStream* stream);
  // The formats are kept by pointer: the caller keeps the texts alive.
  // A double format with a 'G' in it also restores the exponent pattern "E".
  const char* setDoubleFormat(const char* format);
  const char* setIntFormat(const char* format);
  const char* setUIntFormat(const char* format);
  const char* setLongFormat(const char* format);
  const char* setULongFormat(const char* format);

  // Back to "%#.15G", "%d", "%u", "%ld", "%lu", the pattern "E" and
  // trimming on.
  void InitializeFormats();
  void SetTrailingZerosRemovalFormat();

  // An object writing the number or the pointer ("NULL" for null). refer
  // gives the same as define here; the HTML formatter makes define an
  // anchor and refer a link to it.
  virtual VEXOStreamFormatterObjectHandle define(long value);
  virtual VEXOStreamFormatterObjectHandle define(const void* p);
  virtual VEXOStreamFormatterObjectHandle refer(long value);
  virtual VEXOStreamFormatterObjectHandle refer(const void* p);
  // Prints by fmt into one buffer of 512 characters (output cut to 511)
  // and returns an object writing that buffer. The buffer belongs to the
  // calling thread and is reused by its next format call from any
  // formatter, so write the object at once.
  virtual VEXOStreamFormatterObjectHandle format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

  // The text that a formatter with the default settings writes for value.
  static VEXOString DoubleToString(double value);

  // The layout objects, written by the callers between their texts.
  VEXOStreamFormatterMarginHandle margin;
  VEXOStreamFormatterObjectHandle blank;
  VEXOStreamFormatterObjectHandle endl;
  VEXOStreamFormatterObjectHandle empty;

protected:
  // Reached through operator<<. Every write goes to `stream` and does
  // nothing while it is null.
  virtual void dump(const VEXOValue& value);
  // Non-ASCII characters are written as '_'.
  virtual void dump(const VEXOString& s);
  virtual void dump(const VEXOStreamFormatterObject* object);
  // The pointer's value in "%#lx" form.
  virtual void dump(const void* p);
  virtual void dump(const char* text);
  virtual void dump(double value);
  virtual void dump(unsigned long value);
  virtual void dump(long value);
  virtual void dump(unsigned int value);
  virtual void dump(int value);
  virtual void dump(char c);

  VEXOOutputStream* stream;
  const char* doubleFormat;
  // The text that starts the exponent of a printed double; null turns the
  // trimming off.
  const char* exponentPattern;
  const char* intFormat;
  const char* uintFormat;
  const char* ulongFormat;
  const char* longFormat;
  // 1: doubles lose their trailing zeros.
  std::int32_t trimTrailingZeros;
  char numberBuffer[128];

private:
  // The number helpers pass the length of the text in numberBuffer along,
  // so that no step measures it again.
  void writeNumber(std::size_t length);
  // The default double output, "%#.15G" trimmed, into text.
  static std::size_t PrintDefaultDouble(char (&text)[128], double value);
  std::size_t RemoveTrailingZeros(std::size_t length);
  static std::size_t KeepDecimalAndOneZeroForTrailingZeros(char* text, std::size_t length,
                                                           const char* exponentPattern);
  // The length of the mantissa: the text before the first exponentPattern.
  static std::size_t SeparateBaseAndExpPart(const char* text, std::size_t length, const char* exponentPattern);
  static std::size_t TruncateTrailingZeroesKeepingDecimalAndOneZero(const char* mantissa, std::size_t length);

  friend VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, char c);
  friend VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, int value);
  friend VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, unsigned int value);
  friend VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, long value);
  friend VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, unsigned long value);
  friend VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, double value);
  friend VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const char* text);
  friend VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXOString& s);
  friend VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXOValue& value);
  friend VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f,
                                                      const VEXOStreamFormatterObject* object);
  friend VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const void* p);
  friend VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const Gk_String& s);
  friend VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const Gk_ROString& s);
};

// Each writes through the matching dump and returns the formatter, so that
// writes chain. A layout object or a handle to one writes the object; a
// null `const void*` writes "NULL".
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, char c);
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, int value);
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, unsigned int value);
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, long value);
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, unsigned long value);
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, double value);
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const char* text);
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXOString& s);
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXOValue& value);
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f,
                                             const VEXOStreamFormatter::VEXOStreamFormatterObject* object);
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const void* p);
// The visible text of the 8-bit strings.
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const Gk_String& s);
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const Gk_ROString& s);

#endif
