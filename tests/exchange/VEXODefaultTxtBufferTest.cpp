/*
 * Pins down how the text buffer reads numbers, strings, lines and characters, and what it writes.
 * Tables pair an input with a read, the value and result it must give and, in places, the offset
 * left behind or what the next read finds. A numeric field that is unset, written as ? or lying
 * past the end, gives a sentinel with success, while a field without digits gives the same
 * sentinel with failure. Copies share a handler but not an offset, and the handler's window limits
 * where SetOffset may go. Observe captures the reports along the way.
 */
#include <vexobase/exchange/VEXODefaultTxtBuffer.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <files/ScratchDirectory.h>
#include <vexobase/math/VEXOPoint.h>
#include <vexobase/math/VEXOVector.h>
#include <vexobase/text/VEXOString.h>

#include "ExchangeTestSupport.h"

#include <support/StringText.h>

namespace {

using Lines = std::vector<std::string>;

constexpr double kUnsetDouble = -3.14158e13;
// Stands for both an unset int and an unset short, so it has to fit in 16 bits.
constexpr int kUnsetInteger = -32764;
const std::string kAtTheEnd = "Error : VEXOBufferMemoryHandler::GetChar: Unable to get next info from buffer!!!\n";
const std::string kNoDigits = "Warning :  Found number with invalid digit length.\n\n";

unsigned long OffsetOf(const VEXODefaultTxtBuffer& buffer) {
  unsigned long offset = 0;
  EXPECT_EQ(buffer.GetOffset(offset), VEXO_RESULT_SUCCESS);
  return offset;
}

// One read on a buffer over the input: what it gave, as text, and its
// result.
struct ReadCase {
  const char* input;
  const char* operation;
  // Stores the result through its second argument and returns the value as text, so that reads of
  // different types share one table.
  std::function<std::string(VEXODefaultTxtBuffer&, VEXOResult&)> read;
  std::string value;
  long result;
  // The offset afterwards; -1 when the row does not say.
  long offset;
};

// Seventeen significant digits tell any two different doubles apart, so equal text means equal
// values; this is why -0.25e-1 appears below as -0.025000000000000001.
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

const auto kReadInt = [](VEXODefaultTxtBuffer& b, VEXOResult& r) {
  int v = 0;
  r = b.ReadInt(v);
  return std::to_string(v);
};
const auto kReadShort = [](VEXODefaultTxtBuffer& b, VEXOResult& r) {
  short v = 0;
  r = b.ReadShort(v);
  return std::to_string(v);
};
const auto kReadDouble = [](VEXODefaultTxtBuffer& b, VEXOResult& r) {
  double v = 0;
  r = b.ReadDouble(v);
  return Number(v);
};
const auto kIsNull = [](VEXODefaultTxtBuffer& b, VEXOResult& r) {
  r = VEXO_RESULT_SUCCESS;
  return std::string(b.IsNull() ? "true" : "false");
};
const auto kReadString12 = [](VEXODefaultTxtBuffer& b, VEXOResult& r) {
  VEXOString s;
  r = b.ReadString(s, 12);
  return toUtf8(s);
};
const auto kReadLine = [](VEXODefaultTxtBuffer& b, VEXOResult& r) {
  VEXOString s;
  r = b.ReadLine(s);
  return toUtf8(s);
};
// Marks each failed read with an exclamation mark, because r keeps only the result of the last
// one. Starting from true shows that a failed read stores false.
const auto kReadBooleans = [](VEXODefaultTxtBuffer& b, VEXOResult& r) {
  std::string seen;
  for (int i = 0; i < 3; ++i) {
    bool v = true;
    r = b.ReadBoolean(v);
    seen += std::string(v ? "true" : "false") + (r.IsSuccess() ? " " : "! ");
  }
  return seen;
};

TEST(VEXODefaultTxtBufferTest, TheGrammarByExample) {
  // A number skips leading blanks and takes one blank after it, so the first row ends at offset 5.
  // An X that ends it stays, so 12X ends at 2. Line ends inside a number are passed over, but the
  // blank in 1.5\n E+02 ends it before the exponent. An out-of-range short fails with the
  // sentinel, while an out-of-range int is held at 2147483647 with success. In a string, \9 pads
  // with blanks up to nine characters, which puts seven after ab. IsNull skips blanks and line
  // ends and consumes a ?, but leaves the x in place.
  const ReadCase cases[] = {
      {"  12  ", "ReadInt", kReadInt, "12", VEXO_RESULT_SUCCESS, 5},
      {"1.5\n E+02", "ReadDouble", kReadDouble, "1.5", VEXO_RESULT_SUCCESS, 5},
      {"1.0E+3", "ReadDouble", kReadDouble, "1000", VEXO_RESULT_SUCCESS, -1},
      {"-7", "ReadShort", kReadShort, "-7", VEXO_RESULT_SUCCESS, -1},
      {"40000", "ReadShort", kReadShort, "-32764", VEXO_RESULT_FAILURE, -1},
      {"?", "ReadDouble", kReadDouble, Number(kUnsetDouble), VEXO_RESULT_SUCCESS, 1},
      {"?", "IsNull", kIsNull, "true", VEXO_RESULT_SUCCESS, 1},
      {"12X", "ReadInt", kReadInt, "12", VEXO_RESULT_SUCCESS, 2},
      {"12EX", "ReadInt", kReadInt, "12", VEXO_RESULT_SUCCESS, 2},
      {"12.5", "ReadInt", kReadInt, "12", VEXO_RESULT_SUCCESS, -1},
      {"ab\\9cdefgh", "ReadString", kReadString12, "ab       cde", VEXO_RESULT_SUCCESS, 7},
      {"\nABC", "ReadLine", kReadLine, "ABC", VEXO_RESULT_SUCCESS, -1},
      {"T F X", "ReadBoolean x3", kReadBooleans, "true false false! ", VEXO_RESULT_FAILURE, 5},
      // Numbers continue across line ends, whatever the run.
      {"12\n34 5", "ReadInt", kReadInt, "1234", VEXO_RESULT_SUCCESS, 6},
      {"1.5E\r\n\r\n+02 ", "ReadDouble", kReadDouble, "150", VEXO_RESULT_SUCCESS, -1},
      {"-1\n\n2", "ReadInt", kReadInt, "-12", VEXO_RESULT_SUCCESS, -1},
      // An exponent mark without its digits is read again by the next read.
      {"1.5EX", "ReadDouble", kReadDouble, "1.5", VEXO_RESULT_SUCCESS, 3},
      {"2e,", "ReadDouble", kReadDouble, "2", VEXO_RESULT_SUCCESS, 1},
      {"1E3", "ReadInt", kReadInt, "1", VEXO_RESULT_SUCCESS, -1},
      // The scan keeps any order of its characters; the conversion decides.
      {"1-2 ", "ReadInt", kReadInt, "1", VEXO_RESULT_SUCCESS, 4},
      {"..5 ", "ReadDouble", kReadDouble, "0", VEXO_RESULT_SUCCESS, 4},
      {"\t-0.25e-1\t", "ReadDouble", kReadDouble, "-0.025000000000000001", VEXO_RESULT_SUCCESS, 10},
      {"+7", "ReadShort", kReadShort, "7", VEXO_RESULT_SUCCESS, -1},
      {"-32768", "ReadShort", kReadShort, "-32768", VEXO_RESULT_SUCCESS, -1},
      {"32768", "ReadShort", kReadShort, "-32764", VEXO_RESULT_FAILURE, -1},
      {"99999999999", "ReadInt", kReadInt, "2147483647", VEXO_RESULT_SUCCESS, -1},
      {"abc", "ReadInt", kReadInt, "-32764", VEXO_RESULT_FAILURE, 0},
      {"?5", "ReadInt", kReadInt, "-32764", VEXO_RESULT_SUCCESS, 1},
      {"  \n x", "IsNull", kIsNull, "false", VEXO_RESULT_SUCCESS, 4},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " over \"" + c.input + "\"");
    const std::string input = c.input;
    VEXODefaultTxtBuffer buffer(Bytes(input), Length(input));
    VEXOResult result;
    std::string value;
    Observe([&] { value = c.read(buffer, result); });
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(result, c.result);
    if (c.offset >= 0) {
      EXPECT_EQ(OffsetOf(buffer), static_cast<unsigned long>(c.offset));
    }
  }
}

