#ifndef VEXOBASE_EXCHANGE_GK_PACKETINPUTSTREAM_H
#define VEXOBASE_EXCHANGE_GK_PACKETINPUTSTREAM_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/stream/VEXOFilterInputStream.h>
#include <vexobase/text/Gk_String.h>

// Reads its source in large packets and serves the bytes from memory, for
// the token readers of text exchange files. Bytes can be given back (add)
// as long as they are in the packet; beyond its start they go back to the
// source. reFill() keeps the unread rest of a packet and tops it up, so
// that a reader scanning the packet in place (getCurrentPacket) always has
// a long stretch ahead of it.
//
// The source is not owned and must outlive the stream.
class VEXOBASE_API Gk_PacketInputStream : public VEXOFilterInputStream {
public:
  // A packet of packetSize bytes (none for a size below 1).
  Gk_PacketInputStream(VEXOInputStream* source, int packetSize);
  // Copies the packet and both counters; the source is shared.
  Gk_PacketInputStream(const Gk_PacketInputStream& other);
  Gk_PacketInputStream& operator=(const Gk_PacketInputStream& other);
  ~Gk_PacketInputStream() override;

  // Not supported: null.
  VEXOInputStream* duplicate() override;
  int readChar() override;
  // Copies from the packet, fetching packets as it runs out, until len
  // bytes are copied or a fetch brings nothing; -1 when no byte could be
  // copied (0 for a len below 1).
  int read(char* const data, int len) override;
  // Skips the same way; -1 when nothing could be skipped. A negative n
  // moves back within the packet, at most to its start, and answers minus
  // the bytes moved.
  long skip(long n) override;
  // The bytes left in the packet plus the source's available().
  int available() const override;
  // One byte, or a string, back in front of the stream: a step back within
  // the packet, else the unread rest goes back to the source behind the
  // given bytes and the packet is emptied.
  bool add(char c) override;
  bool add(const Gk_String& s) override;
  // The offset of the next byte served.
  long getCurrentOffset() const override;
  // Gives the unread rest back to the source, empties the packet, then
  // moves the source.
  void setOffset(long offset) override;
  void reFill() override;
  // The packet's bytes and, in length, how many are valid. When pos has
  // reached the last valid byte, a new packet is fetched first and pos
  // becomes 0.
  char* getCurrentPacket(int& pos, int& length) override;

  // The packet becomes a copy of p, all of it valid; the position stays.
  void setCurrentPacket(Gk_String& p);

protected:
  // keepRest false: a new packet from the source. keepRest true: when more
  // than 2000 bytes of the packet are consumed, the unread rest moves to
  // the front and the source fills the space after it; nothing changes
  // when the source brings nothing.
  virtual void fetchPacket(bool keepRest);

  Gk_String packet;
  // The next byte to serve and the number of valid bytes in the packet.
  std::int32_t position;
  std::int32_t fill;

private:
  // Gives the unread rest back to the source behind the bytes given, and
  // empties the packet.
  void returnRest(const char* bytes, int n);
  int remaining() const { return fill - position; }
  // Whether a byte is left, fetching a new packet when the packet is used up.
  bool hasBytes();
};

#endif
