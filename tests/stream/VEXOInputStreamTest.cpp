/*
 * Exercises the operations that VEXOInputStream builds on top of a derived class's read, then the
 * filter that passes calls on to another stream. A small in-memory stream supplies the bytes,
 * limits how many arrive per call and can be switched to failing. Its read counter and position
 * let the tests see how the base class used it. Operations without a default implementation must
 * raise an exception and consume nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <vexobase/core/Gk_Exception.h>
#include <vexobase/stream/VEXOFilterInputStream.h>
#include <vexobase/stream/VEXOInputStream.h>
#include <vexobase/text/Gk_String.h>

namespace {

// A stream that keeps every default operation of the base class: it only
// reads, at most `piece` bytes per call, and can be told to fail.
class BytesStream : public VEXOInputStream {
public:
  // The default piece is larger than any data used here, so reads are then limited only by the
  // request and the bytes left.
  explicit BytesStream(std::string bytes, int piece = 1 << 30) : bytes_(std::move(bytes)), piece_(piece) {}

  VEXOInputStream* duplicate() override { return nullptr; }
  int read(char* const data, int len) override {
    ++reads;
    if (failing)
      return -1;
    // At the end of the data this is 0, which differs from the -1 of a failure. With ten bytes and
    // a piece of 3, skip(7) is served as 3, 3 and 1.
    const int n = std::min({len, piece_, static_cast<int>(bytes_.size() - at_)});
    bytes_.copy(data, static_cast<std::size_t>(n), at_);
    at_ += static_cast<std::size_t>(n);
    return n;
  }

  std::size_t at() const { return at_; }

  bool failing = false;
  int reads = 0;

private:
  std::string bytes_;
  int piece_;
  std::size_t at_ = 0;
};

class PassThrough : public VEXOFilterInputStream {
public:
  using VEXOFilterInputStream::VEXOFilterInputStream;
  VEXOInputStream* duplicate() override { return nullptr; }
};

// The unsupported operations raise a Gk_Exception carrying this token.
template <class Operation>
void expectUnsupported(Operation operation) {
  // Only a Gk_Exception is caught; one of another type leaves the helper and fails the test.
  try {
    operation();
    ADD_FAILURE() << "no exception";
  } catch (const Gk_Exception& e) {
    EXPECT_TRUE(e == Gk_Marker("Gk_IOException"));
  }
}

} // namespace

TEST(VEXOInputStream, ReadCharGivesBytesAsUnsignedValues) {
  // The explicit length keeps the trailing zero byte. Read as a signed char, 0xff would become -1
  // and look like the end of the stream.
  BytesStream s(std::string("A\xff\0", 3));
  EXPECT_EQ('A', s.readChar());
  EXPECT_EQ(255, s.readChar());
  EXPECT_EQ(0, s.readChar());
  EXPECT_EQ(-1, s.readChar());
  s.failing = true;
  EXPECT_EQ(-1, s.readChar());
}

TEST(VEXOInputStream, SkipReadsInPiecesAndCountsWhatWent) {
  const std::string data(20000, 'x');
  BytesStream s(data);
  // 17384 bytes take reads of 8192, 8192 and 1000, hence the count of 3 below. The next skip asks
  // for more than is left and reports the remaining 2616.
  EXPECT_EQ(8192 * 2 + 1000, s.skip(8192 * 2 + 1000));
  EXPECT_EQ(3, s.reads); // pieces of at most 8192 bytes
  EXPECT_EQ(20000u - 17384u, static_cast<unsigned>(s.skip(100000)));
  EXPECT_EQ(0, s.skip(10));
  EXPECT_EQ(0, s.skip(0));
  EXPECT_EQ(0, s.skip(-5));
}

TEST(VEXOInputStream, SkipKeepsReadingShortPiecesUntilTheEnd) {
  BytesStream s("abcdefghij", 3);
  EXPECT_EQ(7, s.skip(7));
  EXPECT_EQ('h', s.readChar());
  BytesStream failing("abc");
  failing.failing = true;
  EXPECT_EQ(0, failing.skip(2));
}

TEST(VEXOInputStream, UnsupportedOperationsRaiseGkIOException) {
  BytesStream s("abc");
  expectUnsupported([&] { s.available(); });
  expectUnsupported([&] { s.add('a'); });
  expectUnsupported([&] { s.add(Gk_String("ab")); });
  expectUnsupported([&] { s.getCurrentOffset(); });
  expectUnsupported([&] { s.setOffset(1); });
  EXPECT_EQ(0u, s.at());
}

TEST(VEXOInputStream, RefillAndPacketDefaultsDoNothing) {
  BytesStream s("abc");
  s.reFill();
  int pos = 7, length = 9;
  // A null packet leaves both outputs as they were, so callers must test the result before using
  // them.
  EXPECT_EQ(nullptr, s.getCurrentPacket(pos, length));
  EXPECT_EQ(7, pos);
  EXPECT_EQ(9, length);
  EXPECT_EQ('a', s.readChar());
}

// The filter forwards to its source; the source's defaults therefore show
// through it, except add(char), which the filter itself refuses.
TEST(VEXOFilterInputStream, ForwardsToTheSource) {
  BytesStream source("hello world");
  // Reads and skips through the filter share the source's position: 'h', then "ello", then " wo"
  // skipped, which leaves 'r' next.
  PassThrough filter(&source);
  EXPECT_EQ('h', filter.readChar());
  char buffer[4];
  EXPECT_EQ(4, filter.read(buffer, 4));
  EXPECT_EQ("ello", std::string(buffer, 4));
  EXPECT_EQ(3, filter.skip(3));
  EXPECT_EQ('r', filter.readChar());
  int pos = 1, length = 2;
  EXPECT_EQ(nullptr, filter.getCurrentPacket(pos, length));
  filter.reFill();
  expectUnsupported([&] { filter.available(); });
  expectUnsupported([&] { filter.add(Gk_String("x")); });
  expectUnsupported([&] { filter.getCurrentOffset(); });
  expectUnsupported([&] { filter.setOffset(0); });
  expectUnsupported([&] { filter.add('x'); });
}