TEST(VEXODefaultTxtBufferTest, EachProblemGoesToItsChannel) {
  // lines holds what Observe gathers as report events and printed what it gathers as plain output;
  // each row checks both, so a message on the wrong channel fails.
  struct Case {
    std::string input;
    std::function<void(VEXODefaultTxtBuffer&)> read;
    Lines lines;
    std::string printed;
  };
  const Case cases[] = {
      {"40000 ",
       [](VEXODefaultTxtBuffer& b) {
         short v;
         b.ReadShort(v);
       },
       {"Error : \n Found short with value out of range.\n\n"},
       ""},
      {"x",
       [](VEXODefaultTxtBuffer& b) {
         double v;
         b.ReadDouble(v);
       },
       {kNoDigits},
       ""},
      {" 5",
       [](VEXODefaultTxtBuffer& b) {
         // This read does not skip the blank in front, so it meets no digit before the number ends
         // and warns instead of giving 5.
         int v;
         b.ReadIntOrWhiteSpace(v);
       },
       {kNoDigits},
       ""},
      {"  ",
       [](VEXODefaultTxtBuffer& b) {
         VEXOString s;
         b.ReadLine(s);
       },
       {kAtTheEnd, kAtTheEnd, "Error : \n Found line with invalid length.\n\n"},
       ""},
      // At the end every character looked at is reported; the field is
      // unset and the read succeeds.
      {"7",
       [](VEXODefaultTxtBuffer& b) {
         int v;
         EXPECT_EQ(b.ReadInt(v), VEXO_RESULT_SUCCESS);
       },
       {kAtTheEnd},
       ""},
      {"",
       [](VEXODefaultTxtBuffer& b) {
         int v;
         EXPECT_EQ(b.ReadInt(v), VEXO_RESULT_SUCCESS);
       },
       {kAtTheEnd, kAtTheEnd},
       "VEXOBufferMemoryHandler::AllocateBuffer: Buffer size undefined!!!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const Reported reported = Observe([&] {
      VEXODefaultTxtBuffer buffer(Bytes(c.input), Length(c.input));
      c.read(buffer);
    });
    EXPECT_EQ(reported.Lines(), c.lines);
    EXPECT_EQ(reported.printed, c.printed);
  }
}

