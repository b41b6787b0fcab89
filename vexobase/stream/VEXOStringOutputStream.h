#ifndef VEXOBASE_STREAM_VEXOSTRINGOUTPUTSTREAM_H
#define VEXOBASE_STREAM_VEXOSTRINGOUTPUTSTREAM_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/stream/VEXOOutputStream.h>
#include <vexobase/text/Gk_String.h>

// An output stream that collects every byte written in memory, for callers
// that want formatted output as text (VEXOStringFromDouble, event lines in
// tests, dumps kept for later).
class VEXOBASE_API VEXOStringOutputStream : public VEXOOutputStream {
public:
  VEXOStringOutputStream();
  VEXOStringOutputStream(const VEXOStringOutputStream& other);
  VEXOStringOutputStream& operator=(const VEXOStringOutputStream& other);
  ~VEXOStringOutputStream() override;

  // Appends the bytes as they are, zero bytes included.
  void write(const char* const data, int len) override;
  void flush() override;
  void close() override;

  // All bytes written so far, followed by a terminating zero. The pointer
  // stays valid until the next write or the stream's destruction.
  const char* contents() const;

protected:
  // The bytes written, kept with a terminating zero after them once
  // anything was written, so that contents() needs no copy.
  Gk_String text;
};

#endif
