#ifndef VEXOBASE_STREAM_VEXOFILTERINPUTSTREAM_H
#define VEXOBASE_STREAM_VEXOFILTERINPUTSTREAM_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/stream/VEXOInputStream.h>

// An input stream that forwards to the stream it wraps; the base of the
// decorating input streams (packets, line counting). The wrapped stream is
// not owned and must outlive the filter.
//
// Pushing back a single byte is not forwarded: a filter that can give a
// byte back overrides add(char), otherwise it raises as the base does.
class VEXOBASE_API VEXOFilterInputStream : public VEXOInputStream {
public:
  explicit VEXOFilterInputStream(VEXOInputStream* source);
  ~VEXOFilterInputStream() override;

  int readChar() override;
  int read(char* const data, int len) override;
  long skip(long n) override;
  int available() const override;
  using VEXOInputStream::add;
  bool add(const Gk_String& s) override;
  long getCurrentOffset() const override;
  void setOffset(long offset) override;
  void reFill() override;
  char* getCurrentPacket(int& pos, int& length) override;

protected:
  VEXOFilterInputStream(const VEXOFilterInputStream& other) = default;
};

#endif
