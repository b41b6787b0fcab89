#include <vexobase/exchange/Gk_PacketInputStream.h>
#include <vexobase/exchange/Gk_PacketOutputStream.h>

#include <string>

#include <gtest/gtest.h>

#include <vexobase/stream/VEXOStringInputStream.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

namespace {

std::string readAll(VEXOInputStream& in) {
  std::string out;
  for (int c; (c = in.readChar()) != -1;)
    out.push_back(static_cast<char>(c));
  return out;
}

std::string pattern(int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s.push_back(static_cast<char>('a' + i % 26));
  return s;
}

} // namespace

TEST(Gk_PacketInputStream, ServesBytesPacketByPacket) {
  VEXOStringInputStream text(Gk_String("abcdef"));
  Gk_PacketInputStream in(&text, 4);
  EXPECT_EQ(in.readChar(), 'a');
  EXPECT_EQ(in.getCurrentOffset(), 1);
  EXPECT_EQ(readAll(in), "bcdef");
  EXPECT_EQ(in.readChar(), -1);
  EXPECT_EQ(in.available(), 0);
  EXPECT_EQ(in.duplicate(), nullptr);

  VEXOStringInputStream six(Gk_String("abcdef"));
  Gk_PacketInputStream reader(&six, 4);
  char buffer[10];
  EXPECT_EQ(reader.read(buffer, 10), 6);
  EXPECT_EQ(std::string(buffer, 6), "abcdef");
  EXPECT_EQ(reader.read(buffer, 10), -1);
}

TEST(Gk_PacketInputStream, SkipsAndMovesBack) {
  VEXOStringInputStream text(Gk_String("abcdefgh"));
  Gk_PacketInputStream in(&text, 4);
  EXPECT_EQ(in.skip(5), 5);
  EXPECT_EQ(in.readChar(), 'f');
  EXPECT_EQ(in.skip(-1), -1);
  EXPECT_EQ(in.readChar(), 'f');
  // Back only to the packet's start.
  EXPECT_EQ(in.skip(-10), -2);
  EXPECT_EQ(in.readChar(), 'e');
  EXPECT_EQ(in.skip(10), 3);
  EXPECT_EQ(in.skip(1), -1);
}

TEST(Gk_PacketInputStream, GivesBytesBackWithinAndBeyondThePacket) {
  VEXOStringInputStream again(Gk_String("abcdefgh"));
  Gk_PacketInputStream p(&again, 4);
  for (int i = 0; i < 5; ++i)
    p.readChar();
  EXPECT_TRUE(p.add('e'));
  // At the packet's start the byte and the unread rest go back to the source.
  EXPECT_TRUE(p.add('d'));
  EXPECT_EQ(p.getCurrentOffset(), 3);
  EXPECT_TRUE(p.add(Gk_String("bc", 2)));
  EXPECT_EQ(readAll(p), "bcdefgh");

  VEXOStringInputStream moved(Gk_String("abcdefgh"));
  Gk_PacketInputStream q(&moved, 4);
  q.readChar();
  q.setOffset(6);
  EXPECT_EQ(readAll(q), "gh");
}

TEST(Gk_PacketInputStream, ReFillKeepsTheUnreadRest) {
  const std::string data = pattern(10000);
  VEXOStringInputStream text{Gk_String(data.c_str())};
  Gk_PacketInputStream in(&text, 4096);
  ASSERT_EQ(in.skip(2500), 2500);
  in.reFill();
  int pos = 0;
  int length = 0;
  const char* packet = in.getCurrentPacket(pos, length);
  EXPECT_EQ(length, 4096);
  EXPECT_EQ(std::string(packet, 1596), data.substr(2500, 1596));
  EXPECT_EQ(std::string(packet + 1596, 2500), data.substr(4096, 2500));
  EXPECT_EQ(in.getCurrentOffset(), 2500);
  EXPECT_EQ(readAll(in), data.substr(2500));

  // After only 100 bytes nothing moves.
  VEXOStringInputStream other{Gk_String(data.c_str())};
  Gk_PacketInputStream early(&other, 4096);
  early.skip(100);
  early.reFill();
  EXPECT_EQ(early.getCurrentOffset(), 100);
  pos = 0;
  EXPECT_EQ(std::string(early.getCurrentPacket(pos, length), 4), data.substr(0, 4));
  EXPECT_EQ(readAll(early), data.substr(100));
}

TEST(Gk_PacketInputStream, CurrentPacket) {
  VEXOStringInputStream text(Gk_String("abcdefgh"));
  Gk_PacketInputStream in(&text, 4);
  int pos = 0;
  int length = 0;
  // An empty packet is fetched first.
  char* packet = in.getCurrentPacket(pos, length);
  EXPECT_EQ(std::string(packet, length), "abcd");
  pos = 1;
  EXPECT_EQ(std::string(in.getCurrentPacket(pos, length), length), "abcd");
  EXPECT_EQ(pos, 1);
  pos = 3;
  EXPECT_EQ(std::string(in.getCurrentPacket(pos, length), length), "efgh");
  EXPECT_EQ(pos, 0);

  Gk_String replacement("xy", 2);
  in.setCurrentPacket(replacement);
  EXPECT_EQ(readAll(in), "xy");
}

TEST(Gk_PacketOutputStream, CollectsUntilFlushed) {
  VEXOStringOutputStream sink;
  {
    Gk_PacketOutputStream out(&sink, 8);
    out.write("abc", 3);
    EXPECT_STREQ(sink.contents(), "");
    out.write("defgh", 5);
    EXPECT_STREQ(sink.contents(), "");
    // No room for the next piece: the waiting bytes go first.
    out.write("ij", 2);
    EXPECT_STREQ(sink.contents(), "abcdefgh");
    // A piece as long as the packet goes straight through after them.
    out.write("12345678", 8);
    EXPECT_STREQ(sink.contents(), "abcdefghij12345678");
    for (char c : std::string("ABCDEFGHI"))
      out.write(c);
    EXPECT_STREQ(sink.contents(), "abcdefghij12345678ABCDEFGH");
    out.flush();
    EXPECT_STREQ(sink.contents(), "abcdefghij12345678ABCDEFGHI");
    // writeChar is the filter's: straight to the sink.
    out.write("k", 1);
    out.writeChar('!');
    EXPECT_STREQ(sink.contents(), "abcdefghij12345678ABCDEFGHI!");
    Gk_PacketOutputStream copy(out);
    copy.flushBuffer();
    EXPECT_STREQ(sink.contents(), "abcdefghij12345678ABCDEFGHI!k");
    out.close();
  }
  // Neither close nor the destructor wrote the byte still waiting.
  EXPECT_STREQ(sink.contents(), "abcdefghij12345678ABCDEFGHI!k");
}
