// Hostile and awkward data: whatever the bytes, every read ends, stays in
// bounds (the sanitizer builds check that) and gives the documented answer.

#include <vexobase/exchange/VEXODefaultBinaryBuffer.h>
#include <vexobase/exchange/VEXODefaultTxtBuffer.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include <files/ScratchDirectory.h>
#include <vexobase/exchange/VEXOBufferFileHandler.h>
#include <vexobase/math/VEXOPoint.h>
#include <vexobase/text/VEXOString.h>

#include "ExchangeTestSupport.h"

namespace {

constexpr double kUnsetDouble = -3.14158e13;
constexpr int kUnsetInteger = -32764;

unsigned long OffsetOf(const VEXODefaultBuffer& buffer) {
  unsigned long offset = 0;
  buffer.GetOffset(offset);
  return offset;
}

// Every byte value, in an order that mixes digits, line ends and controls.
std::string Noise(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 23);
  }
  return bytes;
}

class VEXOBufferBadInputTest : public ScratchDirectory {
protected:
  VEXOFileHandle FileOf(const std::string& name) { return VEXOFileHandle(new VEXOFile(Path(name))); }
};

TEST_F(VEXOBufferBadInputTest, BinaryDataThroughTheTextBufferEnds) {
  const std::string data = Noise(64 * 1024) + "\x01\xFF\r";
  VEXODefaultTxtBuffer buffer(Bytes(data), Length(data));
  Observe([&] {
    int steps = 0;
    while (OffsetOf(buffer) < data.size()) {
      // Each step moves at least one byte on: a read that fails consumes.
      const unsigned long before = OffsetOf(buffer);
      int i;
      short s;
      double d;
      bool b;
      char c;
      VEXOString text;
      VEXOPoint3D point;
      char ascii[20];
      char* into = ascii;
      switch (steps++ % 9) {
      case 0:
        buffer.ReadInt(i);
        break;
      case 1:
        buffer.ReadShort(s);
        break;
      case 2:
        buffer.ReadDouble(d);
        break;
      case 3:
        buffer.ReadBoolean(b);
        break;
      case 4:
        buffer.ReadString(text, 17);
        break;
      case 5:
        buffer.ReadLine(text);
        break;
      case 6:
        buffer.ReadPoint(point);
        break;
      case 7:
        buffer.ReadAsciiString(into, 19);
        break;
      default:
        buffer.ReadChar(c);
        break;
      }
      ASSERT_GT(OffsetOf(buffer) + 2, before) << "went back at step " << steps;
      ASSERT_LT(steps, 1000000);
    }
  });
  EXPECT_LE(OffsetOf(buffer), data.size() + 4);
}

TEST_F(VEXOBufferBadInputTest, BinaryBufferOverNoiseStaysInBounds) {
  const std::string data = Noise(4099);
  for (const auto mode : {VEXODefaultBinaryBuffer::BigEndianMode, VEXODefaultBinaryBuffer::LittleEndianMode}) {
    VEXODefaultBinaryBuffer buffer(Bytes(data), Length(data));
    buffer.SetEndianness(mode);
    Observe([&] {
      for (int step = 0; OffsetOf(buffer) < data.size() + 16; ++step) {
        int i;
        short s;
        double d;
        float f;
        unsigned long ul;
        VEXOString text;
        switch (step % 6) {
        case 0:
          buffer.ReadNodeIndex(i);
          break;
        case 1:
          buffer.ReadShort(s);
          break;
        case 2:
          buffer.ReadDouble(d);
          break;
        case 3:
          buffer.ReadFloat(f);
          break;
        case 4:
          buffer.ReadULngInt(ul);
          break;
        default:
          // A length from the data itself, as a reader would take it.
          buffer.ReadSingleByteAsInt(i);
          if (!buffer.ReadString(text, i < 0 ? 1 : i * 1000).IsSuccess())
            buffer.ReadString(text, 1);
          break;
        }
      }
    });
  }
}

