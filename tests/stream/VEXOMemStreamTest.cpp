#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <vector>

#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/stream/VEXOMemStream.h>
#include <vexobase/text/VEXOString.h>

#include <support/StringText.h>

namespace {

// A module's loader, as the class expects one: it fills the buffer, the
// size and the offset.
class LoadedStream : public VEXOMemStream {
public:
  LoadedStream(std::initializer_list<unsigned char> bytes) : LoadedStream(std::vector<unsigned char>(bytes)) {}
  explicit LoadedStream(const std::vector<unsigned char>& bytes) {
    size = static_cast<int>(bytes.size());
    buffer = static_cast<char*>(VEXOMemoryManager::Allocate(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    offset = 0;
  }
};

// The value whose bytes in memory are `bytes`, in the machine's order.
template <class T>
T fromMemory(std::vector<unsigned char> bytes) {
  // Copying bytes avoids the alignment and aliasing problems of a pointer cast. The vector must
  // hold at least sizeof(T) bytes.
  T value;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

template <class T>
T fromMemoryReversed(std::vector<unsigned char> bytes) {
  // The vector was passed by value, so reversing it leaves the caller's bytes alone.
  std::reverse(bytes.begin(), bytes.end());
  return fromMemory<T>(bytes);
}

// The last byte has its top bit set, so on a little-endian machine the values ending in it are
// negative when signed. That makes wrong sign extension visible.
const std::vector<unsigned char> kEight = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x88};

} // namespace

TEST(VEXOMemStream, NewStreamHasNoData) {
  VEXOMemStream s;
  EXPECT_EQ(0, s.GetSize());
  // The offset starts at -1, before any data, rather than at 0.
  EXPECT_EQ(-1, s.GetOffset());
  EXPECT_EQ(1, s.GetFileType());
  EXPECT_FALSE(s.IsStreamValid());
  EXPECT_EQ(nullptr, s.GetBuffer());
  int value = 7;
  EXPECT_FALSE(s.ExtractInt(value));
  EXPECT_EQ(7, value);
}

TEST(VEXOMemStream, IntInMachineOrderAndReversed) {
  LoadedStream machine({0x01, 0x02, 0x03, 0x04});
  int value = 0;
  ASSERT_TRUE(machine.ExtractInt(value));
  EXPECT_EQ(fromMemory<int>({0x01, 0x02, 0x03, 0x04}), value);
  if (fromMemory<int>({0x01, 0, 0, 0}) == 1) { // little-endian machine
    EXPECT_EQ(0x04030201, value);
  }

  LoadedStream swapped({0x01, 0x02, 0x03, 0x04});
  // File type 0 means the opposite of the machine's order, so the expected number depends on the
  // machine running the test.
  swapped.SetFileType(0);
  ASSERT_TRUE(swapped.ExtractInt(value));
  EXPECT_EQ(fromMemoryReversed<int>({0x01, 0x02, 0x03, 0x04}), value);
  if (fromMemory<int>({0x01, 0, 0, 0}) == 1) {
    EXPECT_EQ(0x01020304, value);
  }
  EXPECT_EQ(4, swapped.GetOffset());
}

// Every typed extraction reads its width, in both byte orders.
TEST(VEXOMemStream, EveryWidthInBothByteOrders) {
  // Only 0 reverses the bytes; 2 must behave like 1.
  for (VEXOBinaryFileType order : {1, 0, 2}) {
    SCOPED_TRACE(order);
    // T comes from the extracted value, so the argument's type decides how many bytes are
    // compared. memcmp checks exact bits, also for floating-point values.
    const auto expect = [order](std::vector<unsigned char> bytes, auto value) {
      using T = decltype(value);
      const T expected = order == 0 ? fromMemoryReversed<T>(bytes) : fromMemory<T>(bytes);
      EXPECT_EQ(0, std::memcmp(&expected, &value, sizeof value));
    };
    LoadedStream s(kEight);
    s.SetFileType(order);
    // A failed ASSERT inside a lambda leaves only the lambda, so the test would carry on with the
    // old offset.
    const auto reload = [&s](long at) { ASSERT_TRUE(s.SetOffsetAt(at)); };

    double d = 0;
    EXPECT_TRUE(s.ExtractDouble(d));
    expect(kEight, d);
    EXPECT_EQ(8, s.GetOffset());

    reload(0);
    float f = 0;
    EXPECT_TRUE(s.ExtractFloat(f));
    expect({1, 2, 3, 4}, f);
    // No reload here: the float must have moved the offset by exactly 4 for these bytes to match.
    unsigned int u = 0;
    EXPECT_TRUE(s.ExtractUInt(u));
    expect({5, 6, 7, 0x88}, u);

    reload(4);
    long l = 0;
    EXPECT_TRUE(s.ExtractLong(l));
    // The stream stores a long in 4 bytes even where the type has 8, so the low 32 bits are
    // compared first and the extension separately.
    expect({5, 6, 7, 0x88}, static_cast<int>(l));
    EXPECT_EQ(static_cast<long>(static_cast<int>(l)), l); // sign-extended from 32 bits
    reload(4);
    unsigned long ul = 0;
    EXPECT_TRUE(s.ExtractULong(ul));
    expect({5, 6, 7, 0x88}, static_cast<unsigned int>(ul));
    EXPECT_LE(ul, 0xFFFFFFFFul);

    reload(6);
    short sh = 0;
    EXPECT_TRUE(s.ExtractShort(sh));
    expect({7, 0x88}, sh);
    reload(6);
    unsigned short us = 0;
    EXPECT_TRUE(s.ExtractUShort(us));
    expect({7, 0x88}, us);
    reload(0);
    unsigned short wc = 0;
    EXPECT_TRUE(s.ExtractWideChar(wc));
    expect({1, 2}, wc);

    reload(7);
    char c = 0;
    EXPECT_TRUE(s.ExtractChar(c));
    EXPECT_EQ('\x88', c);
    reload(7);
    unsigned char uc = 0;
    EXPECT_TRUE(s.ExtractUChar(uc));
    EXPECT_EQ(0x88, uc);
    // The previous read took the last byte, leaving the offset at the end.
    EXPECT_FALSE(s.ExtractUChar(uc));
  }
}

// A value cut by the end: the bytes that are there arrive (reversed order
// fills from the first destination byte), the rest stays as it was.
TEST(VEXOMemStream, ValueCutByTheEndArrivesPartly) {
  LoadedStream s({0x11, 0x22, 0x33, 0x44, 0x55});
  ASSERT_TRUE(s.SetOffsetAt(2));
  // The 0xEE filler marks destination bytes that the extraction did not touch.
  unsigned char d[8];
  std::memset(d, 0xEE, sizeof d);
  double value;
  std::memcpy(&value, d, sizeof value);
  EXPECT_TRUE(s.ExtractDouble(value));
  EXPECT_EQ(5, s.GetOffset());
  std::memcpy(d, &value, sizeof value);
  // Three bytes remain from offset 2, and a partial value still counts as success. Only the next
  // call, with nothing left, fails.
  EXPECT_EQ((std::vector<unsigned char>{0x33, 0x44, 0x55, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}),
            std::vector<unsigned char>(d, d + 8));
  EXPECT_FALSE(s.ExtractDouble(value));

  LoadedStream r({0x11, 0x22, 0x33, 0x44, 0x55});
  r.SetFileType(0);
  ASSERT_TRUE(r.SetOffsetAt(2));
  std::memset(d, 0xEE, sizeof d);
  std::memcpy(&value, d, sizeof value);
  EXPECT_TRUE(r.ExtractDouble(value));
  std::memcpy(d, &value, sizeof value);
  // The same three bytes arrive reversed at the front of the value, not at its far end.
  EXPECT_EQ((std::vector<unsigned char>{0x55, 0x44, 0x33, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}),
            std::vector<unsigned char>(d, d + 8));
}

TEST(VEXOMemStream, OffsetsOutsideTheBufferReadNothingOutsideIt) {
  LoadedStream s({0xA1, 0xA2});
  s.Skip(-3); // offset -3
  short value = 0;
  // Both bytes of the short would lie at -3 and -2, so nothing is read and the offset stays.
  EXPECT_FALSE(s.ExtractShort(value));
  EXPECT_EQ(-3, s.GetOffset());
  // Offset -1: of a four-byte value only the three bytes from 0 on lie
  // inside, and two of them exist.
  s.Skip(2);
  unsigned char bytes[4] = {0, 0, 0, 0};
  unsigned int u;
  std::memcpy(&u, bytes, 4);
  EXPECT_TRUE(s.ExtractUInt(u));
  std::memcpy(bytes, &u, 4);
  EXPECT_EQ((std::vector<unsigned char>{0, 0xA1, 0xA2, 0}), std::vector<unsigned char>(bytes, bytes + 4));
  // The offset moves by the two bytes delivered, from -1 to 1, not by the width of the value.
  EXPECT_EQ(1, s.GetOffset());

  s.Skip(100);
  EXPECT_EQ(nullptr, s.GetBuffer());
  char c = 'z';
  EXPECT_FALSE(s.ExtractChar(c));
  EXPECT_EQ('z', c);
}

TEST(VEXOMemStream, SetOffsetAtAcceptsTheEndButNotBeyond) {
  LoadedStream s({1, 2, 3});
  EXPECT_TRUE(s.IsStreamValid());
  EXPECT_EQ(1, *s.GetBuffer());
  EXPECT_TRUE(s.SetOffsetAt(2));
  EXPECT_EQ(3, *s.GetBuffer());
  EXPECT_TRUE(s.SetOffsetAt(3));
  EXPECT_EQ(nullptr, s.GetBuffer());
  EXPECT_FALSE(s.SetOffsetAt(4));
  EXPECT_EQ(3, s.GetOffset());

  // Offsets beyond 32 bits are refused, not cut to their low 32 bits.
  for (long o : {-4294967295L, -4294967296L, 4294967296L, 4294967297L, LONG_MIN, LONG_MAX}) {
    EXPECT_FALSE(s.SetOffsetAt(o)) << o;
    EXPECT_EQ(3, s.GetOffset());
  }
}

TEST(VEXOMemStream, SkipBeyond32BitsLeavesTheBuffer) {
  for (long n : {4294967296L, 4294967297L, -4294967295L, LONG_MAX, LONG_MIN}) {
    LoadedStream s({1, 2, 3});
    s.Skip(n);
    char c = 'z';
    EXPECT_FALSE(s.ExtractChar(c)) << n;
    EXPECT_EQ('z', c);
    EXPECT_EQ(nullptr, s.GetBuffer());
  }
}

TEST(VEXOMemStream, ExtractCharsStopsAtTheFirstFailure) {
  LoadedStream s({'a', 'b', 'c'});
  char out[5] = {'-', '-', '-', '-', '-'};
  EXPECT_FALSE(s.ExtractChars(out, 0));
  EXPECT_FALSE(s.ExtractChars(nullptr, 2));
  EXPECT_TRUE(s.ExtractChars(out, 2));
  // A false result does not mean an untouched output: 'c' has already been stored, and the last
  // two places keep their dashes.
  EXPECT_FALSE(s.ExtractChars(out + 2, 3)); // 'c' comes, then the end
  EXPECT_EQ(std::string("abc--"), std::string(out, 5));

  LoadedStream u({0xF0, 0xF1});
  unsigned char uout[2] = {0, 0};
  // A refused count consumes nothing, so both bytes are still there for the next call.
  EXPECT_FALSE(u.ExtractUChars(uout, -1));
  EXPECT_TRUE(u.ExtractUChars(uout, 2));
  EXPECT_EQ(0xF1, uout[1]);
}

TEST(VEXOMemStream, GetStringReadsNarrowText) {
  LoadedStream s({'n', 'a', 'm', 'e', 'X'});
  VEXOString out("untouched");
  EXPECT_FALSE(s.GetString(-1, out));
  EXPECT_TRUE(out.equals(VEXOString("untouched")));
  // Length 0 succeeds and empties the string, while a negative length fails and leaves it alone.
  EXPECT_TRUE(s.GetString(0, out));
  EXPECT_EQ(0, out.length());
  EXPECT_TRUE(s.GetString(4, out));
  EXPECT_TRUE(out.equals(VEXOString("name")));
  // The huge request returns false yet still replaces the string with the one byte that was left.
  EXPECT_FALSE(s.GetString(1000000, out)); // one byte left: a short read
  EXPECT_TRUE(out.equals(VEXOString("X")));
}

TEST(VEXOMemStream, GetWStringReadsUtf16UnitsInTheStreamOrder) {
  // "hé" as UTF-16 in the machine's order, and the same reversed.
  const unsigned short text[] = {u'h', 0x00E9};
  std::vector<unsigned char> bytes(4);
  std::memcpy(bytes.data(), text, 4);
  LoadedStream s(bytes);
  VEXOString out("untouched");
  EXPECT_FALSE(s.GetWString(0, out));
  EXPECT_TRUE(out.equals(VEXOString("untouched")));
  EXPECT_TRUE(s.GetWString(5, out)); // two units came: still true
  EXPECT_EQ(units(out), u"h\u00E9");

  std::vector<unsigned char> swapped = {bytes[1], bytes[0], bytes[3], bytes[2]};
  LoadedStream r(swapped);
  r.SetFileType(0);
  EXPECT_TRUE(r.GetWString(2, out));
  EXPECT_EQ(units(out), u"h\u00E9");
}

TEST(VEXOMemStream, CopiesOwnTheirBuffer) {
  LoadedStream s({1, 2, 3, 4});
  s.SetFileType(0);
  s.Skip(1);
  VEXOMemStream copy(s);
  EXPECT_EQ(4, copy.GetSize());
  EXPECT_EQ(1, copy.GetOffset());
  EXPECT_EQ(0, copy.GetFileType());
  EXPECT_NE(s.GetBuffer(), copy.GetBuffer());
  EXPECT_EQ(2, *copy.GetBuffer());
  // The new object starts without references, whatever the source had, since no handle holds it
  // yet.
  EXPECT_EQ(0, copy.GetReferenceCount());

  VEXOMemStream empty;
  VEXOMemStream emptyCopy(empty);
  EXPECT_FALSE(emptyCopy.IsStreamValid());
}

TEST(VEXOMemStream, HandlesShareAndReleaseTheStream) {
  VEXOMemStreamHandle first(new LoadedStream({9, 8}));
  EXPECT_TRUE(first.IsValid());
  EXPECT_TRUE(first.IsLastCall());
  {
    VEXOMemStreamHandle second = first;
    EXPECT_EQ(2, second->GetReferenceCount());
    char c = 0;
    EXPECT_TRUE(second->ExtractChar(c));
    EXPECT_EQ(9, c);
  }
  // The read through the second handle moved the offset seen by the first, because both refer to
  // one stream. With the second gone, the first is the last owner again.
  EXPECT_EQ(1, first->GetOffset());
  EXPECT_TRUE(first.IsLastCall());
  VEXOMemStreamHandle none;
  EXPECT_FALSE(none.IsValid());
}
