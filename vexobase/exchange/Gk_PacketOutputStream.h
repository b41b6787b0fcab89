#ifndef VEXOBASE_EXCHANGE_GK_PACKETOUTPUTSTREAM_H
#define VEXOBASE_EXCHANGE_GK_PACKETOUTPUTSTREAM_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/stream/VEXOFilterOutputStream.h>
#include <vexobase/text/Gk_String.h>

// Collects bytes into packets before writing them on to its sink, so that
// a writer of many small pieces makes few large writes. Pieces at least as
// long as the packet go straight through.
//
// Only write() goes through the packet. writeChar() and close() are the
// filter's and go straight to the sink, and neither close() nor the
// destructor writes the waiting bytes: call flush() or flushBuffer() first.
// The sink is not owned and must outlive the stream.
class VEXOBASE_API Gk_PacketOutputStream : public VEXOFilterOutputStream {
public:
  Gk_PacketOutputStream(VEXOOutputStream* sink, int packetSize);
  Gk_PacketOutputStream(const Gk_PacketOutputStream& other);
  Gk_PacketOutputStream& operator=(const Gk_PacketOutputStream& other);
  ~Gk_PacketOutputStream() override;

  // Writes the full packet first, then keeps c.
  void write(char c);
  void write(const char* const data, int len) override;
  // Writes the waiting bytes to the sink.
  void flushBuffer();
  // flushBuffer(), then the sink's flush().
  void flush() override;

protected:
  Gk_String packet;
  // Bytes waiting in the packet.
  std::int32_t count;

private:
  int packetSize() const { return packet.len(); }
};

#endif
