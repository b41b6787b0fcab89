#include <vexobase/text/VEXOStringISO1030321Converter.h>

#include <cstring>
#include <initializer_list>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <support/StringText.h>

namespace {

VEXOString text(const std::u16string& u) { return VEXOString(reinterpret_cast<const unsigned short*>(u.c_str())); }

std::u16string decode(const char* body) {
  VEXOStringISO1030321Reader reader;
  VEXOString out("stale");
  EXPECT_EQ(reader.ConvertFromASCII(body, out), VEXO_RESULT_SUCCESS) << body;
  return units(out);
}

std::string encode(const std::u16string& u) {
  VEXOStringISO1030321Writer writer;
  const char* out = "stale";
  EXPECT_EQ(writer.ConvertToASCII(text(u), out), VEXO_RESULT_SUCCESS);
  return out != nullptr ? out : "<null>";
}

struct DecodeCase {
  const char* body;
  std::u16string expected;
};

void expectDecoding(std::initializer_list<DecodeCase> cases) {
  for (const DecodeCase& c : cases)
    EXPECT_EQ(decode(c.body), c.expected) << c.body;
}

} // namespace

TEST(VEXOStringISO1030321Reader, DecodesDirectivesFromLeftToRight) {
  expectDecoding({
      {"caf\\S\\i", u"caf\u00E9"},
      {"\\X2\\00E900E8\\X0\\ ok", u"\u00E9\u00E8 ok"},
      {"plain 'text'", u"plain 'text'"},
      {"", u""},
      // A surrogate pair written as two units inside one group.
      {"\\X2\\D83DDE00\\X0\\", u"\U0001F600"},
      {"\\X2\\00e9\\X0\\", u"\u00E9"},
      {"a\\S\\ib\\X2\\0041\\X0\\c\\S\\A", u"a\u00E9bAc\u00C1"},
      // The "\S\" that comes first wins, even when it overlaps an "\X2\".
      {"\\S\\X2\\", u"\u00D82\\"},
      // A backslash as the directive's character.
      {"\\S\\\\", u"\u00DC"},
      // Units of 0 add nothing; each unit is read as sscanf "%x" reads it.
      {"\\X2\\00000041\\X0\\", u"A"},
      {"\\X2\\00G1\\X0\\", u""},
      {"\\X2\\0x41\\X0\\", u"A"},
      {"\\X2\\ 41 \\X0\\", u"A"},
      {"\\X2\\zz41\\X0\\", u""},
      // Other directives of the format are kept as they stand.
      {"\\X\\E9", u"\\X\\E9"},
      {"\\X4\\0001F600\\X0\\", u"\\X4\\0001F600\\X0\\"},
      {"\\P2\\ a\\\\b", u"\\P2\\ a\\\\b"},
  });
}

TEST(VEXOStringISO1030321Reader, StopsAtTheFirstDirectiveThatDoesNotDecode) {
  expectDecoding({
      // No closing "\X0\".
      {"a\\X2\\00E9", u"a\\X2\\00E9"},
      // Not a whole number of units, or none at all.
      {"\\X2\\00E\\X0\\", u"\\X2\\00E\\X0\\"},
      {"\\X2\\\\X0\\", u"\\X2\\\\X0\\"},
      // A "\S\" with nothing after it, or with a byte outside ASCII.
      {"caf\\S\\", u"caf\\S\\"},
      // Decoded up to the bad group; the text after it stays as written,
      // directives included.
      {"\\S\\i-\\X2\\00E\\X0\\\\S\\i", u"\u00E9-\\X2\\00E\\X0\\\\S\\i"},
      {"\\X2\\0041\\X0\\\\X2\\0041", u"A\\X2\\0041"},
  });

  const char nonAscii[] = "x\\S\\\xC3\xA9";
  EXPECT_EQ(decode(nonAscii), units(VEXOString(nonAscii)));
}

TEST(VEXOStringISO1030321Reader, TextAroundDirectivesIsInTheDefaultCodePage) {
  const char body[] = "\xC3\x84-\\S\\i-\xC3\xB6";
  const std::u16string expected = units(VEXOString("\xC3\x84-")) + u"\u00E9" + units(VEXOString("-\xC3\xB6"));
  EXPECT_EQ(decode(body), expected);
}

