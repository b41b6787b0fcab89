/*
 * Checks the output side of the streams with a recorder that counts the calls reaching it, a
 * filter placed in front of that recorder, and the string stream that collects text in memory. The
 * first two tests follow calls on their way to the recorder. The others write to string streams
 * and compare contents(), covering zero bytes, ignored writes, growth, copying and a stream fed
 * with its own text.
 */
#include <gtest/gtest.h>

#include <string>

#include <vexobase/stream/VEXOFilterOutputStream.h>
#include <vexobase/stream/VEXOOutputStream.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

namespace {

// Records what reaches it, call by call.
class RecordingStream : public VEXOOutputStream {
public:
  void write(const char* const data, int len) override {
    bytes.append(data, static_cast<std::size_t>(len));
    ++writes;
  }
  void flush() override { ++flushes; }
  void close() override { ++closes; }

  std::string bytes;
  int writes = 0;
  int flushes = 0;
  int closes = 0;
};

// The filter's constructor is for derived streams only.
class PassThrough : public VEXOFilterOutputStream {
public:
  explicit PassThrough(VEXOOutputStream* sink) : VEXOFilterOutputStream(sink) {}
};

// Takes the bytes by count, since a C string comparison would end at the first zero byte.
std::string contentsOf(const VEXOStringOutputStream& s, std::size_t n) { return std::string(s.contents(), n); }

} // namespace

TEST(VEXOOutputStream, WriteCharIsOneWriteOfOneByte) {
  RecordingStream s;
  s.writeChar('x');
  s.writeChar('\0');
  EXPECT_EQ(std::string("x\0", 2), s.bytes);
  EXPECT_EQ(2, s.writes);
}

TEST(VEXOFilterOutputStream, ForwardsEveryOperationToTheSink) {
  RecordingStream sink;
  PassThrough filter(&sink);
  filter.writeChar('a');
  filter.write("bcd", 3);
  filter.flush();
  filter.close();
  EXPECT_EQ("abcd", sink.bytes);
  EXPECT_EQ(1, sink.flushes);
  EXPECT_EQ(1, sink.closes);

  // The copy shares the sink, so its byte lands behind the four already there; the recorder's
  // close only counts and does not stop later writes.
  PassThrough copy(filter);
  copy.write("e", 1);
  EXPECT_EQ("abcde", sink.bytes);
}

TEST(VEXOStringOutputStream, ContentsCollectsEveryWrite) {
  VEXOStringOutputStream s;
  EXPECT_STREQ("", s.contents());
  s.write("Hello, ", 7);
  EXPECT_STREQ("Hello, ", s.contents());
  s.write("world", 5);
  s.writeChar('!');
  EXPECT_STREQ("Hello, world!", s.contents());
  s.flush();
  s.close();
  EXPECT_STREQ("Hello, world!", s.contents());
}

TEST(VEXOStringOutputStream, KeepsZeroBytesAndTerminatesAfterThem) {
  VEXOStringOutputStream s;
  s.write("a\0b", 3);
  s.write("\0", 1);
  // Three bytes and one make four; the fifth one read here is the terminator that contents() keeps
  // behind them.
  EXPECT_EQ(std::string("a\0b\0\0", 5), contentsOf(s, 5));
}

TEST(VEXOStringOutputStream, IgnoresEmptyAndNullWrites) {
  VEXOStringOutputStream s;
  s.write(nullptr, 4);
  s.write("abc", 0);
  s.write("abc", -1);
  EXPECT_STREQ("", s.contents());
}

TEST(VEXOStringOutputStream, GrowsAcrossManyWrites) {
  VEXOStringOutputStream s;
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    const std::string piece = std::to_string(i) + ",";
    s.write(piece.data(), static_cast<int>(piece.size()));
    expected += piece;
  }
  // The pieces add up to 20 + 270 + 3600 + 20000 = 23890 bytes, and the comparison also fails if
  // the terminator is misplaced.
  EXPECT_EQ(expected, s.contents());
}

TEST(VEXOStringOutputStream, CopiesOwnTheirText) {
  VEXOStringOutputStream s;
  s.write("one", 3);
  VEXOStringOutputStream copy(s);
  copy.write(" two", 4);
  EXPECT_STREQ("one", s.contents());
  EXPECT_STREQ("one two", copy.contents());

  VEXOStringOutputStream assigned;
  assigned.write("old", 3);
  assigned = copy;
  s.write("!", 1);
  EXPECT_STREQ("one two", assigned.contents());
  const VEXOStringOutputStream& self = assigned;
  assigned = self;
  EXPECT_STREQ("one two", assigned.contents());
}

TEST(VEXOStringOutputStream, WritingItsOwnContentsBackDoublesThem) {
  VEXOStringOutputStream s;
  s.write("abcdefgh", 8);
  // The source lies in the stream's own buffer, so growing must not release the old bytes before
  // they are copied.
  s.write(s.contents(), 8);
  EXPECT_STREQ("abcdefghabcdefgh", s.contents());
}
