/*
 * Serves bytes out of an in-memory packet that is filled from the source in blocks. The position
 * and fill counters bound the unread bytes, and the reading methods call hasBytes() to fetch the
 * next packet when none are left. The length of the packet string is its capacity, while fill says
 * how much of it is valid.
 */
#include <vexobase/exchange/Gk_PacketInputStream.h>

#include <algorithm>
#include <cstring>

namespace {

// More than this many consumed bytes make a reFill() worth its move.
constexpr int kKeepRestThreshold = 2000;

} // namespace

Gk_PacketInputStream::Gk_PacketInputStream(VEXOInputStream* source, int packetSize)
    : VEXOFilterInputStream(source), packet(nullptr, packetSize), position(0), fill(0) {}

Gk_PacketInputStream::Gk_PacketInputStream(const Gk_PacketInputStream& other)
    : VEXOFilterInputStream(other), packet(other.packet), position(other.position), fill(other.fill) {}

Gk_PacketInputStream& Gk_PacketInputStream::operator=(const Gk_PacketInputStream& other) {
  if (this != &other) {
    VEXOInputStream::operator=(other);
    packet = other.packet;
    position = other.position;
    fill = other.fill;
  }
  return *this;
}

Gk_PacketInputStream::~Gk_PacketInputStream() = default;

VEXOInputStream* Gk_PacketInputStream::duplicate() { return nullptr; }

bool Gk_PacketInputStream::hasBytes() {
  if (remaining() < 1)
    fetchPacket(false);
  return remaining() > 0;
}

int Gk_PacketInputStream::readChar() {
  if (!hasBytes())
    return -1;
  // The cast keeps a byte of 0xFF at 255, apart from the -1 that marks the end.
  return static_cast<unsigned char>(packet[position++]);
}

int Gk_PacketInputStream::read(char* const data, int len) {
  if (len < 1)
    return 0;
  int copied = 0;
  while (copied < len && hasBytes()) {
    const int n = std::min(len - copied, remaining());
    std::memcpy(data + copied, static_cast<const char*>(packet) + position, static_cast<std::size_t>(n));
    position += n;
    copied += n;
  }
  return copied > 0 ? copied : -1;
}

long Gk_PacketInputStream::skip(long n) {
  if (n < 0) {
    const int back = static_cast<int>(std::min<long>(-n, position));
    position -= back;
    return -back;
  }
  long skipped = 0;
  while (skipped < n && hasBytes()) {
    const int step = static_cast<int>(std::min<long>(n - skipped, remaining()));
    position += step;
    skipped += step;
  }
  return skipped > 0 || n == 0 ? skipped : -1;
}

int Gk_PacketInputStream::available() const { return fill + source->available() - position; }

void Gk_PacketInputStream::returnRest(const char* bytes, int n) {
  // The string is built before the counters are cleared, since remaining() depends on them. With
  // packet "bcd" at position 1, add("ab") returns "abcd" to the source.
  Gk_String back(bytes, n);
  if (remaining() > 0)
    back.append(remaining(), static_cast<char*>(packet) + position);
  position = 0;
  fill = 0;
  source->add(back);
}

bool Gk_PacketInputStream::add(char c) {
  // c is not stored: the byte already in the packet is served again, so c has to be the byte last
  // read.
  if (position > 0)
    --position;
  else
    returnRest(&c, 1);
  return true;
}

bool Gk_PacketInputStream::add(const Gk_String& s) {
  if (position >= s.len())
    position -= s.len();
  else
    returnRest(s, s.len());
  return true;
}

// The source stands past the whole packet, so the unread bytes are taken off: with the source at
// 8192, fill 4096 and position 100 the answer is 4196.
long Gk_PacketInputStream::getCurrentOffset() const { return source->getCurrentOffset() + position - fill; }

void Gk_PacketInputStream::setOffset(long offset) {
  if (remaining() > 0)
    returnRest(nullptr, 0);
  position = 0;
  fill = 0;
  source->setOffset(offset);
}

void Gk_PacketInputStream::reFill() { fetchPacket(true); }

char* Gk_PacketInputStream::getCurrentPacket(int& pos, int& length) {
  if (pos >= fill - 1) {
    fetchPacket(false);
    pos = 0;
  }
  length = fill;
  return packet;
}

void Gk_PacketInputStream::setCurrentPacket(Gk_String& p) {
  packet = p;
  fill = p.len();
}

void Gk_PacketInputStream::fetchPacket(bool keepRest) {
  char* const bytes = packet;
  const int size = packet.len();
  if (!keepRest) {
    // A failed read (-1) leaves the packet empty rather than negative.
    position = 0;
    fill = size > 0 ? std::max(source->read(bytes, size), 0) : 0;
    return;
  }
  // position can lie beyond fill after setCurrentPacket() with a shorter string, and the rest
  // would then be negative.
  if (fill < 1 || position <= kKeepRestThreshold || position > fill)
    return;
  const int rest = remaining();
  std::memmove(bytes, bytes + position, static_cast<std::size_t>(rest));
  // With size and fill 4096 and position 3000, the rest is 1096 bytes and up to 3000 are read
  // behind it.
  const int added = size > rest ? source->read(bytes + rest, size - rest) : 0;
  if (added < 1) {
    // Nothing came: the packet is put back as it was.
    std::memmove(bytes + position, bytes, static_cast<std::size_t>(rest));
    return;
  }
  fill = rest + added;
  position = 0;
}