TEST(VEXODefaultTxtBufferTest, SentinelsOfUnsetFieldsAndTheEnd) {
  // Each ? is one field whatever reads it: an interval read takes a single ? for its two numbers,
  // succeeds and leaves low at 0, which is why the reads after it find 1.5 and 2.
  const std::string input = "? ? ?\n? 1.5 ? 2";
  VEXODefaultTxtBuffer buffer(Bytes(input), Length(input));
  int i = 1;
  short s = 1;
  double d = 1;
  EXPECT_EQ(buffer.ReadInt(i), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(i, kUnsetInteger);
  EXPECT_EQ(buffer.ReadShort(s), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(s, kUnsetInteger);
  EXPECT_EQ(buffer.ReadDouble(d), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(d, kUnsetDouble);
  // Checks the sentinel against its exact bits, independently of the decimal constant above.
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  EXPECT_EQ(bits, 0xC2BC928F996E0000u);
  double low = 0, high = 0;
  EXPECT_EQ(buffer.ReadInterval(low, high), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(buffer.ReadDouble(d), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(buffer.ReadInterval(low, high), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(buffer.ReadInt(i), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(i, 2);
  // Past the end a field reads as unset.
  const Reported reported = Observe([&] {
    EXPECT_EQ(buffer.ReadDouble(d), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(buffer.ReadInt(i), VEXO_RESULT_SUCCESS);
    char c = 'x';
    // Unlike the numbers, a char read past the end fails; it holds ?, the same character that
    // marks an unset field.
    EXPECT_EQ(buffer.ReadChar(c), VEXO_RESULT_FAILURE);
    EXPECT_EQ(c, '?');
    EXPECT_TRUE(buffer.IsNull());
  });
  EXPECT_EQ(d, kUnsetDouble);
  EXPECT_EQ(i, kUnsetInteger);
  EXPECT_FALSE(reported.events.empty());
}

TEST(VEXODefaultTxtBufferTest, NumbersOfAtMost127Characters) {
  const std::string digits(127, '1');
  struct Case {
    std::string input;
    long result;
    bool error;
    // What the next read finds.
    int next;
  };
  // Line ends do not count towards the 127 characters, nor do they restart the count: a 128th
  // digit after a line end still fails. After a failure the rest of the run is skipped, even 10000
  // digits that outlast the 1024-byte window, so the next read finds 5. In the X5 row the X ends
  // an accepted number and stays, so the next read meets no digit and gives the sentinel.
  const Case cases[] = {
      {digits + " 5", VEXO_RESULT_SUCCESS, false, 5},
      {digits + "\n\r\n 5", VEXO_RESULT_SUCCESS, false, 5},
      {digits + "X5", VEXO_RESULT_SUCCESS, false, kUnsetInteger},
      {digits + "1 5", VEXO_RESULT_FAILURE, true, 5},
      {digits + "\n1 5", VEXO_RESULT_FAILURE, true, 5},
      {digits + std::string(10000, '7') + "\n\n" + std::string(50, '8') + " 5", VEXO_RESULT_FAILURE, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.size());
    VEXODefaultTxtBuffer buffer(Bytes(c.input), Length(c.input));
    double value = 0;
    const Reported reported = Observe([&] { EXPECT_EQ(buffer.ReadDouble(value), c.result); });
    if (c.error) {
      EXPECT_EQ(value, kUnsetDouble);
      EXPECT_EQ(reported.Lines(),
                Lines{"Error :  Found number with digit length more than maximum possible length of 128.\n\n"});
    } else {
      EXPECT_DOUBLE_EQ(value, 1.1111111111111111e126);
      EXPECT_TRUE(reported.events.empty());
    }
    int next = 0;
    Observe([&] { buffer.ReadInt(next); });
    EXPECT_EQ(next, c.next);
  }
}

TEST(VEXODefaultTxtBufferTest, StringsLinesAndCharacters) {
  struct Case {
    const char* input;
    int length;
    std::string value;
    long result;
  };
  // The length counts the characters produced, not those read. \9 pads up to nine characters, so
  // it adds seven blanks after ab, nothing after ten letters, and only four when the length is 4.
  // A backslash followed by b is kept, line ends are dropped without being counted, and leading
  // blanks stay. If the data ends before the length is reached, the read fails but still stores
  // what it gathered.
  const Case strings[] = {
      {"ab\\9cd", 12, "ab       cd", VEXO_RESULT_FAILURE},
      {"abcdefghij\\9k", 12, "abcdefghijk", VEXO_RESULT_FAILURE},
      {"a\\bc", 3, "a\\b", VEXO_RESULT_SUCCESS},
      {"ab\ncd\r\nef", 6, "abcdef", VEXO_RESULT_SUCCESS},
      {"\\9xyz", 4, "    ", VEXO_RESULT_SUCCESS},
      {"x", 0, "", VEXO_RESULT_SUCCESS},
      {"  lead", 6, "  lead", VEXO_RESULT_SUCCESS},
  };
  for (const Case& c : strings) {
    SCOPED_TRACE(c.input);
    const std::string input = c.input;
    VEXODefaultTxtBuffer buffer(Bytes(input), Length(input));
    VEXOString s("old");
    VEXOResult result;
    Observe([&] { result = buffer.ReadString(s, c.length); });
    EXPECT_EQ(toUtf8(s), c.value);
    EXPECT_EQ(result, c.result);
  }

  const std::string input = "a\n\\9b? " + std::string(85, 'L') + "\n\n" + std::string(81, 'M') + "\r\nlast  \n";
  VEXODefaultTxtBuffer buffer(Bytes(input), Length(input));
  VEXOString s;
  // ReadLngString takes six raw characters: the line end, the backslash and the 9 come through
  // unchanged, where ReadString would have acted on them.
  ASSERT_EQ(buffer.ReadLngString(s, 6), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(toUtf8(s), "a\n\\9b?");
  // The blank left before the first L is skipped, and the line stops at 81 characters.
  ASSERT_EQ(buffer.ReadLine(s), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(toUtf8(s), std::string(81, 'L'));
  // The 82nd character is dropped, the rest is the next line.
  ASSERT_EQ(buffer.ReadLine(s), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(toUtf8(s), "LLL");
  // The empty line in between is skipped, and 81 characters followed by a line end fit without
  // loss.
  ASSERT_EQ(buffer.ReadLine(s), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(toUtf8(s), std::string(81, 'M'));
  ASSERT_EQ(buffer.ReadLine(s), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(toUtf8(s), "last  ");
  Observe([&] {
    EXPECT_EQ(buffer.ReadLine(s), VEXO_RESULT_FAILURE);
    EXPECT_EQ(buffer.ReadLngString(s, 4), VEXO_RESULT_FAILURE);
  });
  // A failed read at the end leaves the string empty rather than at its former value.
  EXPECT_EQ(toUtf8(s), "");

  const std::string ascii = " \r\n hello\r\nworld";
  VEXODefaultTxtBuffer asciiBuffer(Bytes(ascii), Length(ascii));
  // Room for ten characters and the terminator. A read skips leading blanks and line ends, then
  // stops at a line end or at the length, whichever comes first; at the end of the data it fails
  // but keeps the ld it found.
  char text[11];
  char* into = text;
  ASSERT_EQ(asciiBuffer.ReadAsciiString(into, 10), VEXO_RESULT_SUCCESS);
  EXPECT_STREQ(text, "hello");
  EXPECT_EQ(asciiBuffer.ReadAsciiString(into, 3), VEXO_RESULT_SUCCESS);
  EXPECT_STREQ(text, "wor");
  Observe([&] { EXPECT_EQ(asciiBuffer.ReadAsciiString(into, 10), VEXO_RESULT_FAILURE); });
  EXPECT_STREQ(text, "ld");
  EXPECT_EQ(asciiBuffer.ReadAsciiString(into, 0), VEXO_RESULT_SUCCESS);

  const std::string chars = " \t\nx\r\ny";
  VEXODefaultTxtBuffer charBuffer(Bytes(chars), Length(chars));
  char c = 0;
  unsigned char u = 0;
  EXPECT_EQ(charBuffer.ReadChar(c), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(c, 'x');
  // IsNull leaves the y in place for the next read.
  EXPECT_FALSE(charBuffer.IsNull());
  EXPECT_EQ(charBuffer.ReadUChar(u), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(u, 'y');
}

TEST(VEXODefaultTxtBufferTest, PointsVectorsAndSkipping) {
  const std::string input = "1 2.5 -3e1 ? 4 \n5 6 xx--yy 7";
  VEXODefaultTxtBuffer buffer(Bytes(input), Length(input));
  VEXOPoint3D point(9, 9, 9);
  ASSERT_EQ(buffer.ReadPoint(point), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(point[0], 1);
  EXPECT_EQ(point[1], 2.5);
  EXPECT_EQ(point[2], -30);
  VEXOVector vector(9, 9, 9);
  // A single ? stands for the whole vector: the read succeeds, x keeps its 9 and the next read
  // starts at 4.
  ASSERT_EQ(buffer.ReadVector(vector), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(vector.x, 9);
  ASSERT_EQ(buffer.ReadVector(vector), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(vector.x, 4);
  EXPECT_EQ(vector.z, 6);
  // The argument is a set of characters, a run of which is skipped; an empty set skips nothing and
  // still gives true. Here the two x go, then the two dashes, and the next read finds the first y.
  EXPECT_TRUE(buffer.SkipChars(" x"));
  EXPECT_TRUE(buffer.SkipChars(""));
  EXPECT_TRUE(buffer.SkipChars("-"));
  char c = 0;
  EXPECT_EQ(buffer.ReadChar(c), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(c, 'y');
  buffer.BackUpOneChar();
  EXPECT_TRUE(buffer.SkipChars("y"));
  double x, y, z;
  // Only 7 is left. The two missing numbers become sentinels and the read still succeeds.
  Observe([&] { EXPECT_EQ(buffer.Read3Doubles(x, y, z), VEXO_RESULT_SUCCESS); });
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, kUnsetDouble);
  EXPECT_EQ(z, kUnsetDouble);

  // What text does not have.
  unsigned short wide = 1;
  unsigned int ui = 1;
  long l = 1;
  unsigned long ul = 1;
  int index = 1;
  EXPECT_EQ(buffer.ReadWideChar(wide), VEXO_RESULT_FAILURE);
  EXPECT_EQ(buffer.ReadUInt(ui), VEXO_RESULT_FAILURE);
  EXPECT_EQ(buffer.ReadLong(l), VEXO_RESULT_FAILURE);
  EXPECT_EQ(buffer.ReadULong(ul), VEXO_RESULT_FAILURE);
  EXPECT_EQ(buffer.ReadNodeIndex(index), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(buffer.ReadIntOrShort(2, index), VEXO_RESULT_SUCCESS);
  // Five variables that each began at 1 add up to 5, so none was changed, not even index by the
  // two reads that give success.
  EXPECT_EQ(index + wide + ui + l + ul, 5u);
  EXPECT_TRUE(buffer.IsTxtBuffer());
}

TEST(VEXODefaultTxtBufferTest, OffsetMovesOnlyWithinTheWindow) {
  const std::string input(1500, '1');
  VEXODefaultTxtBuffer buffer(Bytes(input), Length(input));
  EXPECT_EQ(buffer.IsValid(), VEXO_RESULT_SUCCESS);
  // The window first covers offsets 0 to 1023, so 1024 is refused and the offset stays.
  EXPECT_EQ(buffer.SetOffset(1023), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(OffsetOf(buffer), 1023u);
  EXPECT_EQ(buffer.SetOffset(1024), VEXO_RESULT_FAILURE);
  EXPECT_EQ(OffsetOf(buffer), 1023u);
  // A copy shares the handler and keeps its own offset.
  VEXODefaultTxtBuffer copy(buffer);
  char c;
  copy.ReadChar(c);
  copy.ReadChar(c);
  EXPECT_EQ(OffsetOf(copy), 1025u);
  EXPECT_EQ(OffsetOf(buffer), 1023u);
  // Reading the character at 1024 through the copy moved the shared window, so the offset refused
  // above is now accepted.
  EXPECT_EQ(buffer.SetOffset(1024), VEXO_RESULT_SUCCESS);

  // A buffer on a null pointer fails IsValid and SetOffset, but an int read still succeeds and a
  // flush gives VEXO_RESULT_NO_VALUE; one report covers it all.
  Reported reported = Observe([&] {
    VEXODefaultTxtBuffer none(nullptr, 4);
    EXPECT_EQ(none.IsValid(), VEXO_RESULT_FAILURE);
    EXPECT_EQ(none.SetOffset(0), VEXO_RESULT_FAILURE);
    int v = 0;
    EXPECT_EQ(none.ReadInt(v), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(none.FlushBuffer(), VEXO_RESULT_NO_VALUE);
  });
  EXPECT_EQ(reported.Lines(), Lines{"Error : Input Buffer is Invalid\n\n"});
}

class VEXODefaultTxtBufferFileTest : public ScratchDirectory {};

TEST_F(VEXODefaultTxtBufferFileTest, WritesAppendTextThroughTheOutputHandler) {
  // This text is absent from the content expected at the end: opening for writing starts the file
  // afresh.
  Write("out", "old");
  {
    VEXODefaultTxtBuffer buffer(VEXOFileHandle(new VEXOFile(Path("out"))), true);
    // A double goes out in exponent form with six decimals and a blank after it, so -1234.5
    // becomes -1.234500e+03. The blank keeps it apart from the next number.
    double values[] = {0.5, -1234.5, 0.0, 1e-300};
    for (double& v : values)
      ASSERT_EQ(buffer.WriteDouble(v), VEXO_RESULT_SUCCESS);
    char text[] = "\nend";
    char* written = text;
    ASSERT_EQ(buffer.WriteAsciiString(written), VEXO_RESULT_SUCCESS);
    char empty[] = "";
    written = empty;
    EXPECT_EQ(buffer.WriteAsciiString(written), VEXO_RESULT_SUCCESS);
    double x = 1, y = 2, z = 3;
    EXPECT_EQ(buffer.Write3Doubles(x, y, z), VEXO_RESULT_SUCCESS);
    short s = 1;
    int i = 1;
    EXPECT_EQ(buffer.WriteShort(s), VEXO_RESULT_FAILURE);
    EXPECT_EQ(buffer.WriteSingleByteAsInt(i), VEXO_RESULT_FAILURE);
    // Writing text leaves the offset at 0, whereas the binary buffer counts the bytes written.
    EXPECT_EQ(OffsetOf(buffer), 0u);
    ASSERT_EQ(buffer.FlushBuffer(), VEXO_RESULT_SUCCESS);
  }
  EXPECT_EQ(Content("out"), "5.000000e-01 -1.234500e+03 0.000000e+00 1.000000e-300 \nend"
                            "1.000000e+00 2.000000e+00 3.000000e+00 ");
}

TEST_F(VEXODefaultTxtBufferFileTest, ReadsAFileAndReportsOneThatCannotOpen) {
  Write("in", "42 ? 3.25\nT");
  VEXODefaultTxtBuffer buffer(VEXOFileHandle(new VEXOFile(Path("in"))), false);
  EXPECT_EQ(buffer.IsValid(), VEXO_RESULT_SUCCESS);
  int i = 0;
  double d = 0;
  bool b = false;
  EXPECT_EQ(buffer.ReadInt(i), VEXO_RESULT_SUCCESS);
  // This second read meets the ? and replaces 42 with the sentinel.
  EXPECT_EQ(buffer.ReadInt(i), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(buffer.ReadDouble(d), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(buffer.ReadBoolean(b), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(i, kUnsetInteger);
  EXPECT_EQ(d, 3.25);
  EXPECT_TRUE(b);

  const Reported reported = Observe([&] {
    VEXODefaultTxtBuffer missing(VEXOFileHandle(new VEXOFile(Path("missing"))), false);
    // IsValid is how a caller learns that the file could not be opened; a handle made without a
    // file fails too and is reported in the same words.
    EXPECT_EQ(missing.IsValid(), VEXO_RESULT_FAILURE);
    VEXODefaultTxtBuffer unnamed(VEXOFileHandle(), false);
    EXPECT_EQ(unnamed.IsValid(), VEXO_RESULT_FAILURE);
  });
  EXPECT_EQ(reported.Lines(),
            (Lines{"Error : could not open input file\n\n", "Error : could not open input file\n\n"}));
}

// The process locale may write "0,5"; the buffer never does.
TEST(VEXODefaultTxtBufferLocaleTest, ConversionsIgnoreTheProcessLocale) {
  // Copied into a string because a later setlocale call may overwrite the text the returned
  // pointer leads to.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    GTEST_SKIP() << "the locale de_DE.UTF-8 (decimal comma) is not installed on this machine";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  // The first two reads take 4 and 10 characters with their blanks and the last takes the 3, which
  // leaves the offset at 15, on the comma.
  const std::string input = "1.5 -2.25E+01 3,5";
  VEXODefaultTxtBuffer buffer(Bytes(input), Length(input));
  double values[3] = {};
  for (double& v : values)
    buffer.ReadDouble(v);
  unsigned long offset = 0;
  buffer.GetOffset(offset);
  // The comma ends the third number.
  EXPECT_EQ(values[0], 1.5);
  EXPECT_EQ(values[1], -22.5);
  EXPECT_EQ(values[2], 3.0);
  EXPECT_EQ(offset, 15u);

  const std::string path = testing::TempDir() + "/vexo_locale_write.txt";
  {
    VEXODefaultTxtBuffer out(VEXOFileHandle(new VEXOFile(path.c_str())), true);
    double half = 0.5;
    out.WriteDouble(half);
    out.FlushBuffer();
  }
  std::FILE* written = std::fopen(path.c_str(), "rb");
  ASSERT_NE(written, nullptr);
  // Zero-filled, with one byte fewer read than it holds, so the text stays terminated.
  char text[32] = {};
  std::fread(text, 1, sizeof text - 1, written);
  std::fclose(written);
  std::remove(path.c_str());
  // The process locale is left as it was.
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_STREQ(text, "5.000000e-01 ");
}

} // namespace