TEST(VEXOStringISO1030321Reader, NullTextGivesTheEmptyString) {
  VEXOStringISO1030321Reader reader;
  VEXOString out("stale");
  EXPECT_EQ(reader.ConvertFromASCII(nullptr, out), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(out.length(), 0);
}

TEST(VEXOStringISO1030321Writer, EncodesEachRunOfNonAsciiUnitsAsOneGroup) {
  struct Case {
    std::u16string text;
    const char* expected;
  };
  const Case cases[] = {
      {u"a\u00E9b", "a\\X2\\00E9\\X0\\b"},
      {u"\U0001F600", "\\X2\\D83DDE00\\X0\\"},
      {u"\u00E9\u00E8 ok \u4E2D", "\\X2\\00E900E8\\X0\\ ok \\X2\\4E2D\\X0\\"},
      // U+0080 to U+00FF take the group form too.
      {u"\u0080\u00FF", "\\X2\\008000FF\\X0\\"},
      // ASCII is copied as it is, the backslash and the apostrophe included.
      {u"it's a\\b", "it's a\\b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(encode(c.text), c.expected);
}

TEST(VEXOStringISO1030321Writer, EmptyTextGivesNull) {
  VEXOStringISO1030321Writer writer;
  const char* out = "stale";
  EXPECT_EQ(writer.ConvertToASCII(VEXOString(), out), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(out, nullptr);
}

TEST(VEXOStringISO1030321Writer, OutputBelongsToTheConverter) {
  VEXOStringISO1030321Writer writer;
  const char* first = nullptr;
  ASSERT_EQ(writer.ConvertToASCII(VEXOString("one"), first), VEXO_RESULT_SUCCESS);
  // A copy holds a buffer of its own, which outlives the next conversion.
  VEXOStringISO1030321Writer copy(writer);
  const char* second = nullptr;
  ASSERT_EQ(writer.ConvertToASCII(text(u"tw\u00F6"), second), VEXO_RESULT_SUCCESS);
  EXPECT_STREQ(second, "tw\\X2\\00F6\\X0\\");
  copy = writer;
  EXPECT_STREQ(second, "tw\\X2\\00F6\\X0\\");
}

TEST(VEXOStringISO1030321Converter, RoundTripOfRandomText) {
  // Any text without a backslash (which could spell a directive) comes back
  // unit for unit, lone surrogates included.
  std::mt19937 random(1030321);
  const char16_t pool[] = {u'a', u'Z', u' ', u'\'', u'0', 0x7F, 0x80, 0xE9, 0x3B1, 0x4E2D, 0xD83D, 0xDE00, 0xFFFF};
  for (int round = 0; round < 200; ++round) {
    std::u16string original;
    const int n = static_cast<int>(random() % 40);
    for (int i = 0; i < n; ++i)
      original.push_back(pool[random() % (sizeof pool / sizeof pool[0])]);
    if (original.empty())
      continue;
    const std::string body = encode(original);
    for (char c : body)
      ASSERT_LT(static_cast<unsigned char>(c), 0x80u);
    EXPECT_EQ(decode(body.c_str()), original) << body;
  }
}

TEST(VEXOStringISO10646Reader, DecodesOneGroupOnce) {
  VEXOStringISO10646Reader reader("\\X2\\00E9D83DDE00\\X0\\");
  VEXOString out;
  EXPECT_EQ(reader.GetResult(out), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(units(out), u"\u00E9\U0001F600");
  VEXOStringISO10646Reader copy(reader);
  VEXOString again;
  EXPECT_EQ(copy.GetResult(again), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(units(again), units(out));

  for (const char* bad : std::initializer_list<const char*>{"\\X2\\00E9", "\\X2\\00E\\X0\\", "\\X2\\\\X0\\",
                                                            "x\\X2\\00E9\\X0\\", "", nullptr}) {
    VEXOStringISO10646Reader r(bad);
    VEXOString o("stale");
    EXPECT_EQ(r.GetResult(o), VEXO_RESULT_FAILURE) << (bad ? bad : "null");
    EXPECT_EQ(o.length(), 0);
  }
}

TEST(VEXOStringISO8859Reader, DecodesTheUpperHalfOfLatin1) {
  VEXOStringISO8859Reader reader("\\S\\itrailing");
  VEXOString out;
  EXPECT_EQ(reader.GetResult(out), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(units(out), u"\u00E9");

  for (const char* bad : std::initializer_list<const char*>{"\\S\\", "\\X\\i", "ab", "\\S\\\xC3", nullptr}) {
    VEXOStringISO8859Reader r(bad);
    VEXOString o("stale");
    EXPECT_EQ(r.GetResult(o), VEXO_RESULT_FAILURE);
    EXPECT_EQ(o.length(), 0);
  }
}

TEST(VEXOStringISO10646Writer, EncodesAndCopies) {
  VEXOStringISO10646Writer writer(text(u"x\u00E9"));
  VEXOStringISO10646Writer copy(writer);
  VEXOString out;
  EXPECT_EQ(copy.GetResult(out), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(units(out), u"x\\X2\\00E9\\X0\\");
  VEXOStringISO10646Writer plain(VEXOString("abc"));
  plain = writer;
  EXPECT_EQ(plain.GetResult(out), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(units(out), u"x\\X2\\00E9\\X0\\");
}
