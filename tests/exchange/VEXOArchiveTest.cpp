/*
 * Decodes hand-built byte sequences with VEXOArchive and checks the values, the bytes left in the
 * stream and the running total. Bytes come from a ByteStream, which can limit how much one read
 * hands out and remembers the largest request. Failures arrive as exceptions thrown by pointer,
 * which causeOf turns into a cause code so that tables of cases can compare them. Many tests are
 * such tables, with a fresh stream and archive for each row, because both advance as they are
 * read.
 */
#include <vexobase/exchange/VEXOArchive.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <exchange/StreamTestSupport.h>

namespace {

using Bytes = std::vector<unsigned char>;

// Takes the left operand by value and appends to that copy, so a chain of pieces leaves named
// constants unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// No terminating zero is added, so the length bytes written in front of a text count its
// characters alone.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The parentheses select the count-and-value constructor; braces would treat both arguments as
// elements.
Bytes repeated(std::size_t n, unsigned char byte) { return Bytes(n, byte); }

// Runs read on an archive over bytes and answers the cause of the archive
// exception it threw, or 0 when it threw none.
template <class Read>
int causeOf(VEXOArchive& archive, Read read) {
  try {
    read(archive);
  } catch (VEXOArchiveException* e) {
    const int cause = e->GetCause();
    // The exception comes as a pointer and the catcher has to delete it, which is why the cause is
    // copied out first.
    delete e;
    return cause;
  }
  return 0;
}

// Besides the text, this checks that the string used up its bytes exactly. It has to use EXPECT,
// since the ASSERT macros return without a value and do not compile in a function that returns
// one.
std::string restoredText(const Bytes& bytes, std::uint32_t* total = nullptr) {
  ByteStream stream(bytes);
  VEXOArchive archive(&stream);
  VEXOString s;
  EXPECT_EQ(archive.RestoreCString(s), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(stream.left(), 0u);
  if (total != nullptr)
    *total = archive.GetTotal();
  return ascii(s);
}

TEST(VEXOArchiveTest, FixedSizeNumbersAreLittleEndian) {
  ByteStream stream({0x41, 0xFE, 0x02, 0x01, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE,
                     0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0,    0,    0,    0,    0,    0,    0xF0, 0x3F});
  VEXOArchive archive(&stream);
  char c = 0;
  unsigned char uc = 0;
  unsigned short us = 0;
  short s = 0;
  unsigned int ui = 0;
  int i = 0;
  long l = 0;
  float f = 0;
  double d = 0;
  archive >> c >> uc >> us >> s >> ui >> i >> l >> f >> d;
  EXPECT_EQ(c, 'A');
  EXPECT_EQ(uc, 0xFE);
  EXPECT_EQ(us, 0x0102);
  EXPECT_EQ(s, -2);
  EXPECT_EQ(ui, 0x01020304u);
  EXPECT_EQ(i, -1);
  // A long takes four bytes in the stream whatever its size in memory, so FE FF FF FF must be
  // sign-extended to give -2 where long has eight bytes.
  EXPECT_EQ(l, -2);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(d, 1.0);
  // The sizes read are 1+1+2+2+4+4+4+4+8 = 30.
  EXPECT_EQ(archive.GetTotal(), 30u);
}

TEST(VEXOArchiveTest, ValuesArriveWhateverPiecesTheStreamHandsOut) {
  // With a piece size of 1 each stream read returns a single byte, so the archive has to keep
  // asking until a value is complete.
  ByteStream stream({0x04, 0x03, 0x02, 0x01, 0x03, 'a', 'b', 'c'}, 1);
  VEXOArchive archive(&stream);
  unsigned int value = 0;
  archive >> value;
  EXPECT_EQ(value, 0x01020304u);
  VEXOString s;
  archive.RestoreCString(s);
  EXPECT_EQ(ascii(s), "abc");
}

TEST(VEXOArchiveTest, FloatsWithAllExponentBitsBecomeTheLargestFloat) {
  // These are the two infinities and two NaN patterns. The sign is not kept: negative infinity
  // also becomes plus FLT_MAX.
  const std::uint32_t cases[] = {0x7F800000u, 0xFF800000u, 0x7FC00000u, 0x7F800001u};
  for (std::uint32_t bits : cases) {
    ByteStream stream({static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                       static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)});
    VEXOArchive archive(&stream);
    float f = 0;
    archive >> f;
    EXPECT_EQ(f, FLT_MAX) << std::hex << bits;
  }
}

TEST(VEXOArchiveTest, NaNDoublesThrowAndInfinitiesPass) {
  ByteStream nan({0, 0, 0, 0, 0, 0, 0xF8, 0x7F, 0, 0, 0, 0, 0, 0, 0xF0, 0xFF});
  VEXOArchive archive(&nan);
  double d = 7;
  EXPECT_EQ(causeOf(archive, [&](VEXOArchive& a) { a >> d; }), eArchiveNotANumber);
  EXPECT_EQ(d, 7);
  // The eight bytes of the NaN are consumed although the read threw and left d alone, so the next
  // read starts cleanly at the infinity.
  EXPECT_EQ(archive.GetTotal(), 8u);
  EXPECT_EQ(causeOf(archive, [&](VEXOArchive& a) { a >> d; }), 0);
  EXPECT_EQ(d, -std::numeric_limits<double>::infinity());
}

TEST(VEXOArchiveTest, ShortReadsThrowAndCountWhatCame) {
  struct Case {
    const char* name;
    Bytes bytes;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*read)(VEXOArchive&);
    std::uint32_t total;
  };
  const Case cases[] = {
      {"short",
       {0x01},
       [](VEXOArchive& a) {
         short s;
         a >> s;
       },
       1},
      {"char",
       {},
       [](VEXOArchive& a) {
         char c;
         a >> c;
       },
       0},
      {"double",
       {1, 2, 3},
       [](VEXOArchive& a) {
         double d;
         a >> d;
       },
       3},
      {"count escape", {0xFF, 0xFF, 0x01}, [](VEXOArchive& a) { a.RestoreCount(); }, 3},
      {"narrow string",
       {0x05, 'h', 'e'},
       [](VEXOArchive& a) {
         VEXOString s;
         // One length byte and two of the five announced characters arrive, so the total is 3.
         a.RestoreCString(s);
       },
       3},
      {"utf-16 string",
       {0xFF, 0xFE, 0xFF, 0x02, 'h', 0},
       [](VEXOArchive& a) {
         VEXOString s;
         // Three marker bytes, one length byte and one of the two announced 16-bit units make 6.
         a.RestoreCString(s);
       },
       6},
      {"class name", Bytes{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00} + text("CLi"),
       [](VEXOArchive& a) {
         VEXOString s;
         // The tag, the two bytes after it and the name length take 2+2+2 bytes; with three of the
         // five letters the total is 9.
         a.RestoreClassObject(s);
       },
       9},
      {"read",
       {1, 2},
       [](VEXOArchive& a) {
         char buffer[4];
         a.Read(buffer, 4);
       },
       2},
  };
  for (const Case& test : cases) {
    ByteStream stream(test.bytes);
    VEXOArchive archive(&stream);
    EXPECT_EQ(causeOf(archive, test.read), eArchiveShortRead) << test.name;
    // The total includes the bytes that came before the stream ran dry, not just those of
    // completed values.
    EXPECT_EQ(archive.GetTotal(), test.total) << test.name;
  }
}

