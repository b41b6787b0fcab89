#ifndef VEXOBASE_STREAM_VEXOFILTEROUTPUTSTREAM_H
#define VEXOBASE_STREAM_VEXOFILTEROUTPUTSTREAM_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/stream/VEXOOutputStream.h>

// An output stream that passes everything on to the stream it wraps; the
// base of decorating streams, which override what they change. The wrapped
// stream is not owned and must outlive the filter.
class VEXOBASE_API VEXOFilterOutputStream : public VEXOOutputStream {
public:
  VEXOFilterOutputStream(const VEXOFilterOutputStream& other) = default;
  ~VEXOFilterOutputStream() override;

  void writeChar(char c) override;
  void write(const char* const data, int len) override;
  void flush() override;
  void close() override;

protected:
  explicit VEXOFilterOutputStream(VEXOOutputStream* sink) : VEXOOutputStream(sink) {}
};

#endif
