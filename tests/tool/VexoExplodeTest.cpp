// vexo explode on streams made for it: what each answer of the
// decompressor becomes, and the files it leaves.

#include "ToolRunner.h"
#include "files/ImplodeTestEncoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

class VexoExplodeTest : public ToolTest {
protected:
  ToolRun Explode(const std::string& in, const std::string& out, ToolOptions options = {}) const {
    return Vexo({"explode", in, out}, options);
  }
};

// "abcabcabc!": three literals, a copy of six bytes from three back, one
// literal, the end code.
std::string Abc(unsigned literalCoding) {
  ImplodeTestEncoder stream(literalCoding, 4);
  for (char c : std::string("abc"))
    stream.literal(static_cast<unsigned char>(c));
  // The copy is longer than its distance and so reads bytes it has just written: "abc" grows by
  // "abcabc", and with the "!" the output has the 10 bytes that the messages report.
  stream.match(6, 3);
  stream.literal('!');
  stream.end();
  return stream.bytes();
}

TEST_F(VexoExplodeTest, EveryAnswerOfTheDecompressorHasItsMessageAndStatus) {
  // After one byte of output a copy from two back points before the start, so only the "a" is left
  // in the file.
  ImplodeTestEncoder early(0, 4);
  early.literal('a');
  early.match(3, 2);
  early.end();
  // These two hold nothing but their header, which is refused before OUT is made; hence the null
  // in their rows.
  ImplodeTestEncoder badHeader(2, 4), badDictionary(0, 7);
  const std::string abc = Abc(1);
  struct Case {
    const char* name;
    std::string bytes;
    int status;
    const char* message;
    // The file left at OUT; null when none is left.
    const char* expanded;
  };
  for (const Case& c : {
           Case{"coded", abc, 0, "coded: 10 bytes expanded into out", "abcabcabc!"},
           Case{"plain", Abc(0), 0, "plain: 10 bytes expanded into out", "abcabcabc!"},
           Case{"empty", "", 1, "empty ends before the end of its compressed data; out holds the 0 bytes expanded",
                ""},
           Case{"cut", abc.substr(0, abc.size() - 2), 1, "cut ends before the end of its compressed data", "abc"},
           Case{"header", badHeader.bytes(), 1,
                "header is not an implode stream: its first byte (the literal coding) is 2, not 0 or 1", nullptr},
           Case{"dictionary", badDictionary.bytes(), 1,
                "dictionary is not an implode stream: its second byte (the dictionary size) is 7, not 4, 5 or 6",
                nullptr},
           Case{"early", early.bytes(), 1, "early is corrupt: a copy reaches back before the start of the output",
                "a"},
       }) {
    Write(c.name, c.bytes);
    const ToolRun run = Explode(c.name, "out");
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    EXPECT_THAT(run.out + run.err, HasSubstr(c.message)) << c.name;
    if (c.expanded == nullptr)
      EXPECT_FALSE(Exists("out")) << c.name;
    else
      EXPECT_THAT(Content("out"), testing::StartsWith(c.expanded)) << c.name;
    // A file left from this row would make the next row that expects none fail.
    std::filesystem::remove(Native("out"));
  }
}

// The device /dev/full opens normally and fails on writing, which separates status 74 from the 73
// of a file that can't be created. "./in" and "in" differ as text, so the check must compare the
// files, not the names.
TEST_F(VexoExplodeTest, FilesThatCannotBeUsed) {
  Write("in", Abc(0));
  struct Case {
    const char* in;
    const char* out;
    int status;
    const char* message;
  };
  for (const Case& c : {
           Case{"missing", "out", 66, "vexo explode: cannot read missing"},
           Case{"in", "no/such/dir/out", 73, "vexo explode: cannot create no/such/dir/out"},
           Case{"in", "/dev/full", 74, "vexo explode: cannot write /dev/full"},
           Case{"in", "./in", 64, "IN and OUT are the same file, 'in'"},
       }) {
    const ToolRun run = Explode(c.in, c.out);
    EXPECT_EQ(run.status, c.status) << c.in << " " << c.out;
    EXPECT_THAT(run.err, HasSubstr(c.message));
  }
  // The refusal must come before OUT is opened, which would empty the input.
  EXPECT_EQ(Content("in"), Abc(0)) << "the input is never written";
}

TEST_F(VexoExplodeTest, ProgressBarForALargeInputOnATerminal) {
  ImplodeTestEncoder stream(0, 6);
  // Literals alone, without a copy, keep the compressed input large although the text repeats
  // every 26 letters.
  for (int i = 0; i < 1200000; ++i)
    stream.literal(static_cast<unsigned char>('a' + i % 26));
  stream.end();
  Write("large", stream.bytes());
  ToolOptions terminal;
  terminal.terminal = true;
  const ToolRun run = Explode("large", "out", terminal);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, HasSubstr("\rexploding    ["));
  EXPECT_THAT(run.out, HasSubstr("1200000 bytes expanded into out"));
  EXPECT_EQ(Content("out").size(), 1200000u);
}

} // namespace
