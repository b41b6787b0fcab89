// Reads tokens from arbitrary bytes with Gk_Source over a packet stream.
// The first byte chooses the packet size and the reader; the next few
// bytes, up to the first zero, are the whitespace set. Checks that tokens
// hold no whitespace, that peek() and next() agree, and that the tokens and
// the whitespace between them give back the input.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <vexobase/exchange/Gk_PacketInputStream.h>
#include <vexobase/exchange/Gk_Source.h>
#include <vexobase/stream/VEXOStringInputStream.h>

namespace {

void require(bool condition) {
  if (!condition)
    std::abort();
}

std::string text(const Gk_String& s) {
  return s.len() > 0 ? std::string(static_cast<const char*>(s), s.len()) : "";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2)
    return 0;
  const int packetSize = 1 + data[0] % 16;
  const bool peekFirst = (data[0] & 0x10) != 0;
  const char* rest = reinterpret_cast<const char*>(data + 1);
  const size_t restSize = size - 1;
  const size_t whiteLength = strnlen(rest, restSize < 4 ? restSize : 4);
  const std::string white(rest, whiteLength);
  // The body: the bytes after the set, up to the first zero (the stream
  // serves a C text).
  const char* bodyStart = rest + whiteLength + (whiteLength < restSize ? 1 : 0);
  const size_t bodyLimit = static_cast<size_t>(reinterpret_cast<const char*>(data) + size - bodyStart);
  const std::string body(bodyStart, strnlen(bodyStart, bodyLimit));
  if (body.empty())
    return 0;

  VEXOStringInputStream stream{Gk_String(body.c_str())};
  Gk_PacketInputStream packets(&stream, packetSize);
  Gk_Source source(&packets, false);
  const Gk_Source::WhiteSpace set(white.c_str());
  source.setWhiteSpace(set);

  std::string tokens;
  for (int guard = 0; guard <= static_cast<int>(body.size()); ++guard) {
    const std::string peeked = peekFirst ? text(source.peek()) : std::string();
    const std::string token = text(source.next());
    if (peekFirst)
      require(peeked == token);
    if (token.empty())
      break;
    for (char c : token)
      require(!set.isSpace(c));
    tokens += token;
  }
  std::string expected;
  for (char c : body)
    if (!set.isSpace(c))
      expected.push_back(c);
  require(tokens == expected);
  require(source.isEmpty());
  return 0;
}
