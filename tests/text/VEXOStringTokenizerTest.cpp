/*
 * Checks how a text is split at a single separator unit and how the resulting pieces are read back
 * by index. The tests build tokenizers from raw text or a string object, then compare the pieces
 * with expected lists. They also pin down failed lookups, which must not touch the output, and the
 * independence of copies from later assignment.
 */
#include <vexobase/text/VEXOStringTokenizer.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <support/StringText.h>

namespace {

// Reads the pieces through the count and index calls. A failed GetToken is recorded without
// stopping the loop, so the list comparison still runs.
std::vector<std::string> pieces(const VEXOStringTokenizer& tokens) {
  std::vector<std::string> out;
  for (int i = 0; i < tokens.GetTokenCount(); ++i) {
    VEXOString piece;
    EXPECT_EQ(tokens.GetToken(i, piece), VEXO_RESULT_SUCCESS);
    out.push_back(ascii(piece));
  }
  return out;
}

TEST(VEXOStringTokenizer, SplitsKeepingEmptyPieces) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"", {}},
      {"abc", {"abc"}},
      {"a.b.c", {"a", "b", "c"}},
      {"a..b", {"a", "", "b"}},
      {"a.", {"a", ""}},
      {".a", {"", "a"}},
      {".", {"", ""}},
      {"..", {"", "", ""}},
      {"Options.Units.Length", {"Options", "Units", "Length"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pieces(VEXOStringTokenizer(VEXOString(c.text), '.')), c.expected) << c.text;
    EXPECT_EQ(pieces(VEXOStringTokenizer(c.text, '.')), c.expected) << c.text;
  }
}

TEST(VEXOStringTokenizer, OutOfRangeIndexFailsAndLeavesOutput) {
  const VEXOStringTokenizer empty("", '.');
  EXPECT_EQ(empty.GetTokenCount(), 0);
  VEXOString out("kept");
  EXPECT_EQ(empty.GetToken(0, out), VEXO_RESULT_FAILURE);
  EXPECT_EQ(ascii(out), "kept");

  const VEXOStringTokenizer two("a.b", '.');
  // Two pieces have indices 0 and 1, so 2 is the first index past the end.
  EXPECT_EQ(two.GetToken(2, out), VEXO_RESULT_FAILURE);
  EXPECT_EQ(two.GetToken(-1, out), VEXO_RESULT_FAILURE);
  EXPECT_EQ(ascii(out), "kept");
}

TEST(VEXOStringTokenizer, NulSeparatorNeverSplitsAtTheEnd) {
  // The string's own terminator must not count as a separator.
  EXPECT_EQ(pieces(VEXOStringTokenizer("abc", 0)), std::vector<std::string>{"abc"});
}

TEST(VEXOStringTokenizer, SplitsNonAsciiTextAtAnyUnit) {
  // The text ends in a separator before its terminating 0, so a third, empty piece is expected.
  const unsigned short text[] = {0x00E9, 0x005C, 0x4E2D, 0x005C, 0};
  const VEXOStringTokenizer tokens(VEXOString(text), 0x005C);
  ASSERT_EQ(tokens.GetTokenCount(), 3);
  VEXOString piece;
  tokens.GetToken(1, piece);
  ASSERT_EQ(piece.length(), 1);
  EXPECT_EQ(piece.charAt(0), 0x4E2D);
  tokens.GetToken(2, piece);
  EXPECT_EQ(piece.length(), 0);
}

TEST(VEXOStringTokenizer, CopiesShareThePieces) {
  VEXOStringTokenizer first("x.y", '.');
  VEXOStringTokenizer second("p", '.');
  second = first;
  const VEXOStringTokenizer third(second);
  // Assigning over the source after copying shows that its old pieces live on in both copies.
  first = VEXOStringTokenizer("", '.');
  EXPECT_EQ(pieces(second), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(pieces(third), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(first.GetTokenCount(), 0);
}

} // namespace
