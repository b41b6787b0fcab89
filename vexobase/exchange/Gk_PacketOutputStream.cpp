/*
 * Gathers small writes in a packet, where count marks the next free byte, and passes them to the
 * sink through flushBuffer() when more would not fit or the caller flushes.
 */
#include <vexobase/exchange/Gk_PacketOutputStream.h>

#include <cstring>

Gk_PacketOutputStream::Gk_PacketOutputStream(VEXOOutputStream* sink, int packetSize)
    : VEXOFilterOutputStream(sink), packet(nullptr, packetSize), count(0) {}

Gk_PacketOutputStream::Gk_PacketOutputStream(const Gk_PacketOutputStream& other)
    : VEXOFilterOutputStream(other), packet(other.packet), count(other.count) {}

Gk_PacketOutputStream& Gk_PacketOutputStream::operator=(const Gk_PacketOutputStream& other) {
  if (this != &other) {
    VEXOOutputStream::operator=(other);
    packet = other.packet;
    count = other.count;
  }
  return *this;
}

Gk_PacketOutputStream::~Gk_PacketOutputStream() = default;

void Gk_PacketOutputStream::write(char c) {
  if (packetSize() < 1) {
    sink->write(&c, 1);
    return;
  }
  if (count == packetSize())
    flushBuffer();
  packet[count++] = c;
}

void Gk_PacketOutputStream::write(const char* const data, int len) {
  if (len < 1)
    return;
  if (len < packetSize()) {
    // With a packet of 10 and 7 bytes waiting, 3 more still fit exactly, while 4 cause a flush
    // first.
    if (packetSize() - count < len)
      flushBuffer();
    std::memcpy(static_cast<char*>(packet) + count, data, static_cast<std::size_t>(len));
    count += len;
    return;
  }
  // The waiting bytes came earlier, so they must reach the sink before this piece.
  flushBuffer();
  sink->write(data, len);
}

void Gk_PacketOutputStream::flushBuffer() {
  if (count > 0)
    sink->write(packet, count);
  count = 0;
}

void Gk_PacketOutputStream::flush() {
  flushBuffer();
  sink->flush();
}