TEST(VEXOArchiveTest, ANullStreamReadsNothing) {
  VEXOArchive archive(nullptr);
  EXPECT_EQ(causeOf(archive,
                    [](VEXOArchive& a) {
                      int i;
                      a >> i;
                    }),
            eArchiveShortRead);
  char buffer[1];
  // Asking for zero bytes is no short read, so even without a stream nothing is thrown.
  EXPECT_EQ(archive.Read(buffer, 0), 0);
  EXPECT_EQ(archive.GetTotal(), 0u);
}

TEST(VEXOArchiveTest, ReadCopiesTheBytesItWasAskedFor) {
  ByteStream stream({'a', 0, 'b', 'c'});
  VEXOArchive archive(&stream);
  char buffer[4] = {};
  EXPECT_EQ(archive.Read(buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), std::string("a\0b", 3));
  // A negative count reads nothing and returns 0, so 'c' is still in the stream afterwards.
  EXPECT_EQ(archive.Read(buffer, -1), 0);
  EXPECT_EQ(stream.left(), 1u);
}

TEST(VEXOArchiveTest, CountsAndTheirEscape) {
  struct Case {
    Bytes bytes;
    std::uint32_t count;
  };
  // A count takes two bytes, low byte first, up to 0xFFFE. FF FF announces a four-byte count
  // instead: 00 00 01 00 gives 65536. In that long form 0xFFFFFFFF is an ordinary count and
  // escapes nothing further.
  const Case cases[] = {
      {{0x05, 0x00}, 5},
      {{0xFE, 0xFF}, 0xFFFE},
      {{0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}, 65536},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFu},
  };
  for (const Case& test : cases) {
    ByteStream stream(test.bytes);
    VEXOArchive archive(&stream);
    EXPECT_EQ(archive.RestoreCount(), test.count);
    EXPECT_EQ(stream.left(), 0u);
  }
}

