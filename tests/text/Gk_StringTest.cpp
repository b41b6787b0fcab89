/*
 * Pins down the byte string Gk_String, the offset-based Gk_ROString and Gk_RWString, and the path
 * matching built on them. Much of it turns on the terminator: len() counts it when the data has
 * one, dataLen() leaves it out, and data built from a byte count may have none. The wildcard rules
 * are checked by a table, by long inputs that would stall a backtracking matcher, and by comparing
 * random inputs with ReferenceMatcher, a slow recursive version of the same rules. A change to the
 * rules therefore has to be made in the table and in that class too.
 */
#include <vexobase/text/Gk_String.h>

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <random>
#include <string>

namespace {

// Goes by dataLen() rather than by the first zero byte, so embedded zeros are kept. A string
// without a buffer converts to null, which std::string must not be given.
std::string textOf(const Gk_String& s) {
  const char* p = s;
  return p ? std::string(p, static_cast<std::size_t>(s.dataLen())) : std::string();
}

// ---- Gk_String -------------------------------------------------------------

TEST(Gk_String, ConstructionForms) {
  // A default string has no buffer at all, whereas one built from a null pointer owns an empty
  // text of one terminator byte. Their lengths are 0 and 1.
  const Gk_String none;
  EXPECT_EQ(none.len(), 0);
  EXPECT_EQ(none.dataLen(), 0);
  EXPECT_EQ(static_cast<char*>(none), nullptr);

  const Gk_String fromNull(static_cast<const char*>(nullptr));
  EXPECT_EQ(fromNull.len(), 1);
  EXPECT_EQ(fromNull.dataLen(), 0);
  EXPECT_STREQ(static_cast<char*>(fromNull), "");

  const Gk_String text("abc");
  EXPECT_EQ(text.len(), 4);
  EXPECT_EQ(text.dataLen(), 3);
  EXPECT_STREQ(static_cast<char*>(text), "abc");

  // With a count the bytes are taken as they are and no terminator is added, so both lengths are
  // 5. A count of zero or below gives an empty string.
  const Gk_String bytes("ab\0cd", 5);
  EXPECT_EQ(bytes.len(), 5);
  EXPECT_EQ(bytes.dataLen(), 5);
  EXPECT_EQ(std::memcmp(static_cast<char*>(bytes), "ab\0cd", 5), 0);
  EXPECT_EQ(Gk_String("abc", 0).len(), 0);
  EXPECT_EQ(Gk_String("abc", -2).len(), 0);

  const Gk_ROString ro("xyz");
  Gk_ROString advanced(ro);
  advanced.offset(1);
  const Gk_String fromRO(advanced);
  // Only the visible part is copied: "yz" and its terminator make 3.
  EXPECT_EQ(fromRO.len(), 3);
  EXPECT_STREQ(static_cast<char*>(fromRO), "yz");
}

TEST(Gk_String, BorrowedBufferIsUsedUntilItMustGrow) {
  char caller[] = "abc";
  {
    // The true flag makes the string work directly in the caller's array, which must therefore
    // outlive that use.
    Gk_String s(true, caller);
    EXPECT_EQ(static_cast<char*>(s), caller);
    EXPECT_EQ(s.len(), 4);
    s.grow(2); // fits: still the caller's buffer
    EXPECT_EQ(static_cast<char*>(s), caller);
    // Seven bytes do not fit into the four borrowed ones, so the text moves to a buffer of its own
    // and the caller's array is left alone.
    s.append("def");
    EXPECT_NE(static_cast<char*>(s), caller);
    EXPECT_STREQ(static_cast<char*>(s), "abcdef");
  }
  EXPECT_STREQ(caller, "abc"); // neither written past nor freed

  char other[] = "q";
  Gk_String copied(false, other);
  EXPECT_NE(static_cast<char*>(copied), other);
  EXPECT_STREQ(static_cast<char*>(copied), "q");
  Gk_String grown(true, other);
  grown.grow(0); // a size of 0 always grows, into an owned buffer
  EXPECT_NE(static_cast<char*>(grown), other);
  EXPECT_STREQ(static_cast<char*>(grown), "q");
}

TEST(Gk_String, AppendPutsTextBeforeTheTerminator) {
  Gk_String s;
  s.append("ab");
  EXPECT_EQ(s.len(), 3);
  s.append(Gk_String("cd"));
  s.append(Gk_ROString("ef"));
  EXPECT_EQ(s.len(), 7);
  EXPECT_STREQ(static_cast<char*>(s), "abcdef");
  s.append(static_cast<const char*>(nullptr));
  EXPECT_EQ(s.len(), 7);

  // A raw byte goes after the last byte, behind the terminator.
  s.append('!');
  EXPECT_EQ(s.len(), 8);
  EXPECT_EQ(s[6], '\0');
  EXPECT_EQ(s[7], '!');
  // The last byte is now "!" and not a zero, so nothing is left out: the old terminator counts as
  // data and dataLen() equals len().
  EXPECT_EQ(s.dataLen(), 8);

  char raw[] = {'x', '\0', 'y'};
  Gk_String bytes;
  bytes.append(3, raw);
  EXPECT_EQ(bytes.len(), 3);
  EXPECT_EQ(bytes.dataLen(), 3);
  bytes.append("zz"); // no terminator to go before: text at the end, none added
  EXPECT_EQ(bytes.len(), 5);
  EXPECT_EQ(std::memcmp(static_cast<char*>(bytes), "x\0yzz", 5), 0);

  Gk_String copy;
  copy.append(Gk_String("r\0s", 3)); // an empty string takes raw bytes as they are
  EXPECT_EQ(copy.len(), 3);
}

TEST(Gk_String, AppendOfItsOwnText) {
  Gk_String s("abcdefgh"); // exactly fills the first buffer: appending reallocates
  // The source lies in the very buffer that the append replaces, so its bytes must stay readable
  // until they are copied.
  s.append(s);
  EXPECT_STREQ(static_cast<char*>(s), "abcdefghabcdefgh");
  s.append(static_cast<const char*>(s));
  EXPECT_EQ(textOf(s), "abcdefghabcdefghabcdefghabcdefgh");
  // The text has doubled from 8 to 16 to 32 characters, 33 bytes with the terminator. The counted
  // form adds its 32 bytes behind that terminator, which gives 65.
  s.append(s.dataLen(), static_cast<char*>(s));
  EXPECT_EQ(s.len(), 33 + 32);
}

TEST(Gk_String, EnsureChopAndShrink) {
  Gk_String s("abc");
  // The size given to ensure counts characters without the terminator: a shorter text is padded
  // with blanks, a longer one is cut. Hence len() is 7 after ensure(6).
  s.ensure(6);
  EXPECT_STREQ(static_cast<char*>(s), "abc   ");
  EXPECT_EQ(s.len(), 7);
  s.ensure(2);
  EXPECT_STREQ(static_cast<char*>(s), "ab");
  Gk_String empty;
  empty.ensure(2);
  EXPECT_STREQ(static_cast<char*>(empty), "  ");

  Gk_String t("abcdef");
  t.chop(10);
  EXPECT_STREQ(static_cast<char*>(t), "abcdef");
  // The argument is the number of characters to keep, not to remove; a number beyond the text
  // changes nothing.
  t.chop(4);
  EXPECT_STREQ(static_cast<char*>(t), "abcd");
  EXPECT_EQ(t.len(), 5);
  t.shrinkFront(1);
  EXPECT_STREQ(static_cast<char*>(t), "bcd");
  t.shrinkEnd(1);
  EXPECT_STREQ(static_cast<char*>(t), "bc");
  t.shrinkCharsAtEnd(1);
  EXPECT_STREQ(static_cast<char*>(t), "b");
  t.shrinkFront(5); // never more than the text: the terminator stays
  EXPECT_EQ(t.len(), 1);
  EXPECT_STREQ(static_cast<char*>(t), "");

  // Without a terminator, chop and ensure work on the bare bytes and do not add one.
  Gk_String raw("abcd", 4);
  raw.chop(2);
  EXPECT_EQ(raw.len(), 2);
  raw.ensure(4);
  EXPECT_EQ(raw.len(), 4);
  EXPECT_EQ(std::memcmp(static_cast<char*>(raw), "ab  ", 4), 0);

  t.clear();
  EXPECT_EQ(t.len(), 0);
  EXPECT_EQ(static_cast<char*>(t), nullptr);
}

TEST(Gk_String, SubsetAndConversions) {
  const Gk_String s("hello world");
  EXPECT_STREQ(static_cast<char*>(s.subset(6, 5)), "world");
  // A count that runs past the end is cut to what is there, and a start past the end gives an
  // empty but terminated text.
  EXPECT_STREQ(static_cast<char*>(s.subset(6, 50)), "world");
  const Gk_String none = s.subset(20, 2);
  EXPECT_EQ(none.len(), 1);
  EXPECT_STREQ(static_cast<char*>(none), "");
  EXPECT_EQ(s.subset(0, 0).dataLen(), 0);

  const Gk_RWString rw = s.dataStr();
  EXPECT_STREQ(static_cast<const char*>(rw), "hello world");
  EXPECT_EQ(rw.len(), 12);
  EXPECT_EQ(s.rwString(), rw);
  EXPECT_EQ(Gk_String().dataStr().len(), 1);
  const Gk_String raw("abcdefgh", 8); // no terminator, buffer full
  // The eight bytes have no terminator and leave no room for one, so dataStr() has to add it in
  // its own copy: 8 + 1 = 9.
  EXPECT_STREQ(static_cast<const char*>(raw.dataStr()), "abcdefgh");
  EXPECT_EQ(raw.dataStr().len(), 9);
}

TEST(Gk_String, CopiesAreIndependent) {
  Gk_String a("one");
  Gk_String b(a);
  b[0] = 'O';
  EXPECT_STREQ(static_cast<char*>(a), "one");
  a = b;
  EXPECT_STREQ(static_cast<char*>(a), "One");
  const Gk_String& self = a;
  // Assigning a string to itself must keep the text, so the old buffer cannot be given up before
  // it has been copied.
  a = self;
  EXPECT_STREQ(static_cast<char*>(a), "One");
  a = Gk_String();
  EXPECT_EQ(a.len(), 0);
  const Gk_String& constant = b;
  EXPECT_EQ(constant[1], 'n');
}

TEST(Gk_String, ComparisonIsByteWise) {
  // A terminator at the end does not take part in the comparison, so a string without a buffer
  // equals an empty one, and "ab" equals the same two bytes built by count.
  EXPECT_TRUE(Gk_String() == Gk_String(""));
  EXPECT_TRUE(Gk_String("ab") == Gk_String("ab"));
  EXPECT_FALSE(Gk_String("ab") == Gk_String("abc"));
  EXPECT_TRUE(Gk_String("ab") == Gk_String("ab", 2));
  EXPECT_TRUE(Gk_String("ab") < Gk_String("abc"));
  EXPECT_TRUE(Gk_String("B") < Gk_String("a"));
  EXPECT_TRUE(Gk_String("a") < Gk_String("\xe9")); // bytes are unsigned
  EXPECT_FALSE(Gk_String() < Gk_String(""));
  EXPECT_TRUE(Gk_String("xy") == "xy");
  EXPECT_TRUE("xy" == Gk_String("xy"));
}

// ---- Gk_ROString and Gk_RWString -------------------------------------------

TEST(Gk_ROString, OffsetMovesTheVisibleText) {
  const Gk_ROString none;
  // Here -1 marks missing data; a Gk_ROString over an empty text has length 1.
  EXPECT_EQ(none.len(), -1);
  EXPECT_EQ(static_cast<const char*>(none), nullptr);
  EXPECT_TRUE(none == Gk_ROString(""));

  Gk_ROString s("path/to/file");
  EXPECT_EQ(s.len(), 13);
  s.offset(5);
  EXPECT_EQ(s.offsetVal(), 5);
  // Length follows the offset: 13 bytes with the terminator, less the 5 skipped.
  EXPECT_EQ(s.len(), 8);
  EXPECT_STREQ(static_cast<const char*>(s), "to/file");
  EXPECT_EQ(s[0], 't');
  const Gk_ROString copy(s);
  EXPECT_EQ(copy.offsetVal(), 5);
  EXPECT_STREQ(static_cast<const char*>(copy), "to/file");
  Gk_ROString assigned;
  EXPECT_STREQ(static_cast<const char*>(assigned = s), "to/file");
  EXPECT_EQ(assigned.offsetVal(), 5);
  // The skipped front is still held, so going back to 0 shows the whole text again.
  s.setoffset(0);
  EXPECT_STREQ(static_cast<const char*>(s), "path/to/file");

  // An offset outside the data shows an empty text, never other memory.
  s.setoffset(100);
  EXPECT_STREQ(static_cast<const char*>(s), "");
  EXPECT_EQ(s.find('p'), -1);
  s.setoffset(-4);
  EXPECT_STREQ(static_cast<const char*>(s), "");
  EXPECT_FALSE(s.matchPathPattern("p*"));

  const Gk_ROString bytes("abcdef", 3);
  // Built by count, the length is 3 without a terminator, yet the data can still be read as a C
  // string.
  EXPECT_EQ(bytes.len(), 3);
  EXPECT_STREQ(static_cast<const char*>(bytes), "abc");
}

TEST(Gk_ROString, FindAndReverseFind) {
  Gk_ROString s("abcabc");
  EXPECT_EQ(s.find(Gk_ROString("ca")), 2);
  // The two forms report a miss differently: the string form returns len(), the character form -1.
  // Callers must not mix up the two tests.
  EXPECT_EQ(s.find(Gk_ROString("zz")), s.len());
  EXPECT_EQ(s.find(Gk_ROString("")), 0);
  EXPECT_EQ(s.find('c'), 2);
  EXPECT_EQ(s.find('z'), -1);
  s.offset(3);
  // After the offset, find counts from the visible text "abc", so "bc" is at 1 and not at 4.
  EXPECT_EQ(s.find(Gk_ROString("bc")), 1);
  EXPECT_EQ(s.find('a'), 0);

  // reverseFind counts from the start of the data, not from the offset.
  const Gk_ROString r("abcabc"); // len 7 with the terminator
  // The second argument is a distance from the end: the search starts at index len() - 1 - n and
  // walks down. With length 7, n = 3 starts at index 3 and finds that "a", n = 4 starts at 2 and
  // finds the one at 0, and n = 7 starts below the data.
  EXPECT_EQ(r.reverseFind('a', 0), 3);
  EXPECT_EQ(r.reverseFind('a', 3), 3);
  EXPECT_EQ(r.reverseFind('a', 4), 0);
  EXPECT_EQ(r.reverseFind('a', 7), -1);
  EXPECT_EQ(r.reverseFind('z', 0), -1);
  // A start outside the data finds nothing, however far outside.
  EXPECT_EQ(r.reverseFind('\0', -1), -1);
  EXPECT_EQ(r.reverseFind('c', -5), -1);
  EXPECT_EQ(r.reverseFind('a', INT_MIN), -1);
  EXPECT_EQ(r.reverseFind('a', INT_MAX), -1);
  EXPECT_EQ(r.reverseFind('a', 6), 0);
  Gk_ROString shifted("abcabc");
  shifted.offset(2); // len 5: the search starts at index 4 of the data
  EXPECT_EQ(shifted.reverseFind('a', 0), 3);
  EXPECT_EQ(shifted.reverseFind('c', 0), 2);
  EXPECT_EQ(shifted.reverseFind('c', -3), -1);
  // A negative distance can still land inside when an offset has shortened the length: 5 - 1 + 2 =
  // 6 is the terminator, while -3 above leads to 7, outside.
  EXPECT_EQ(shifted.reverseFind('\0', -2), 6);
  EXPECT_EQ(Gk_ROString("").reverseFind('\0', 0), -1);
  EXPECT_EQ(Gk_ROString().reverseFind('a', 0), -1);
}

TEST(Gk_ROString, ComparisonAndNumbers) {
  Gk_ROString a("xabc");
  a.offset(1);
  EXPECT_TRUE(a == Gk_ROString("abc"));
  EXPECT_TRUE(a == "abc");
  EXPECT_TRUE("abc" == a);
  EXPECT_TRUE(Gk_ROString("abb") < a);
  EXPECT_FALSE(a < a);

  EXPECT_EQ(Gk_ROString(" -42x").intValue(), -42);
  EXPECT_EQ(Gk_ROString("99999999999").intValue(), 2147483647);
  EXPECT_EQ(Gk_ROString("4000000000").uIntValue(), 4000000000u);
  // "D" is taken as an exponent letter like "E", so this is 2.5 times 100.
  EXPECT_EQ(Gk_ROString("2.5D2").realValue(), 250.0);
}

TEST(Gk_RWString, WritableAccessAndToLower) {
  char source[] = "HeLLo";
  Gk_RWString s(source);
  s[0] = 'J';
  EXPECT_EQ(source[0], 'H'); // a copy
  s.offset(2);
  // Only the text from the offset on is changed: "LLo" becomes "llo" and the "J" in front stays a
  // capital.
  s.toLower();
  s.setoffset(0);
  EXPECT_STREQ(static_cast<const char*>(s), "Jello");
  char* writable = s;
  writable[4] = 'y';
  const Gk_RWString& constant = s;
  EXPECT_EQ(constant[4], 'y');

  Gk_RWString part(source, 2);
  EXPECT_STREQ(static_cast<char*>(part), "He");
  Gk_RWString assigned;
  assigned = part;
  EXPECT_STREQ(static_cast<const char*>(assigned), "He");
  EXPECT_EQ(static_cast<char*>(Gk_RWString()), nullptr);
  Gk_RWString fromConst("abc");
  EXPECT_EQ(fromConst.len(), 4);
}

// ---- matchPathString ---------------------------------------------------------

struct PrefixCase {
  const char* path;
  const char* prefix;
  int result;
};

TEST(Gk_ROString, MatchPathString) {
  // A match returns the position behind the prefix and its "/", so "usr" in "usr/lib" gives 4, or
  // the path's length when both are equal. The prefix must end where a name ends, hence -1 for
  // "us". Since 0 is also a valid result, only -1 means no match. Letter case counts here, unlike
  // in matchPathPattern.
  const PrefixCase cases[] = {
      {"usr/lib", "usr", 4},     {"usr/lib", "us", -1},
      {"/usr", "/x", 1},         {"usr", "/x", 0},
      {"/usr", "usr", -1},       {"usr", "usr", 3},
      {"usr", "", -1},           {"", "", 0},
      {"usr/lib", "usr/lib", 7}, {"usr/lib/x", "usr/lib", 8},
      {"Usr/lib", "usr", -1},    {"usr", "usr/lib", -1},
      {"usr/", "usr", 4},        {"", "/", 0},
  };
  for (const PrefixCase& c : cases)
    EXPECT_EQ(Gk_ROString(c.path).matchPathString(Gk_ROString(c.prefix)), c.result) << c.path << " / " << c.prefix;
}

// ---- matchPathPattern ----------------------------------------------------------

struct PatternCase {
  const char* path;
  const char* pattern;
  bool matches;
};

TEST(Gk_ROString, MatchPathPatternTable) {
  // Matching ignores case and has to end at the end of the path or at a "/". Only a star or a
  // written "/" gets past a "/". A "." that starts a name is refused by a single "?" or a set, but
  // taken by a star or a written ".".
  const PatternCase cases[] = {
      {"Dir/File.TXT", "dir/*.txt", true},
      {"Dir/File.TXT", "dir", true}, // a pattern matches the path and what is below it
      {"Dir/File.TXT", "di", false},
      {".hidden", "?hidden", false},
      {".hidden", "[.]hidden", false},
      {"a/.hidden", "a/?hidden", false},
      {"a.hidden", "a?hidden", true}, // a "." inside a name is an ordinary character
      {".hidden", "*hidden", true},
      {".hidden", ".hidden", true},
      {"abc", "a[a-c]c", true},
      {"abc", "a[xbz]c", true},
      {"abc", "a[!b]c", false},
      {"abc", "a[^x]c", true},
      {"aBc", "a[A-C]c", true},
      {"abc", "A[b]C", true},
      {"a-c", "a[b-]c", true}, // "-" before "]" is a member
      {"a]c", "a[\\]]c", true},
      {"a/b/c", "a*c", true}, // a star passes over "/"
      {"a/b/c", "a", true},
      {"a/b/c", "a?b", false},
      {"a/b", "a[/]b", false},
      {"ab", "a[bc", false}, // not closed
      {"ab", "a[b-", false},
      {"ab", "a[\\", false},
      {"a*b", "a\\*b", true},
      {"axb", "a\\*b", false},
      {"a?b", "*\\?b", true},
      {"a\\", "a\\", true}, // a final "\" stands for itself
      {"ab", "a\\", false},
      {"", "", true},
      {"/a", "", true},
      {"a", "", false},
      {"", "*", true},
      {".x/y", "*", true},
      {"ba", "**a", true},
      {"ba", "*?*a", true},
      {"a", "*?", true},
      {"/", "*?", false},
      {"/ax", "*?x", false}, // the "?" after a star takes its character first
      {"x/ax", "x*?x", false},
      {"abcd", "*??", true},
      {"ab", "*???", false},
      {"x.txt", "*.txt", true},
      {"x.txt/y", "*.txt", true},
      {"x.txtz", "*.txt", false},
      {"a/b/c.d", "*/*.d", true},
      {"abab", "*ab", true},
      {"aaab", "a*ab", true},
  };
  for (const PatternCase& c : cases)
    EXPECT_EQ(Gk_ROString(c.path).matchPathPattern(Gk_ROString(c.pattern)), c.matches)
        << c.path << " ~ " << c.pattern;
}

TEST(Gk_ROString, MatchPathPatternOnLongPathsAndManyStars) {
  const std::string path(20000, 'a');
  // Backtracking over every star would take longer than the universe has.
  EXPECT_FALSE(Gk_ROString(path.c_str()).matchPathPattern("*a*a*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(Gk_ROString((path + "b").c_str()).matchPathPattern("*a*a*a*a*a*a*a*a*a*a*b"));
  // The last set is never closed and so matches nothing, which must fail the whole pattern without
  // trying every split among the stars.
  EXPECT_FALSE(Gk_ROString(path.c_str()).matchPathPattern("*a*[ab]*?*a*[b"));
  std::string manyStars;
  for (int i = 0; i < 200; ++i)
    manyStars += "*a";
  EXPECT_TRUE(Gk_ROString(path.c_str()).matchPathPattern(manyStars.c_str()));
  // The path has no "/", so this fails only at the very end of 200 stars, the worst case for
  // backtracking.
  EXPECT_FALSE(Gk_ROString(path.c_str()).matchPathPattern((manyStars + "/").c_str()));
}

// The rules as a plain recursive matcher: exponential, written for reading.
// A star tries each later position whose character can start the rest;
// runs of stars (and the "?" among them) count as one star.
class ReferenceMatcher {
public:
  // Keeps references only, so both strings must outlive the matcher.
  ReferenceMatcher(const std::string& path, const std::string& pattern) : path_(path), pattern_(pattern) {}

  bool matches() const { return match(0, 0); }

private:
  static unsigned char lower(char c) {
    // The cast comes first because std::isupper is undefined for negative values, which a plain
    // char may hold.
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isupper(u) ? static_cast<unsigned char>(std::tolower(u)) : u;
  }
  static bool same(char a, char b) { return lower(a) == lower(b); }

  // Zero stands for the end of the path, which works only as long as the path contains no zero
  // byte.
  char at(std::size_t s) const { return s < path_.size() ? path_[s] : '\0'; }
  bool singleAllowed(std::size_t s) const {
    const char c = at(s);
    return c != '\0' && c != '/' && !(c == '.' && (s == 0 || path_[s - 1] == '/'));
  }
  // Reads the set at pattern_[p] == '['; false when it matches nothing at
  // all. Sets next to the position after "]".
  bool setAccepts(std::size_t p, char c, std::size_t& next) const {
    std::size_t close = p + 1;
    if (close < pattern_.size() && (pattern_[close] == '!' || pattern_[close] == '^'))
      ++close;
    // This first pass finds the closing "]" and rejects the set if it is unclosed or holds a "/",
    // whatever the character. An escaped "]" does not close it.
    while (close < pattern_.size() && pattern_[close] != ']') {
      if (pattern_[close] == '\\')
        ++close;
      if (close >= pattern_.size() || pattern_[close] == '/')
        return false;
      ++close;
    }
    if (close >= pattern_.size())
      return false;
    next = close + 1;
    std::size_t q = p + 1;
    const bool negate = pattern_[q] == '!' || pattern_[q] == '^';
    if (negate)
      ++q;
    bool found = false;
    // The second pass stays below close, so it needs no further checks for the end of the pattern.
    // An empty "[]" finds nothing and fails, while "[!]" accepts whatever character singleAllowed
    // let through.
    while (q < close) {
      if (pattern_[q] == '\\')
        ++q;
      const char low = pattern_[q++];
      char high = low;
      // A "-" makes a range only if a member follows it before the "]". In "[b-]" it stands last,
      // so the next round reads it as a plain member.
      if (q + 1 < close && pattern_[q] == '-') {
        ++q;
        if (pattern_[q] == '\\')
          ++q;
        high = pattern_[q++];
      }
      // Both bounds are folded as well, so "[A-C]" accepts "B" as "b" between "a" and "c". A range
      // written backwards accepts nothing.
      if (low == high ? same(c, low) : (lower(low) <= lower(c) && lower(c) <= lower(high)))
        found = true;
    }
    return found != negate;
  }

  bool match(std::size_t p, std::size_t s) const {
    if (p == pattern_.size())
      return at(s) == '\0' || at(s) == '/';
    const char pc = pattern_[p];
    if (pc == '*') {
      while (p < pattern_.size() && (pattern_[p] == '*' || pattern_[p] == '?')) {
        if (pattern_[p] == '?') {
          // Each "?" in the run takes one character before the star spreads. Only the end and "/"
          // stop it here, so unlike a "?" on its own it accepts a "." that starts a name.
          if (at(s) == '\0' || at(s) == '/')
            return false;
          ++s;
        }
        ++p;
      }
      if (p == pattern_.size())
        return true;
      // The loop above has used up stars and question marks, so the rest starts with a set, an
      // escape or a plain character. For an escape, the character behind the backslash is the one
      // to look for.
      char first = pattern_[p];
      if (first == '\\' && p + 1 < pattern_.size())
        first = pattern_[p + 1];
      // For "*ab" on "abab", the try at 0 matches "ab" but does not end there, and the one at 2
      // succeeds. A set is tried at each position, since match() judges it.
      for (std::size_t k = s; k < path_.size(); ++k)
        if ((pattern_[p] == '[' || same(path_[k], first)) && match(p, k))
          return true;
      return false;
    }
    if (pc == '?')
      return singleAllowed(s) && match(p + 1, s + 1);
    if (pc == '[') {
      std::size_t next = 0;
      // The order matters: setAccepts fills next, and match may use it only after setAccepts has
      // returned true.
      return singleAllowed(s) && setAccepts(p, at(s), next) && match(next, s + 1);
    }
    if (pc == '\\' && p + 1 < pattern_.size())
      return at(s) != '\0' && same(at(s), pattern_[p + 1]) && match(p + 2, s + 1);
    // A final backslash also ends up here and is compared as itself. The check for the end keeps a
    // step from going past the path.
    return at(s) != '\0' && same(at(s), pc) && match(p + 1, s + 1);
  }

  const std::string& path_;
  const std::string& pattern_;
};

TEST(Gk_ROString, MatchPathPatternAgreesWithTheRulesOnRandomInput) {
  // The fixed seed makes each run produce the same inputs, so a mismatch can be repeated.
  std::mt19937 rng(99);
  const char pathAlphabet[] = "aAb./\\-]";
  const char patternAlphabet[] = "aAb./*?[]!^-\\";
  // The generator is captured by reference so that its sequence moves on; a copy would not advance
  // the one the test holds.
  auto randomText = [&rng](const char* alphabet, std::size_t alphabetSize, std::size_t maxLength) {
    std::string text(rng() % (maxLength + 1), ' ');
    for (char& c : text)
      c = alphabet[rng() % alphabetSize];
    return text;
  };
  for (int iteration = 0; iteration < 300000; ++iteration) {
    // The - 1 leaves out the alphabet's terminator: a zero byte would end the text early for
    // c_str() and for at(). Lengths of at most 9 and 7 keep the exponential matcher quick enough
    // for 300000 rounds.
    const std::string path = randomText(pathAlphabet, sizeof pathAlphabet - 1, 9);
    const std::string pattern = randomText(patternAlphabet, sizeof patternAlphabet - 1, 7);
    const bool expected = ReferenceMatcher(path, pattern).matches();
    ASSERT_EQ(Gk_ROString(path.c_str()).matchPathPattern(Gk_ROString(pattern.c_str())), expected)
        << '"' << path << "\" ~ \"" << pattern << '"';
  }
}

} // namespace
