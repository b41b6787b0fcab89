/*
 * Checks how Gk_Source cuts an input stream into tokens at a configurable set of separator
 * characters and turns those tokens into numbers, strings, lines and property sets. Most tests
 * build a TextSource, which ties a string stream to a source, then pull values in order, so each
 * expectation depends on the reads before it. Separators, stream position and end of input are the
 * state that matters: a read that finds no token gives an empty result or leaves the target as it
 * was.
 */
#include <vexobase/exchange/Gk_Source.h>

#include <string>

#include <gtest/gtest.h>

#include <vexobase/containers/VEXOProperties.h>
#include <vexobase/exchange/Gk_PacketInputStream.h>
#include <vexobase/stream/VEXOStringInputStream.h>

namespace {

// Builds the result from len() rather than up to the first zero, so a terminating zero counted in
// the length shows up in comparisons.
std::string str(const Gk_String& s) {
  return std::string(static_cast<const char*>(s) ? static_cast<const char*>(s) : "", s.len());
}
std::string str(const Gk_ROString& s) { return static_cast<const char*>(s) ? static_cast<const char*>(s) : ""; }

// A source over a text, with its own stream.
struct TextSource {
  // The source is given the address of the stream, so stream has to stay declared before source:
  // members are initialized in declaration order.
  explicit TextSource(const char* text, const char* white = " \t\n", bool keepFirst = false)
      : stream(Gk_String(text)), source(&stream, keepFirst) {
    source.setWhiteSpace(Gk_Source::WhiteSpace(white));
  }
  VEXOStringInputStream stream;
  Gk_Source source;
};

} // namespace

TEST(Gk_SourceWhiteSpace, MaskAndCharacters) {
  const Gk_Source::WhiteSpace w(" \t");
  EXPECT_TRUE(w.isSpace(' '));
  EXPECT_TRUE(w.isSpace('\t'));
  // '(' shares a bit with the blank but is not in the set.
  EXPECT_FALSE(w.isSpace('('));
  EXPECT_FALSE(w.isSpace('a'));
  EXPECT_FALSE(w.isSpace('\0'));
  // A null set is allowed and means that no character separates, not even the blank.
  const Gk_Source::WhiteSpace none(nullptr);
  EXPECT_FALSE(none.isSpace(' '));
  Gk_Source::WhiteSpace copy(none);
  copy = w;
  EXPECT_TRUE(copy.isSpace('\t'));
}

TEST(Gk_Source, NumbersAndTokens) {
  TextSource t("  12  3.5 x");
  int i = 0;
  double d = 0;
  t.source >> i >> d;
  EXPECT_EQ(i, 12);
  EXPECT_EQ(d, 3.5);
  EXPECT_EQ(str(t.source.next()), "x");
  EXPECT_EQ(t.source.next().len(), 0);
  EXPECT_TRUE(t.source.isEmpty());
  // No token: int and char stay as they were.
  i = 7;
  char c = 'q';
  t.source >> i >> c;
  EXPECT_EQ(i, 7);
  EXPECT_EQ(c, 'q');

  // 4000000000 does not fit a signed 32-bit integer, so it shows that the unsigned read does not
  // go through int. The char read takes just the first letter of "yes".
  TextSource u("-4 4000000000 2.5 7 yes");
  long l = 0;
  unsigned long ul = 0;
  float f = 0;
  unsigned int ui = 0;
  u.source >> l >> ul >> f >> ui >> c;
  EXPECT_EQ(l, -4);
  EXPECT_EQ(ul, 4000000000ul);
  EXPECT_EQ(f, 2.5f);
  EXPECT_EQ(ui, 7u);
  EXPECT_EQ(c, 'y');
}

TEST(Gk_Source, PeekLeavesTheStreamWhereItWas) {
  TextSource t("  alpha beta");
  EXPECT_EQ(str(t.source.peek()), "alpha");
  EXPECT_EQ(str(t.source.next()), "alpha");
  EXPECT_EQ(str(t.source.peek()), "beta");
  EXPECT_EQ(str(t.source.next()), "beta");
  EXPECT_EQ(t.source.peek().len(), 0);
}

TEST(Gk_Source, WithoutWhiteSpaceTheRestIsOneToken) {
  VEXOStringInputStream stream(Gk_String("a b\tc\n"));
  // No setWhiteSpace call follows, so nothing separates and even the final line end belongs to the
  // token.
  Gk_Source source(&stream, false);
  EXPECT_EQ(str(source.next()), "a b\tc\n");
  EXPECT_EQ(source.top(), &stream);
}