// GetCStringLength is protected: string lengths are read through a reader
// of the same family.
struct LengthReader : VEXOArchive {
  using VEXOArchive::GetCStringLength;
  using VEXOArchive::VEXOArchive;
};

TEST(VEXOArchiveTest, StringLengthsAndTheirEscapes) {
  struct Case {
    Bytes bytes;
    std::uint32_t length;
  };
  // Lengths grow in steps: one byte up to 0xFE, then FF and two bytes, then FF FF FF and four
  // bytes, where 70 11 01 00 is 0x00011170, or 70000. FF FE FF is not a length of 0xFFFE but the
  // UTF-16 marker, answered as 0xFFFFFFFF.
  const Case cases[] = {
      {{0x00}, 0},
      {{0xFE}, 0xFE},
      {{0xFF, 0xFD, 0xFF}, 0xFFFD},
      {{0xFF, 0x00, 0x01}, 0x100},
      {{0xFF, 0xFE, 0xFF}, 0xFFFFFFFFu},
      {{0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}, 70000},
  };
  for (const Case& test : cases) {
    ByteStream stream(test.bytes);
    LengthReader reader(&stream);
    EXPECT_EQ(reader.GetCStringLength(), test.length);
    EXPECT_EQ(stream.left(), 0u);
  }
}

TEST(VEXOArchiveTest, NarrowStringsOfEveryLengthForm) {
  std::uint32_t total = 0;
  EXPECT_EQ(restoredText(Bytes{0x05} + text("hello"), &total), "hello");
  EXPECT_EQ(total, 6u);
  EXPECT_EQ(restoredText({0x00}), "");
  const std::string medium(300, 'm');
  // 2C 01 is 0x012C, the 300 characters of the text.
  EXPECT_EQ(restoredText(Bytes{0xFF, 0x2C, 0x01} + text(medium)), medium);
  // Longer than one growth step of the string's block.
  const std::string large(70000, 'L');
  EXPECT_EQ(restoredText(Bytes{0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00} + text(large), &total), large);
  // Seven bytes of length form plus 70000 characters.
  EXPECT_EQ(total, 70007u);
  // A four-byte length of 0xFFFFFFFF is a length, not the UTF-16 marker.
  ByteStream huge(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 'x', 0});
  VEXOArchive archive(&huge);
  EXPECT_EQ(causeOf(archive,
                    [](VEXOArchive& a) {
                      VEXOString s;
                      a.RestoreCString(s);
                    }),
            eArchiveShortRead);
  // Seven length bytes and the three that follow were consumed. Taken as the marker, those three
  // would have formed a complete one-character UTF-16 string and no exception would have come.
  EXPECT_EQ(archive.GetTotal(), 10u);
}

TEST(VEXOArchiveTest, Utf16StringsFollowTheirMarker) {
  // Three strings in a row. After the marker the length uses the same steps as for narrow text:
  // 02, then FF 03 01 for 0x0103 = 259 units, then 00.
  ByteStream stream(Bytes{0xFF, 0xFE, 0xFF, 0x02, 'h', 0x00, 0xE9, 0x00} +
                    Bytes{0xFF, 0xFE, 0xFF, 0xFF, 0x03, 0x01} + repeated(0x0103 * 2, 0x00) +
                    Bytes{0xFF, 0xFE, 0xFF, 0x00});
  VEXOArchive archive(&stream);
  VEXOString s;
  ASSERT_EQ(archive.RestoreCString(s), VEXO_RESULT_SUCCESS);
  ASSERT_EQ(s.length(), 2);
  EXPECT_EQ(s.charAt(0), 'h');
  EXPECT_EQ(s.charAt(1), 0xE9);
  // The text of 259 units stops at its first U+0000.
  archive.RestoreCString(s);
  EXPECT_EQ(s.length(), 0);
  archive.RestoreCString(s);
  EXPECT_EQ(s.length(), 0);
  // The second string ends at its first unit, yet all 518 of its bytes must be consumed, or the
  // third string would start in the middle of them.
  EXPECT_EQ(stream.left(), 0u);
}

