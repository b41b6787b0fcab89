/*
 * Checks how a binary buffer turns bytes into values and back, over memory and over files. Reads
 * are judged by the bytes of the resulting value and by the offset afterwards, so both a wrong
 * value and a wrong width show. The file test writes a sequence, compares the file with the
 * expected bytes and reads the sequence back in the same order. Buffers copied from one another
 * share a memory handler but keep their own offset and byte order, which is tested by letting
 * copies take turns. Observe gathers the reports that reads past the end cause.
 */
#include <vexobase/exchange/VEXODefaultBinaryBuffer.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <files/ScratchDirectory.h>
#include <vexobase/exchange/VEXODefaultTxtBuffer.h>
#include <vexobase/math/VEXOPoint.h>
#include <vexobase/text/VEXOString.h>

#include "ExchangeTestSupport.h"

namespace {

using Mode = VEXODefaultBinaryBuffer::VEXOEndianMode;
constexpr Mode kBig = VEXODefaultBinaryBuffer::BigEndianMode;
constexpr Mode kLittle = VEXODefaultBinaryBuffer::LittleEndianMode;

unsigned long OffsetOf(const VEXODefaultBinaryBuffer& buffer) {
  unsigned long offset = 0;
  buffer.GetOffset(offset);
  return offset;
}

// Takes the first sizeof(T) bytes of the pattern, so T may be at most eight bytes wide. Copying
// bytes keeps clear of the aliasing rules that a pointer cast would break.
template <class T>
T Bits(std::uint64_t bits) {
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// One fixed-width read in one byte order: the value it gives, as the
// bytes of the C++ value, so that floats compare bit for bit.
struct WidthCase {
  const char* what;
  std::string bytes;
  Mode mode;
  std::function<std::string(VEXODefaultBinaryBuffer&)> read;
  std::string expected;
  unsigned long width;
};

// Comparing these bytes instead of the values lets a NaN match itself, which == would deny, and
// tells 0.0 from -0.0.
template <class T>
std::string Raw(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// The member function is a template argument, so each instance is a plain function from buffer to
// bytes and can go into WidthCase::read.
template <class T, VEXOResult (VEXODefaultBinaryBuffer::*Read)(T&)>
std::string ReadRaw(VEXODefaultBinaryBuffer& buffer) {
  T value{};
  EXPECT_EQ((buffer.*Read)(value), VEXO_RESULT_SUCCESS);
  return Raw(value);
}

TEST(VEXODefaultBinaryBufferTest, EveryWidthInBothByteOrders) {
  const std::string b12 = "\x01\x02";
  const std::string b1234 = "\x01\x02\x03\x04";
  // The length is given because a string built from the bare literal would end at the first zero
  // byte, here after two of the eight bytes.
  const std::string one = std::string("\x3F\xF0\0\0\0\0\0\0", 8);
  const std::string oneLittle(one.rbegin(), one.rend());
  const std::string onePointFive = std::string("\x3F\xC0\0\0", 4);
  const auto readShort = ReadRaw<short, &VEXODefaultBinaryBuffer::ReadShort>;
  const auto readInt = ReadRaw<int, &VEXODefaultBinaryBuffer::ReadInt>;
  const auto readWhite = ReadRaw<int, &VEXODefaultBinaryBuffer::ReadIntOrWhiteSpace>;
  const auto readULong = ReadRaw<unsigned long, &VEXODefaultBinaryBuffer::ReadULngInt>;
  const auto readFloat = ReadRaw<float, &VEXODefaultBinaryBuffer::ReadFloat>;
  const auto readDouble = ReadRaw<double, &VEXODefaultBinaryBuffer::ReadDouble>;
  // Bytes 01 02 give 0x0102 = 258 high byte first and 0x0201 = 513 low byte first; FF FE is -2 as
  // a short. An unsigned long takes four bytes from the data and is zero-extended where the type
  // is wider. The pattern 0x7FF0000000000001 is a NaN, so it must pass through bit for bit.
  const WidthCase cases[] = {
      {"short", b12, kBig, readShort, Raw<short>(258), 2},
      {"short", b12, kLittle, readShort, Raw<short>(513), 2},
      {"negative short", "\xFF\xFE", kBig, readShort, Raw<short>(-2), 2},
      {"int", b1234, kBig, readInt, Raw<int>(0x01020304), 4},
      {"int", b1234, kLittle, readInt, Raw<int>(0x04030201), 4},
      {"int or blank", std::string("\x80\0\0\x01", 4), kBig, readWhite, Raw<int>(INT32_MIN + 1), 4},
      {"unsigned long", "\xFF\xFF\xFF\xFE", kBig, readULong, Raw<unsigned long>(0xFFFFFFFEul), 4},
      {"unsigned long", "\xFF\xFF\xFF\x7E", kLittle, readULong, Raw<unsigned long>(0x7EFFFFFFul), 4},
      {"float", onePointFive, kBig, readFloat, Raw<float>(1.5f), 4},
      {"float", std::string(onePointFive.rbegin(), onePointFive.rend()), kLittle, readFloat, Raw<float>(1.5f), 4},
      {"double", one, kBig, readDouble, Raw<double>(1.0), 8},
      {"double", oneLittle, kLittle, readDouble, Raw<double>(1.0), 8},
      {"double", std::string("\x7F\xF0\0\0\0\0\0\x01", 8), kBig, readDouble,
       Raw(Bits<double>(0x7FF0000000000001u)), 8},
      // Any mode but big-endian stores values as they lie in memory.
      {"short, mode 5", b12, static_cast<Mode>(5), readShort, Raw<short>(513), 2},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.mode == kBig ? " big-endian" : " little-endian"));
    // The extra bytes keep a read that takes too much within the data, so that the offset check
    // catches it.
    const std::string data = c.bytes + "tail";
    VEXODefaultBinaryBuffer buffer(Bytes(data), Length(data));
    EXPECT_EQ(buffer.GetEndianness(), kBig);
    buffer.SetEndianness(c.mode);
    EXPECT_EQ(c.read(buffer), c.expected);
    EXPECT_EQ(OffsetOf(buffer), c.width);
  }
}

class VEXODefaultBinaryBufferFileTest : public ScratchDirectory {
protected:
  // What the writes of a buffer in the mode leave in a file.
  std::string Written(Mode mode, const std::function<void(VEXODefaultBinaryBuffer&)>& write) {
    {
      // The buffer lives only in this block, so it is destroyed before Content reads the file.
      VEXODefaultBinaryBuffer buffer(VEXOFileHandle(new VEXOFile(Path("out"))), true);
      buffer.SetEndianness(mode);
      write(buffer);
      EXPECT_EQ(buffer.FlushBuffer(), VEXO_RESULT_SUCCESS);
    }
    return Content("out");
  }
};

TEST_F(VEXODefaultBinaryBufferFileTest, WritesInTheByteOrderAndLeaveTheSourceAlone) {
  struct Case {
    Mode mode;
    std::string expected;
  };
  const Case cases[] = {
      {kBig, std::string("\x01\x02"
                         "\x12\x34\x56\x78"
                         "\x3F\xC0\0\0"
                         "\xFF"
                         "AB",
                         13)},
      {kLittle, std::string("\x02\x01"
                            "\x78\x56\x34\x12"
                            "\0\0\xC0\x3F"
                            "\xFF"
                            "AB",
                            13)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    short s = 258;
    unsigned long ul = 0x12345678;
    float f = 1.5f;
    // Only the low byte is stored: 0x1FF goes out as FF and reads back as 0xFF.
    int byte = 0x1FF;
    double d = 2.0;
    char text[] = "AB";
    char* ascii = text;
    const std::string written = Written(c.mode, [&](VEXODefaultBinaryBuffer& buffer) {
      EXPECT_EQ(buffer.WriteShort(s), VEXO_RESULT_SUCCESS);
      EXPECT_EQ(buffer.WriteULngInt(ul), VEXO_RESULT_SUCCESS);
      EXPECT_EQ(buffer.WriteFloat(f), VEXO_RESULT_SUCCESS);
      EXPECT_EQ(buffer.WriteSingleByteAsInt(byte), VEXO_RESULT_SUCCESS);
      // Doubles are not written.
      EXPECT_EQ(buffer.WriteDouble(d), VEXO_RESULT_SUCCESS);
      EXPECT_EQ(buffer.WriteAsciiString(ascii), VEXO_RESULT_SUCCESS);
      // An empty string succeeds without adding a byte, not even a terminator, as the offset of 13
      // shows.
      char empty[] = "";
      char* none = empty;
      EXPECT_EQ(buffer.WriteAsciiString(none), VEXO_RESULT_SUCCESS);
      EXPECT_EQ(OffsetOf(buffer), 13u);
    });
    EXPECT_EQ(written, c.expected);
    // Byte order must be applied to a copy: the caller's variables still hold the values they had
    // before the write.
    EXPECT_EQ(s, 258);
    EXPECT_EQ(ul, 0x12345678u);
    EXPECT_EQ(f, 1.5f);
    EXPECT_STREQ(text, "AB");

    // What was written reads back.
    VEXODefaultBinaryBuffer reader(Bytes(written), Length(written));
    reader.SetEndianness(c.mode);
    short s2 = 0;
    unsigned long ul2 = 0;
    float f2 = 0;
    int byte2 = 0;
    reader.ReadShort(s2);
    reader.ReadULngInt(ul2);
    reader.ReadFloat(f2);
    reader.ReadSingleByteAsInt(byte2);
    EXPECT_EQ(s2, 258);
    EXPECT_EQ(ul2, 0x12345678u);
    EXPECT_EQ(f2, 1.5f);
    EXPECT_EQ(byte2, 0xFF);
  }
}

// A first short n that is not negative stands alone and gives n - 1, so 0 yields -1. A negative
// one says that a second short follows, and the index is second * 32767 - first - 1. For FF FD 00
// 02 that is 2 * 32767 + 3 - 1 = 65536.
TEST(VEXODefaultBinaryBufferTest, NodeIndicesCountFromOneInOneOrTwoShorts) {
  struct Case {
    std::string bytes;
    int index;
    unsigned long offset;
  };
  const Case cases[] = {
      {std::string("\0\x05", 2), 4, 2},
      {std::string("\0\x01", 2), 0, 2},
      {std::string("\0\0", 2), -1, 2},
      {std::string("\x7F\xFF", 2), 32766, 2},
      {std::string("\xFF\xFD\0\x02", 4), 65536, 4},
      {std::string("\x80\0\x7F\xFF", 4), 32767 * 32767 + 32768 - 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    VEXODefaultBinaryBuffer buffer(Bytes(c.bytes), Length(c.bytes));
    int index = 123;
    EXPECT_EQ(buffer.ReadNodeIndex(index), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(OffsetOf(buffer), c.offset);
  }
}

TEST(VEXODefaultBinaryBufferTest, StringsStopAtTheFirstNul) {
  const std::string data("AB\0CDEFGxyz", 11);
  VEXODefaultBinaryBuffer buffer(Bytes(data), Length(data));
  VEXOString s("old");
  // Eight bytes are consumed even though only the two before the zero byte reach the string; the
  // field width, not the text, sets the next offset.
  ASSERT_EQ(buffer.ReadString(s, 8), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(s.equals(VEXOString("AB")));
  EXPECT_EQ(OffsetOf(buffer), 8u);
  // More than is left: the string and the offset stay.
  const Reported reported = Observe([&] { EXPECT_EQ(buffer.ReadString(s, 4), VEXO_RESULT_FAILURE); });
  EXPECT_EQ(reported.events.size(), 1u);
  EXPECT_TRUE(s.equals(VEXOString("AB")));
  EXPECT_EQ(OffsetOf(buffer), 8u);
  EXPECT_EQ(buffer.ReadString(s, 0), VEXO_RESULT_FAILURE);
  EXPECT_EQ(buffer.ReadString(s, -1), VEXO_RESULT_FAILURE);
  Observe([&] { EXPECT_EQ(buffer.ReadString(s, 2000000000), VEXO_RESULT_FAILURE); });
  // The last three bytes are still there to read, which shows that none of the failed reads moved
  // the offset.
  ASSERT_EQ(buffer.ReadString(s, 3), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(s.equals(VEXOString("xyz")));

  VEXODefaultBinaryBuffer ascii(Bytes(data), Length(data));
  char text[16];
  // The fill shows how far each read writes: after five bytes the zero at index 5 is the
  // terminator and the Q at index 6 is untouched. The destination therefore needs one byte more
  // than the length asked for.
  std::memset(text, 'Q', sizeof text);
  char* into = text;
  ASSERT_EQ(ascii.ReadAsciiString(into, 5), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(std::string(text, 7), std::string("AB\0CD\0Q", 7));
  EXPECT_EQ(OffsetOf(ascii), 5u);
  EXPECT_EQ(ascii.ReadAsciiString(into, 0), VEXO_RESULT_FAILURE);
  // Past the end: what is there is copied, the rest stays cleared.
  Observe([&] { EXPECT_EQ(ascii.ReadAsciiString(into, 7), VEXO_RESULT_FAILURE); });
  // Six bytes were left for the seven asked. Indices 6 and 7 are the missing byte and the
  // terminator, and the offset stays at 5 although data was copied.
  EXPECT_EQ(std::string(text, 9), std::string("EFGxyz\0\0Q", 9));
  EXPECT_EQ(OffsetOf(ascii), 5u);
}

TEST(VEXODefaultBinaryBufferTest, BytesBooleansAndTheEndOfTheData) {
  const std::string data("\x00\x07\xC8", 3);
  VEXODefaultBinaryBuffer buffer(Bytes(data), Length(data));
  bool b = true;
  EXPECT_EQ(buffer.ReadBoolean(b), VEXO_RESULT_SUCCESS);
  EXPECT_FALSE(b);
  // A byte of 7 reads as true, so the value need not be 1.
  EXPECT_EQ(buffer.ReadBoolean(b), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(b);
  int byte = 0;
  EXPECT_EQ(buffer.ReadSingleByteAsInt(byte), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(byte, 0xC8);

  // A failed ReadSingleByteAsInt stores -1, a value no byte can give. Each failed read also adds
  // one report and still advances the offset, from 3 to 5 here and to 7 after the two reads below.
  Reported reported = Observe([&] {
    EXPECT_EQ(buffer.ReadSingleByteAsInt(byte), VEXO_RESULT_FAILURE);
    EXPECT_EQ(buffer.ReadBoolean(b), VEXO_RESULT_FAILURE);
  });
  EXPECT_EQ(byte, -1);
  EXPECT_TRUE(b);
  EXPECT_EQ(reported.events.size(), 2u);
  EXPECT_EQ(OffsetOf(buffer), 5u);

  char c = 'x';
  unsigned char u = 'x';
  Observe([&] {
    EXPECT_EQ(buffer.ReadChar(c), VEXO_RESULT_FAILURE);
    EXPECT_EQ(buffer.ReadUChar(u), VEXO_RESULT_FAILURE);
  });
  EXPECT_EQ(c, '?');
  EXPECT_EQ(u, '?');
  EXPECT_EQ(OffsetOf(buffer), 7u);
}

TEST(VEXODefaultBinaryBufferTest, ValuesCutByTheEndKeepTheirZeroBytesAndSucceed) {
  const std::string data("\x3F\xF0\x00", 3);
  VEXODefaultBinaryBuffer buffer(Bytes(data), Length(data));
  double d = 5;
  // Only three of the eight bytes exist, yet the read succeeds. The missing five count as zero,
  // which makes the pattern 0x3FF0000000000000, or 1.0, and the offset advances by the full width.
  // The result does not reveal the cut; the report does.
  Reported reported = Observe([&] { EXPECT_EQ(buffer.ReadDouble(d), VEXO_RESULT_SUCCESS); });
  // Three of eight bytes came; reversed, they are the low bytes.
  EXPECT_EQ(Raw(d), std::string("\0\0\0\0\0\x00\xF0\x3F", 8));
  EXPECT_EQ(OffsetOf(buffer), 8u);
  EXPECT_EQ(reported.events.size(), 1u);
  reported = Observe([&] { EXPECT_EQ(buffer.ReadDouble(d), VEXO_RESULT_SUCCESS); });
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(OffsetOf(buffer), 16u);
  EXPECT_EQ(reported.Lines(),
            std::vector<std::string>{
                "Error : VEXOBufferMemoryHandler::GetChar: Unable to get next info from buffer!!!\n"});
}

// Buffers sharing the memory handler (1500 bytes, a window of 1024) take
// turns, so that each finds the window moved by another: ending inside its
// value, starting a few bytes after its offset, or lying wholly before it.
// Every value must be the one at the reader's own offset.
TEST(VEXODefaultBinaryBufferTest, BuffersSharingAHandlerReadTheirOwnOffsets) {
  std::string data(1500, '\0');
  // Since 37 is odd, the byte values repeat only after 256 positions, so a read a few bytes off
  // its place gives different bytes.
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<char>(i * 37 + 11);
  // Works out the expected double straight from the data, without a buffer: the most significant
  // byte is at the offset in big-endian order and seven bytes later otherwise.
  const auto stored = [&](unsigned long at, Mode mode) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
      bits = bits << 8 | static_cast<unsigned char>(data[at + (mode == kBig ? i : 7 - i)]);
    return Raw(Bits<double>(bits));
  };
  VEXODefaultBinaryBuffer first(Bytes(data), Length(data));
  VEXODefaultBinaryBuffer fromStart(first);
  double d;
  short s;
  char c;
  // From 2 on, one value is cut by the end of the first window.
  first.ReadShort(s);
  // The values start at 2, 10, 18 and so on; the one at 1018 covers bytes 1018 to 1025 and so
  // crosses the end of the window at 1024. The loop ends at 2 + 150 * 8 = 1202.
  for (int i = 0; i < 150; ++i) {
    const unsigned long at = OffsetOf(first);
    first.ReadDouble(d);
    ASSERT_EQ(Raw(d), stored(at, kBig)) << at;
  }
  // 1202, beyond the first window.
  VEXODefaultBinaryBuffer beyond(first);
  for (int i = 0; i < 28; ++i)
    first.BackUpOneChar();
  // 1174, five bytes before where the first buffer moves the window next.
  VEXODefaultBinaryBuffer justBefore(first);
  // The byte order belongs to the buffer and not to the shared handler, so this one can read
  // little-endian while the others stay big-endian.
  justBefore.SetEndianness(kLittle);
  first.ReadShort(s);
  first.ReadShort(s);
  first.ReadChar(c);
  // The offsets read are 0, 1179, 1174, 8, 1202, 1187 and 1182, so the window has to move back as
  // well as forward between turns.
  VEXODefaultBinaryBuffer* const turns[] = {&fromStart, &first,  &justBefore, &fromStart,
                                            &beyond,    &first, &justBefore};
  for (VEXODefaultBinaryBuffer* reader : turns) {
    const unsigned long at = OffsetOf(*reader);
    SCOPED_TRACE(at);
    ASSERT_LE(at + 8, data.size());
    EXPECT_EQ(reader->ReadDouble(d), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(Raw(d), stored(at, reader->GetEndianness()));
    EXPECT_EQ(OffsetOf(*reader), at + 8);
  }
}

TEST(VEXODefaultBinaryBufferTest, SharedOperationsAndWhatBinaryDoesNotHave) {
  std::string data;
  for (double v : {1.0, -2.0, 0.5, 3.0, 4.0}) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int shift = 56; shift >= 0; shift -= 8)
      data.push_back(static_cast<char>(bits >> shift));
  }
  VEXODefaultBinaryBuffer buffer(Bytes(data), Length(data));
  VEXOPoint3D point;
  ASSERT_EQ(buffer.ReadPoint(point), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(point[0], 1.0);
  EXPECT_EQ(point[1], -2.0);
  EXPECT_EQ(point[2], 0.5);
  double low = 0, high = 0;
  ASSERT_EQ(buffer.ReadInterval(low, high), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(low, 3.0);
  EXPECT_EQ(high, 4.0);
  EXPECT_FALSE(buffer.IsNull());
  EXPECT_FALSE(buffer.IsTxtBuffer());
  buffer.BackUpOneChar();
  EXPECT_EQ(OffsetOf(buffer), 39u);
  EXPECT_EQ(buffer.SetOffset(0), VEXO_RESULT_SUCCESS);

  VEXOString s("kept");
  int value = 9;
  EXPECT_EQ(buffer.IsValid(), VEXO_RESULT_NOT_IMPLEMENTED);
  EXPECT_EQ(buffer.ReadLine(s), VEXO_RESULT_NOT_IMPLEMENTED);
  EXPECT_EQ(buffer.ReadLngString(s, 3), VEXO_RESULT_NOT_IMPLEMENTED);
  // Gives success without reading: value is still 9 below.
  EXPECT_EQ(buffer.ReadIntOrShort(2, value), VEXO_RESULT_SUCCESS);
  unsigned short wide = 1;
  long l = 1;
  EXPECT_EQ(buffer.ReadWideChar(wide), VEXO_RESULT_FAILURE);
  EXPECT_EQ(buffer.ReadLong(l), VEXO_RESULT_FAILURE);
  EXPECT_TRUE(s.equals(VEXOString("kept")));
  EXPECT_EQ(value, 9);

  // A copy keeps the byte order and its own offset; one made from a text
  // buffer takes its offset and reads big-endian.
  buffer.SetEndianness(kLittle);
  VEXODefaultBinaryBuffer copy(buffer);
  EXPECT_EQ(copy.GetEndianness(), kLittle);
  EXPECT_EQ(copy.GetHandler(), buffer.GetHandler());
  const std::string text = "12 \x01\x02";
  VEXODefaultTxtBuffer txt(Bytes(text), Length(text));
  int twelve = 0;
  // Takes the digits and the blank after them, which leaves the offset at 3, on the byte 01. The
  // binary buffer made from it starts there and reads 0x0102 = 258.
  txt.ReadInt(twelve);
  VEXODefaultBinaryBuffer fromText(txt);
  EXPECT_EQ(fromText.GetHandler(), txt.GetHandler());
  EXPECT_EQ(fromText.GetEndianness(), kBig);
  short s258 = 0;
  fromText.ReadShort(s258);
  EXPECT_EQ(s258, 258);
}

TEST(VEXODefaultBinaryBufferTest, WithoutAHandlerNothingIsReadOrWritten) {
  // On a null pointer the double still reads with success, as zero, while the writes fail and the
  // flush gives VEXO_RESULT_NO_VALUE. The whole sequence produces a single report.
  const Reported reported = Observe([] {
    VEXODefaultBinaryBuffer buffer(nullptr, 8);
    double d = 1;
    EXPECT_EQ(buffer.ReadDouble(d), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(d, 0.0);
    short s = 1;
    EXPECT_EQ(buffer.WriteShort(s), VEXO_RESULT_FAILURE);
    int byte = 1;
    EXPECT_EQ(buffer.WriteSingleByteAsInt(byte), VEXO_RESULT_FAILURE);
    EXPECT_EQ(buffer.FlushBuffer(), VEXO_RESULT_NO_VALUE);
  });
  EXPECT_EQ(reported.Lines(), std::vector<std::string>{"Error : Input Buffer is Invalid\n\n"});
}

} // namespace