TEST(Gk_Source, StringsAndLines) {
  TextSource t(" ab cd");
  const Gk_String s = t.source.nextString();
  // The length is 3 for "ab" because nextString counts the terminating zero.
  EXPECT_EQ(s.len(), 3);
  EXPECT_STREQ(static_cast<const char*>(s), "ab");

  // With keepFirst the first character read starts the token: a blank is
  // dropped, and the token runs from the character after it.
  TextSource k(" ab cd", " ", true);
  EXPECT_EQ(str(k.source.nextString()), std::string("ab\0", 3));
  EXPECT_EQ(str(k.source.nextString()), std::string("cd\0", 3));
  // The first blank is dropped and the token would start at the second one, which is a separator,
  // so it ends at once with length 0.
  TextSource twice("  ab", " ", true);
  EXPECT_EQ(twice.source.nextString().len(), 0);

  // nextLine stops in front of the line end and leaves it in the stream, so the following call
  // returns it as its first character: "first line", then "\nsecond", then the last "\n" alone.
  TextSource lines("first line\nsecond\n", "\n");
  EXPECT_EQ(str(lines.source.nextLine()), "first line");
  EXPECT_EQ(str(lines.source.nextLine()), "\nsecond");
  EXPECT_EQ(str(lines.source.nextLine()), "\n");
  EXPECT_EQ(lines.source.nextLine().len(), 0);

  char buffer[16] = "unchanged";
  // The characters go through the pointer into the caller's storage, which must have room for the
  // token.
  char* into = buffer;
  TextSource words("word");
  words.source >> into;
  EXPECT_STREQ(buffer, "word");
  words.source >> into;
  EXPECT_STREQ(buffer, "word");
}

TEST(Gk_Source, MatchPattern) {
  TextSource t("a.txt dir/b.STP c.stp");
  // "a.txt" is passed over, the star spans the slash in "dir/b.STP", and letter case does not
  // count.
  EXPECT_EQ(str(t.source.matchPattern(Gk_ROString("*.stp"))), "dir/b.STP");
  EXPECT_EQ(str(t.source.matchPattern(Gk_ROString("*.stp"))), "c.stp");
  EXPECT_EQ(str(t.source.matchPattern(Gk_ROString("*.stp"))), "");
}

TEST(Gk_Source, TokensAcrossPackets) {
  VEXOStringInputStream text(Gk_String("  first  second\tthird  "));
  Gk_PacketInputStream packets(&text, 3);
  Gk_Source source(&packets, false);
  source.setWhiteSpace(Gk_Source::WhiteSpace(" \t"));
  EXPECT_EQ(str(source.peek()), "first");
  EXPECT_EQ(str(source.next()), "first");
  EXPECT_EQ(str(source.next()), "second");
  // The copy takes over the separators and reads from the same stream, so the token it consumes is
  // gone for source too. The two blanks left at the end do not count as content.
  Gk_Source copy(source);
  EXPECT_EQ(str(copy.next()), "third");
  EXPECT_TRUE(source.isEmpty());

  VEXOStringInputStream other(Gk_String("x y"));
  const Gk_Source::WhiteSpace previous = source.setWhiteSpace(Gk_Source::WhiteSpace("z"));
  EXPECT_TRUE(previous.isSpace('\t'));
  EXPECT_FALSE(source.getWhiteSpace().isSpace(' '));
  source.install(&other);
  EXPECT_EQ(source.operator->(), &other);
  // Installing another stream keeps the separators in force: with only "z" separating, the blank
  // stays inside the token.
  EXPECT_EQ(str(source.next()), "x y");
}

TEST(Gk_Source, ReadsPropertySets) {
  TextSource t("a=1\r\nb\r\nc=2=3\r\n\r\nd=4 x\n", " ");
  VEXOProperties properties;
  t.source >> properties;
  // Only "a=1" and "d=4 x" count. The line without an equals sign, the one with two of them and
  // the empty line are passed over without ending the read.
  EXPECT_EQ(properties.GetCount(), 2);
  VEXOValue value;
  ASSERT_EQ(properties.Get(VEXOString("a"), value), VEXO_RESULT_SUCCESS);
  int i = 0;
  EXPECT_EQ(value.GetValue(i), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(i, 1);
  ASSERT_EQ(properties.Get(VEXOString("d"), value), VEXO_RESULT_SUCCESS);
  VEXOString text;
  EXPECT_EQ(value.GetValue(text), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(text.equals(VEXOString("4 x")));
  EXPECT_NE(properties.Get(VEXOString("c"), value), VEXO_RESULT_SUCCESS);
  // The source's own whitespace is back.
  EXPECT_TRUE(t.source.getWhiteSpace().isSpace(' '));
  EXPECT_FALSE(t.source.getWhiteSpace().isSpace('\n'));
}