TEST_F(VEXOBufferBadInputTest, EmptyFileReadsAsUnsetEverywhere) {
  Write("empty", "");
  VEXODefaultTxtBuffer text(FileOf("empty"), false);
  VEXODefaultBinaryBuffer binary(FileOf("empty"), false);
  const Reported reported = Observe([&] {
    EXPECT_EQ(text.IsValid(), VEXO_RESULT_FAILURE);
    int i = 0;
    double d = 0;
    EXPECT_EQ(text.ReadInt(i), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(text.ReadDouble(d), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(i, kUnsetInteger);
    EXPECT_EQ(d, kUnsetDouble);
    VEXOString s;
    EXPECT_EQ(text.ReadLine(s), VEXO_RESULT_FAILURE);
    EXPECT_EQ(text.ReadString(s, 3), VEXO_RESULT_FAILURE);
    EXPECT_EQ(binary.ReadDouble(d), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(binary.ReadString(s, 3), VEXO_RESULT_FAILURE);
  });
  EXPECT_FALSE(reported.events.empty());
  EXPECT_EQ(reported.printed, "");
}

TEST_F(VEXOBufferBadInputTest, NumbersCutByTheEndOfTheFile) {
  struct Case {
    const char* content;
    double value;
  };
  const Case cases[] = {{"12", 12}, {"1.5E", 1.5}, {"1.5E+", 1.5}, {"-", 0}, {"7\r\n", 7}, {"3e\n", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    Write("cut", c.content);
    VEXODefaultTxtBuffer buffer(FileOf("cut"), false);
    double value = 99;
    Observe([&] { EXPECT_EQ(buffer.ReadDouble(value), VEXO_RESULT_SUCCESS); });
    EXPECT_EQ(value, c.value);
    Observe([&] { EXPECT_EQ(buffer.ReadDouble(value), VEXO_RESULT_SUCCESS); });
    EXPECT_EQ(value, kUnsetDouble);
  }
}

// A number, and a line-end run inside it, across the end of the first
// window of a real file.
TEST_F(VEXOBufferBadInputTest, TokensAcrossTheFourMebibyteWindow) {
  const std::size_t window = VEXO_BUFFER_FILE_WINDOW_MAX;
  std::string content;
  content.reserve(window + 64);
  const std::size_t sevens = (window - 10) / 2;
  for (std::size_t i = 0; i < sevens; ++i)
    content += "7 ";
  content += ' ';
  ASSERT_EQ(content.size(), window - 9);
  content += "-12345.6\r\n78E+01 42 ?\n3.5X";
  ASSERT_EQ(content[window - 1], '\r');
  ASSERT_EQ(content[window], '\n');
  Write("big", content);

  VEXODefaultTxtBuffer buffer(FileOf("big"), false);
  int value = 0;
  for (std::size_t i = 0; i < sevens; ++i) {
    buffer.ReadInt(value);
    ASSERT_EQ(value, 7) << "token " << i;
  }
  double d = 0;
  ASSERT_EQ(buffer.ReadDouble(d), VEXO_RESULT_SUCCESS);
  EXPECT_DOUBLE_EQ(d, -123456.78);
  ASSERT_EQ(buffer.ReadInt(value), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(value, 42);
  ASSERT_EQ(buffer.ReadDouble(d), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(d, kUnsetDouble);
  ASSERT_EQ(buffer.ReadDouble(d), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(d, 3.5);
  char c = 0;
  ASSERT_EQ(buffer.ReadChar(c), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(c, 'X');
  // Back over the boundary: the offset may only move within the window.
  EXPECT_EQ(buffer.SetOffset(window - 1), VEXO_RESULT_FAILURE);
  EXPECT_EQ(buffer.SetOffset(window + 1), VEXO_RESULT_SUCCESS);
}

TEST_F(VEXOBufferBadInputTest, FileThatShrinksUnderTheTextBuffer) {
  std::string content;
  for (std::size_t i = 0; i < (VEXO_BUFFER_FILE_WINDOW_MAX + 4096) / 2; ++i)
    content += "1 ";
  Write("shrinks", content);
  VEXODefaultTxtBuffer buffer(FileOf("shrinks"), false);
  ASSERT_EQ(truncate(Native("shrinks").c_str(), 10), 0);
  // The first window was read whole; past it the file has nothing more.
  std::size_t ones = 0;
  int value = 0;
  const Reported reported = Observe([&] {
    while (OffsetOf(buffer) < content.size()) {
      buffer.ReadInt(value);
      if (value != 1)
        break;
      ++ones;
    }
  });
  EXPECT_EQ(ones, VEXO_BUFFER_FILE_WINDOW_MAX / 2);
  EXPECT_EQ(value, kUnsetInteger);
  // A fill that finds nothing has no message of its own.
  EXPECT_EQ(reported.printed, "");
  EXPECT_EQ(buffer.IsValid(), VEXO_RESULT_FAILURE);
}

// A second buffer over the same file object opens it anew, which closes
// the stream the first one was given; the first reads on through the new
// one.
TEST_F(VEXOBufferBadInputTest, TwoBuffersOverOneFile) {
  const std::size_t size = VEXO_BUFFER_FILE_WINDOW_MAX + 6;
  std::string content(size - 6, ' ');
  content += "123 45";
  Write("shared", content);
  const VEXOFileHandle file = FileOf("shared");
  VEXODefaultTxtBuffer first(file, false);
  VEXODefaultTxtBuffer second(file, false);
  int value = 0;
  ASSERT_EQ(first.ReadInt(value), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(value, 123);
  ASSERT_EQ(second.ReadInt(value), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(value, 123);
  Observe([&] { EXPECT_EQ(first.ReadInt(value), VEXO_RESULT_SUCCESS); });
  EXPECT_EQ(value, 45);
  // A file closed under its buffers leaves nothing more to read beyond
  // the window in hand.
  const Reported reported = Observe([&] {
    file.GetInstance()->Close();
    VEXOBufferManager* handler = second.GetHandler().GetInstance();
    unsigned char byte = 0;
    EXPECT_TRUE(handler->GetByte(static_cast<std::int32_t>(size - 1), byte));
    EXPECT_EQ(byte, '5');
    EXPECT_FALSE(handler->GetByte(0, byte));
  });
  EXPECT_EQ(reported.events.size(), 1u);
}

} // namespace