TEST(VEXOArchiveTest, LengthsTheStreamCannotBackAreShortReads) {
  // A UTF-16 string of 0xFFFFFFF0 characters and a narrow one of 4 GiB - 1
  // bytes, over a few bytes each: each ends as a short read that asked the
  // stream for one block at a time.
  const Bytes cases[] = {
      Bytes{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF} + text("abcd"),
      Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE} + text("abcd"),
  };
  for (const Bytes& bytes : cases) {
    ByteStream stream(bytes);
    VEXOArchive archive(&stream);
    EXPECT_EQ(causeOf(archive,
                      [](VEXOArchive& a) {
                        VEXOString s;
                        a.RestoreCString(s);
                      }),
              eArchiveShortRead);
    EXPECT_EQ(archive.GetTotal(), bytes.size());
    // The announced length must not become the size of a single request: reading goes in blocks of
    // at most 64 KiB, so a false length fails after the few bytes that exist.
    EXPECT_LE(stream.largestRequest(), 64 * 1024);
  }
}

TEST(VEXOArchiveTest, ClassTags) {
  // Tag FF FF for a new class, two more bytes, the name length in two bytes, then the name without
  // a terminating zero.
  const Bytes newLine = Bytes{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00} + text("CLine");
  struct Case {
    const char* name;
    Bytes bytes;
    const char* expected;
    VEXOResult result;
    unsigned short tag;
    std::size_t left;
  };
  // The top bit of a tag tells a class from an object: 0x8001 succeeds, 0x0001 fails. 0x7FFF means
  // that a four-byte tag follows, whose own top bit decides, while the caller still gets 0x7FFF. A
  // name may have at most 63 bytes; with 64 the call fails before reading it, so all 64 remain in
  // the stream.
  const Case cases[] = {
      {"new class, any name", newLine, "", VEXO_RESULT_SUCCESS, 0xFFFF, 0},
      {"new class, same name", newLine, "CLine", VEXO_RESULT_SUCCESS, 0xFFFF, 0},
      {"new class, other case", newLine, "CLINE", VEXO_RESULT_FAILURE, 0xFFFF, 0},
      {"class met earlier", {0x01, 0x80}, "CLine", VEXO_RESULT_SUCCESS, 0x8001, 0},
      {"object reference", {0x01, 0x00}, "", VEXO_RESULT_FAILURE, 0x0001, 0},
      {"big class tag", {0xFF, 0x7F, 0x05, 0x00, 0x00, 0x80}, "", VEXO_RESULT_SUCCESS, 0x7FFF, 0},
      {"big object tag", {0xFF, 0x7F, 0x05, 0x00, 0x00, 0x00}, "", VEXO_RESULT_FAILURE, 0x7FFF, 0},
      {"name of 64 bytes", Bytes{0xFF, 0xFF, 0x01, 0x00, 0x40, 0x00} + repeated(64, 'n'), "", VEXO_RESULT_FAILURE,
       0xFFFF, 64},
      {"name of 63 bytes", Bytes{0xFF, 0xFF, 0x01, 0x00, 0x3F, 0x00} + repeated(63, 'n'), "", VEXO_RESULT_SUCCESS,
       0xFFFF, 0},
  };
  for (const Case& test : cases) {
    ByteStream stream(test.bytes);
    VEXOArchive archive(&stream);
    unsigned short tag = 0;
    EXPECT_EQ(archive.RestoreClassObject(test.expected, &tag), test.result) << test.name;
    // The tag is handed out on failure as well, so a caller can tell what was met.
    EXPECT_EQ(tag, test.tag) << test.name;
    EXPECT_EQ(stream.left(), test.left) << test.name;
  }
}

TEST(VEXOArchiveTest, AnEmptyClassNameReceivesTheNameRead) {
  ByteStream stream(Bytes{0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00} + text("CLine") + Bytes{0x01, 0x80});
  VEXOArchive archive(&stream);
  VEXOString name;
  ASSERT_EQ(archive.RestoreClassObject(name), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(ascii(name), "CLine");
  // The tag pointer may be null. This entry is 0x8001 and carries no name, so the name passed in
  // stays as it was.
  EXPECT_EQ(archive.RestoreClassObject(name, nullptr), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(ascii(name), "CLine");
  // The new class takes 2+2+2+5 = 11 bytes and the later tag 2 more.
  EXPECT_EQ(archive.GetTotal(), 13u);
}

} // namespace
