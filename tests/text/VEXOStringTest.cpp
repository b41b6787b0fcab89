/*
 * Checks a UTF-16 string class from construction through comparison, search and editing to
 * conversion into caller buffers. Text enters as code units, code points, bytes in a named code
 * page or a UTF-8 view, and is mostly read back as UTF-16 units or UTF-8 bytes for comparison. Two
 * rules run through the tests: the terminator counts as a searchable unit at index length(), and a
 * conversion size includes room for it. Where fixed tables are not enough, random texts from fixed
 * seeds are compared with ICU's own results, so a failure can be repeated.
 */
#include <vexobase/text/VEXOString.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <support/CodePageSamples.h>
#include <support/StringText.h>

namespace {

// Mixed Latin, Greek, CJK and a supplementary character (U+1F600).
const char* const kMixed = "Caf\xC3\xA9 \xCE\xB1\xCE\xB2 \xE4\xB8\xAD \xF0\x9F\x98\x80";

} // namespace

TEST(VEXOStringConstruction, EmptyFormsAndTerminator) {
  // The casts choose the constructor: 0 as an unsigned short is a code unit, a plain 0 is a code
  // point, and a null pointer needs a type to tell the overloads apart.
  const VEXOString forms[] = {VEXOString(),
                              VEXOString(static_cast<unsigned short>(0)),
                              VEXOString(0),
                              VEXOString(static_cast<const unsigned short*>(nullptr)),
                              VEXOString(static_cast<const int*>(nullptr)),
                              VEXOString(static_cast<const char*>(nullptr), nullptr),
                              VEXOString("", "UTF-8")};
  for (const VEXOString& s : forms) {
    EXPECT_EQ(s.length(), 0);
    // Index length() is valid and reads the terminator. One step outside on either side gives
    // 0xFFFF, which cannot be confused with the terminator's 0.
    EXPECT_EQ(s.charAt(0), 0);
    EXPECT_EQ(s.charAt(-1), 0xFFFF);
    EXPECT_EQ(s.charAt(1), 0xFFFF);
    EXPECT_EQ(s.indexOf(static_cast<unsigned short>(0)), 0);
    EXPECT_FALSE(s.getBadConversion());
  }
}

TEST(VEXOStringConstruction, UnitsAndCodePoints) {
  EXPECT_EQ(units(VEXOString(static_cast<unsigned short>('a'))), u"a");
  // A lone surrogate is a valid code unit.
  EXPECT_EQ(units(VEXOString(static_cast<unsigned short>(0xD800))), std::u16string(1, char16_t(0xD800)));
  EXPECT_EQ(units(VEXOString(0x3B1)), u"\u03B1");
  // A code point above 0xFFFF is stored as a surrogate pair, here 0xD83D 0xDE00, which is why the
  // length below is 2 for one character.
  EXPECT_EQ(units(VEXOString(0x1F600)), u"\U0001F600");
  EXPECT_EQ(VEXOString(0x1F600).length(), 2);
  // 0x110000 is the first value past the last code point. It gives the empty string, as a negative
  // value does.
  EXPECT_EQ(VEXOString(0x110000).length(), 0);
  EXPECT_EQ(VEXOString(-1).length(), 0);
}

TEST(VEXOStringConstruction, Utf16StopsAtFirstZero) {
  // This constructor gets no length, so the 'c' behind the first zero must not appear in the
  // string.
  const unsigned short text[] = {'a', 'b', 0, 'c', 0};
  VEXOString s(text);
  EXPECT_EQ(s.length(), 2);
  EXPECT_EQ(units(s), u"ab");
}

TEST(VEXOStringConstruction, Utf32) {
  const int valid[] = {'a', 0x3B1, 0x1F600, 0};
  VEXOString s(valid);
  EXPECT_EQ(units(s), u"a\u03B1\U0001F600");
  EXPECT_FALSE(s.getBadConversion());

  // Two of the bad texts start with a valid 'a'. The expected length of 0 therefore means that one
  // bad value discards the whole text, not just itself.
  const int beyond[] = {'a', 0x110000, 0};
  const int surrogate[] = {'a', 0xDC00, 0};
  const int negative[] = {-5, 0};
  for (const int* bad : {beyond, surrogate, negative}) {
    VEXOString damaged(bad);
    EXPECT_EQ(damaged.length(), 0);
    EXPECT_TRUE(damaged.getBadConversion());
  }
}

TEST(VEXOStringConstruction, CodePages) {
  struct Case {
    const char* bytes;
    const char* codepage;
    std::u16string expected;
  };
  for (const CodePageSample& sample : kCodePageSamples) {
    VEXOString s(sample.bytes, sample.codepage);
    EXPECT_EQ(units(s), sample.text) << sample.codepage;
    EXPECT_FALSE(s.getBadConversion()) << sample.codepage;
  }
  const Case cases[] = {
      {"abc", "UTF-8", u"abc"},
      // Ill-formed bytes become U+FFFD, per maximal ill-formed subsequence.
      {"a\xFF"
       "b",
       "UTF-8",
       u"a\uFFFD"
       "b"},
      {"a\xE4\xB8", "UTF-8", u"a\uFFFD"},
      // UTF-7 can spell U+0000; the text ends there.
      {"a+AAA-b", "UTF-7", u"a"},
  };
  for (const Case& c : cases) {
    VEXOString s(c.bytes, c.codepage);
    EXPECT_EQ(units(s), c.expected) << c.codepage;
    // Replaced bytes do not count as a bad conversion, so the flag stays clear. The UTF-32
    // constructor differs: a bad value there empties the string and sets the flag.
    EXPECT_FALSE(s.getBadConversion()) << c.codepage;
  }
}

TEST(VEXOStringConstruction, UnknownCodePageDecodesWithDefaultAndSetsFlag) {
  VEXOString unknown("abc", "no-such-codepage");
  EXPECT_EQ(units(unknown), u"abc");
  EXPECT_TRUE(unknown.getBadConversion());
  EXPECT_FALSE(VEXOString("abc", nullptr).getBadConversion());
  EXPECT_FALSE(VEXOString("abc", "").getBadConversion());
  // The two strings differ in their flag, set on the left and clear on the right, and are still
  // equal: equality looks at the text alone.
  EXPECT_TRUE(VEXOString("abc", "no-such-codepage").equals(VEXOString("abc", nullptr)));
}

// The spellings of UTF-8 decode as UTF-8 without a converter; names that
// only start like them take the converter lookup, unknown or not.
TEST(VEXOStringConstruction, Utf8NamesDecodeAsTheConverterDoes) {
  // The last byte, 0xFF, never occurs in UTF-8, so the comparison with ICU also covers the
  // replacement of ill-formed input.
  const char bytes[] = "caf\xC3\xA9 \xE9\x83\xA8 \xFF";
  for (const char* name : {"UTF-8", "utf-8", "Utf8", "UTF8", "UTF-16", "UTF-88", "UTF-", "UTF", "ibm-1208"}) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name, &status);
    // ICU itself decides which names are known, so the list above needs no expected result beside
    // each name.
    const bool known = U_SUCCESS(status);
    // Two units for each byte leave ample room. The string is then cut to the length that
    // ucnv_toUChars returns.
    std::u16string expected(sizeof bytes * 2, u'\0');
    if (known)
      expected.resize(static_cast<std::size_t>(
          ucnv_toUChars(converter, &expected[0], static_cast<std::int32_t>(expected.size()), bytes, -1, &status)));
    // For an unknown name the converter is null, and ucnv_close ignores null.
    ucnv_close(converter);
    const VEXOString s(bytes, name);
    EXPECT_EQ(s.getBadConversion(), !known) << name;
    // For an unknown name the flag alone is checked, because its text depends on the default code
    // page.
    if (known) {
      EXPECT_EQ(units(s), expected) << name;
    }
  }
}

TEST(VEXOStringConstruction, CopyAndAssignmentCarryTheFlag) {
  VEXOString bad("abc", "no-such-codepage");
  VEXOString copy(bad);
  EXPECT_TRUE(copy.getBadConversion());
  EXPECT_TRUE(copy.equals(bad));

  VEXOString target = utf8("other");
  target = bad;
  EXPECT_TRUE(target.getBadConversion());
  EXPECT_EQ(units(target), u"abc");
  // Assignment replaces the flag together with the text, so a good value clears what a bad one had
  // set.
  target = utf8("clean");
  EXPECT_FALSE(target.getBadConversion());

  const VEXOString& self = target;
  // This is a true self-assignment through a reference. An assignment that gave up its old buffer
  // before copying would lose the text here.
  target = self;
  EXPECT_EQ(units(target), u"clean");

  // Copies are independent values.
  VEXOString original = utf8("one");
  VEXOString second(original);
  // Assigning to the original must leave the earlier copy as it was, whether or not the two shared
  // storage until now.
  original = utf8("two");
  EXPECT_EQ(units(second), u"one");
}

TEST(VEXOStringConstruction, Concatenation) {
  EXPECT_EQ(units(utf8("ab") + utf8("cd")), u"abcd");
  EXPECT_EQ(units(utf8("") + utf8("cd")), u"cd");
  EXPECT_EQ(units(utf8("ab") + VEXOString()), u"ab");
  // The first zero is at 4, the end of the joined text, so the left operand's terminator was not
  // carried into the middle.
  EXPECT_EQ((utf8("ab") + utf8("cd")).indexOf(static_cast<unsigned short>(0)), 4);
}

TEST(VEXOStringCompare, CodePointOrder) {
  // In code unit order the surrogate 0xD83D sorts below U+FFFD; in code
  // point order U+1F600 is above it.
  VEXOString supplementary(0x1F600);
  VEXOString replacement(0xFFFD);
  EXPECT_EQ(supplementary.compareTo(replacement), 1);
  EXPECT_EQ(replacement.compareTo(supplementary), -1);

  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {{"abc", "abc", 0}, {"ab", "abc", -1}, {"abc", "ab", 1},
                        {"", "a", -1},     {"B", "a", -1},    {"zz", "zza", -1}};
  // The result must be exactly -1, 0 or 1, not merely have the right sign, and the operators must
  // agree with it.
  for (const Case& c : cases) {
    VEXOString a = utf8(c.a), b = utf8(c.b);
    EXPECT_EQ(a.compareTo(b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(a.equals(b), c.expected == 0);
    EXPECT_EQ(a == b, c.expected == 0);
    EXPECT_EQ(a != b, c.expected != 0);
    EXPECT_EQ(a < b, c.expected < 0);
    EXPECT_EQ(a <= b, c.expected <= 0);
    EXPECT_EQ(a > b, c.expected > 0);
  }
}

TEST(VEXOStringCompare, DefaultCaseFolding) {
  EXPECT_TRUE(utf8("Hello").equalsIgnoreCase(utf8("hELLO")));
  EXPECT_FALSE(utf8("Hello").equals(utf8("hELLO")));
  // Full case folding: sharp s folds to "ss", final sigma to sigma.
  EXPECT_TRUE(utf8("STRASSE").equalsIgnoreCase(utf8("stra\xC3\x9F"
                                                    "e")));
  EXPECT_TRUE(utf8("\xCE\xA3").equalsIgnoreCase(utf8("\xCF\x82")));
  // Folding decides the order here. By plain code units 'a' (0x61) is above 'A' (0x41), which
  // would give 1; folded, the texts first differ at c and d, which gives -1.
  EXPECT_EQ(utf8("abc").compareToIgnoreCase(utf8("ABD")), -1);
  EXPECT_EQ(utf8("ABD").compareToIgnoreCase(utf8("abc")), 1);
  EXPECT_EQ(utf8("ABC").compareToIgnoreCase(utf8("abc")), 0);
}

// The ASCII shortcut of the case-insensitive compare must agree with ICU's
// full folding on every pair, including prefixes, punctuation around the
// letters, a switch to non-ASCII text after a common ASCII prefix, and
// texts of several blocks of eight units that differ only near their ends.
// (U+212A, the Kelvin sign, folds to k.)
TEST(VEXOStringCompare, CaseFoldingAgreesWithIcuOnRandomPairs) {
  const char* const pieces[] = {"a",
                                "A",
                                "z",
                                "Z",
                                "@",
                                "[",
                                "`",
                                "{",
                                "_",
                                "0",
                                "ss",
                                "SS",
                                "\xC3\x9F",
                                "\xC3\xA9",
                                "\xC3\x89",
                                "\xCE\xA3",
                                "\xCF\x82",
                                "k",
                                "\xE2\x84\xAA",
                                ""};
  unsigned seed = 12345;
  // A linear congruential generator with a fixed seed. Unsigned arithmetic wraps by definition,
  // and the shift drops the low bits, which repeat after short periods.
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  auto piece = [&] { return pieces[next() % (sizeof(pieces) / sizeof(pieces[0]))]; };
  auto randomText = [&](unsigned maxPieces) {
    std::string text;
    // The remainder is below maxPieces, so a limit of 5 gives zero to four pieces.
    for (unsigned n = next() % maxPieces; n > 0; --n)
      text += piece();
    return text;
  };
  for (int i = 0; i < 5000; ++i) {
    // Even rounds compare two unrelated short texts. Odd rounds take up to 29 pieces and derive b
    // from a, so that the first difference tends to lie far into the text.
    const std::string a = randomText(i % 2 == 0 ? 5 : 30);
    std::string b;
    if (i % 2 == 0) {
      b = randomText(5);
    } else {
      // The same text in the other case, its tail often changed.
      for (char c : a)
        b += static_cast<char>(std::isalpha(static_cast<unsigned char>(c)) ? c ^ 0x20 : c);
      // Between one and three bytes are removed, but no more than b holds: at size 1 the inner
      // remainder is 0 and b becomes empty. The cut may split a multi-byte character, so
      // ill-formed endings are compared too.
      if (next() % 2 == 0 && !b.empty())
        b.resize(b.size() - 1 - next() % std::min<std::size_t>(b.size(), 3));
      b += randomText(3);
    }
    const icu::UnicodeString ia = icu::UnicodeString::fromUTF8(a);
    const icu::UnicodeString ib = icu::UnicodeString::fromUTF8(b);
    const int expected = ia.caseCompare(ib, U_FOLD_CASE_DEFAULT);
    const int got = utf8(a.c_str()).compareToIgnoreCase(utf8(b.c_str()));
    // ICU promises just the sign of its result, so it is reduced to -1, 0 or 1 before the
    // comparison.
    EXPECT_EQ(got, expected < 0 ? -1 : expected > 0 ? 1 : 0) << a << " vs " << b;
  }
}

TEST(VEXOStringCompare, HashCode) {
  EXPECT_EQ(utf8(kMixed).hashCode(), utf8(kMixed).hashCode());
  // Equal strings need equal hashes however they were built, here by the default constructor and
  // from a null pointer.
  EXPECT_EQ(VEXOString().hashCode(), VEXOString(static_cast<const unsigned short*>(nullptr)).hashCode());
  EXPECT_NE(utf8("Units").hashCode(), utf8("UNITS").hashCode());
  // The hash is a signed value that must not be negative for texts of quite different lengths.
  for (const char* text : {"", "a", "abc", "Units", "a much longer text to hash", kMixed})
    EXPECT_GE(utf8(text).hashCode(), 0) << text;
}

TEST(VEXOStringSearch, Characters) {
  VEXOString s = utf8("a.b.c");
  EXPECT_EQ(s.indexOf(static_cast<unsigned short>('.')), 1);
  EXPECT_EQ(s.lastIndexOf(static_cast<unsigned short>('.')), 3);
  EXPECT_EQ(s.indexOf(static_cast<unsigned short>('x')), -1);
  // Searching for 0 finds the terminator at index 5, one past the last character, in both
  // directions.
  EXPECT_EQ(s.indexOf(static_cast<unsigned short>(0)), 5);
  EXPECT_EQ(s.lastIndexOf(static_cast<unsigned short>(0)), 5);

  EXPECT_EQ(s.indexOf(static_cast<unsigned short>('.'), 2), 3);
  // A negative start counts as 0, while a start past the terminator finds nothing.
  EXPECT_EQ(s.indexOf(static_cast<unsigned short>('.'), -4), 1);
  EXPECT_EQ(s.indexOf(static_cast<unsigned short>('.'), 99), -1);
  EXPECT_EQ(s.indexOf(static_cast<unsigned short>(0), 5), 5);
  // The from forms of lastIndexOf search from..end as well.
  EXPECT_EQ(s.lastIndexOf(static_cast<unsigned short>('.'), 2), 3);
  // The range from 4 to the end holds the 'c' and the terminator, and both dots lie before it. A
  // search that ran backwards from 4 would have found the dot at 3.
  EXPECT_EQ(s.lastIndexOf(static_cast<unsigned short>('.'), 4), -1);
  EXPECT_EQ(s.lastIndexOf(static_cast<unsigned short>('a'), -1), 0);
  EXPECT_EQ(s.lastIndexOf(static_cast<unsigned short>('a'), 99), -1);
}

TEST(VEXOStringSearch, Substrings) {
  VEXOString s = utf8("abcabc");
  struct Case {
    const char* needle;
    int from;
    int first;
    int last;
  };
  // The columns are the needle, the start, and the results of indexOf and lastIndexOf. With "bc"
  // in "abcabc", start 0 gives 1 and 4. Start 2 skips the first match, so both give 4, and from 5
  // too few units are left.
  const Case cases[] = {
      {"bc", 0, 1, 4},
      {"bc", 2, 4, 4},
      {"bc", 5, -1, -1},
      {"bc", -3, 1, 4},
      {"abcabc", 0, 0, 0},
      {"abcabcd", 0, -1, -1},
      {"x", 0, -1, -1},
      {"c", 6, -1, -1},
      // The terminator never takes part in a substring search.
      {"c", 99, -1, -1},
      // The empty needle is found at the end only.
      {"", 0, 6, 6},
      {"", 5, 6, 6},
      {"", 6, -1, 6},
      {"", 7, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s.indexOf(utf8(c.needle), c.from), c.first) << c.needle << " from " << c.from;
    EXPECT_EQ(s.lastIndexOf(utf8(c.needle), c.from), c.last) << c.needle << " from " << c.from;
  }
  EXPECT_EQ(utf8("abc").indexOf(utf8(""), 1), 3);
  EXPECT_EQ(s.indexOf(utf8("ca")), 2);
}

TEST(VEXOStringSearch, PrefixAndSuffix) {
  VEXOString s = utf8("abcd");
  EXPECT_TRUE(s.startsWith(utf8("ab")));
  EXPECT_TRUE(s.startsWith(utf8("abcd")));
  EXPECT_FALSE(s.startsWith(utf8("abcde")));
  EXPECT_FALSE(s.startsWith(utf8("b")));
  EXPECT_TRUE(s.endsWith(utf8("cd")));
  EXPECT_TRUE(s.endsWith(utf8("abcd")));
  EXPECT_FALSE(s.endsWith(utf8("xabcd")));
  EXPECT_FALSE(s.endsWith(utf8("c")));
  // An empty prefix or suffix does not match, not even on an empty string. Code that expects the
  // usual rule of standard strings, where it does match, would go wrong here.
  EXPECT_FALSE(s.startsWith(VEXOString()));
  EXPECT_FALSE(s.endsWith(VEXOString()));
  EXPECT_FALSE(VEXOString().startsWith(VEXOString()));
}

TEST(VEXOStringEdit, Substring) {
  VEXOString s = utf8("abcd");
  // Both bounds are clamped to the text, and the end is exclusive: 2 to 100 becomes 2 to 4, and -5
  // to 2 becomes 0 to 2.
  EXPECT_EQ(units(s.substring(2, 100)), u"cd");
  EXPECT_EQ(units(s.substring(-5, 2)), u"ab");
  // A start behind the end gives the empty string; the bounds are not swapped.
  EXPECT_EQ(units(s.substring(3, 1)), u"");
  EXPECT_EQ(units(s.substring(1)), u"bcd");
  EXPECT_EQ(units(s.substring(4)), u"");
  EXPECT_EQ(units(s.substring(9)), u"");
  // A part taken from the middle has a terminator of its own, found at 2, instead of running on
  // into the rest of the source.
  EXPECT_EQ(s.substring(1, 3).indexOf(static_cast<unsigned short>(0)), 2);
}

TEST(VEXOStringEdit, Replace) {
  struct Case {
    const char* text;
    unsigned short from;
    unsigned short to;
    std::u16string expected;
  };
  // The terminator takes part in the replacement. Putting 0 in place of the dot in "a.b" ends the
  // text there and leaves "a", while replacing 0 by 'x' in "ab" appends and gives "abx".
  const Case cases[] = {
      {"a.b.c", '.', '/', u"a/b/c"}, {"a.b", '.', 0, u"a"},     {"ab", 0, 'x', u"abx"},
      {"ab", 0, 0, u"ab"},           {"abc", 'x', 'y', u"abc"}, {"", 0, 'x', u"x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(units(utf8(c.text).replace(c.from, c.to)), c.expected) << c.text;
}

TEST(VEXOStringConvert, Utf8ExactAndOneTooSmall) {
  VEXOString s = utf8(kMixed);
  const int size = s.getConvertToUTF8Size();
  // The text takes 19 bytes in UTF-8, so the size is 20 with the terminator.
  ASSERT_EQ(size, static_cast<int>(std::strlen(kMixed)) + 1);

  std::vector<char> buffer(static_cast<size_t>(size), 'x');
  EXPECT_EQ(s.convertToUTF8(buffer.data(), size), VEXO_RESULT_SUCCESS);
  EXPECT_STREQ(buffer.data(), kMixed);

  // Room for the text but not its terminator.
  std::fill(buffer.begin(), buffer.end(), 'x');
  EXPECT_EQ(s.convertToUTF8(buffer.data(), size - 1), VEXO_RESULT_FAILURE);
  // A failed conversion leaves the empty string, not a truncated text, so a caller that ignores
  // the result reads nothing partial.
  EXPECT_EQ(buffer[0], 0);

  // A null buffer has its own result, which separates it from a buffer that is too small.
  EXPECT_EQ(s.convertToUTF8(nullptr, size), VEXO_RESULT_INVALID_ARGUMENT);
  // A buffer of no units is never written.
  buffer[0] = 'x';
  EXPECT_EQ(s.convertToUTF8(buffer.data(), 0), VEXO_RESULT_FAILURE);
  EXPECT_EQ(buffer[0], 'x');
}

TEST(VEXOStringConvert, Utf16AndUtf32AndWide) {
  VEXOString s = utf8(kMixed);
  const std::u16string expected16 = u"Caf\u00E9 \u03B1\u03B2 \u4E2D \U0001F600";
  const std::u32string expected32 = U"Caf\u00E9 \u03B1\u03B2 \u4E2D \U0001F600";

  const int size16 = s.getConvertToUTF16Size();
  ASSERT_EQ(size16, static_cast<int>(expected16.size()) + 1);
  // The buffer is filled with a value other than 0, so the check of its last unit proves that the
  // terminator was written.
  std::vector<unsigned short> b16(static_cast<size_t>(size16), 0xAAAA);
  EXPECT_EQ(s.convertToUTF16(b16.data(), size16), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(std::u16string(b16.begin(), b16.end() - 1), expected16);
  EXPECT_EQ(b16.back(), 0);
  EXPECT_EQ(s.convertToUTF16(b16.data(), size16 - 1), VEXO_RESULT_FAILURE);
  EXPECT_EQ(b16[0], 0);
  EXPECT_EQ(s.convertToUTF16(nullptr, size16), VEXO_RESULT_INVALID_ARGUMENT);

  const int size32 = s.getConvertToUTF32Size();
  // The supplementary character is one value here but two units in UTF-16, so the size is 12 where
  // the UTF-16 size is 13.
  ASSERT_EQ(size32, static_cast<int>(expected32.size()) + 1);
  std::vector<int> b32(static_cast<size_t>(size32), -1);
  EXPECT_EQ(s.convertToUTF32(b32.data(), size32), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(std::u32string(b32.begin(), b32.end() - 1), expected32);
  // Reading the buffer back through the UTF-32 constructor must give an equal string, which closes
  // the round trip.
  EXPECT_TRUE(VEXOString(b32.data()).equals(s));
  EXPECT_EQ(s.convertToUTF32(b32.data(), size32 - 1), VEXO_RESULT_FAILURE);
  EXPECT_EQ(b32[0], 0);
  EXPECT_EQ(s.convertToUTF32(nullptr, size32), VEXO_RESULT_INVALID_ARGUMENT);

  const int sizeWide = s.getConvertToWideCharacterSize();
  // One wide character for each code point holds where wchar_t has 32 bits. With 16 bits the pair
  // would take two.
  ASSERT_EQ(sizeWide, size32);
  std::vector<wchar_t> bw(static_cast<size_t>(sizeWide), L'x');
  EXPECT_EQ(s.convertToWideCharacter(bw.data(), sizeWide), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(std::wstring(bw.data()), L"Caf\u00E9 \u03B1\u03B2 \u4E2D \U0001F600");
  EXPECT_EQ(s.convertToWideCharacter(bw.data(), sizeWide - 1), VEXO_RESULT_FAILURE);
  EXPECT_EQ(bw[0], 0);
  EXPECT_EQ(s.convertToWideCharacter(nullptr, sizeWide), VEXO_RESULT_INVALID_ARGUMENT);
}

TEST(VEXOStringConvert, EmptyStringNeedsOnlyTheTerminator) {
  VEXOString empty;
  EXPECT_EQ(empty.getConvertToUTF8Size(), 1);
  EXPECT_EQ(empty.getConvertToUTF16Size(), 1);
  EXPECT_EQ(empty.getConvertToUTF32Size(), 1);
  EXPECT_EQ(empty.getConvertToWideCharacterSize(), 1);
  EXPECT_EQ(empty.getConvertToMBCSSize("ISO-8859-1"), 1);
  char c = 'x';
  EXPECT_EQ(empty.convertToUTF8(&c, 1), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(c, 0);
}

TEST(VEXOStringConvert, UnpairedSurrogateFailsTheUtfForms) {
  const unsigned short lone[] = {'a', 0xD800, 'b', 0};
  VEXOString s(lone);
  // The buffers start with a nonzero first element, so a 0 found there afterwards was put there by
  // the failed conversion.
  char b8[16] = "x";
  int b32[16] = {1};
  wchar_t bw[16] = {L'x'};
  EXPECT_EQ(s.convertToUTF8(b8, 16), VEXO_RESULT_FAILURE);
  EXPECT_EQ(b8[0], 0);
  EXPECT_EQ(s.convertToUTF32(b32, 16), VEXO_RESULT_FAILURE);
  EXPECT_EQ(b32[0], 0);
  EXPECT_EQ(s.convertToWideCharacter(bw, 16), VEXO_RESULT_FAILURE);
  EXPECT_EQ(bw[0], 0);
  // UTF-16 holds it as it stands.
  unsigned short b16[16];
  // UTF-16 output copies units without judging them, so the lone surrogate that fails the other
  // forms passes here.
  EXPECT_EQ(s.convertToUTF16(b16, 16), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(b16[1], 0xD800);
}

TEST(VEXOStringConvert, Mbcs) {
  VEXOString s = utf8("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"); // "été €"
  char buffer[32];
  // Five characters of one byte each, plus the terminator.
  ASSERT_EQ(s.getConvertToMBCSSize("ISO-8859-1"), 6);
  EXPECT_EQ(s.convertToMBCS(buffer, 6, "ISO-8859-1", false, '_'), VEXO_RESULT_SUCCESS);
  // The euro sign is not in Latin-1: the converter's substitution byte.
  EXPECT_STREQ(buffer, "\xE9t\xE9 \x1A");
  // With true, the given character stands in for what the code page lacks. With false, as above,
  // it is ignored and the converter's own substitution byte is used.
  EXPECT_EQ(s.convertToMBCS(buffer, 6, "ISO-8859-1", true, '?'), VEXO_RESULT_SUCCESS);
  EXPECT_STREQ(buffer, "\xE9t\xE9 ?");
  // Five bytes hold the text but not its terminator, which already counts as too small.
  EXPECT_EQ(s.convertToMBCS(buffer, 5, "ISO-8859-1", false, '_'), VEXO_RESULT_FAILURE);
  EXPECT_EQ(buffer[0], 0);

  // The same text now needs no substitution, since windows-1252 has the euro sign at 0x80.
  EXPECT_EQ(s.convertToMBCS(buffer, 32, "windows-1252", false, '_'), VEXO_RESULT_SUCCESS);
  EXPECT_STREQ(buffer, "\xE9t\xE9 \x80");

  VEXOString kana(0x3042);
  // The one character takes two bytes in Shift_JIS, so sizes must come from the converter and not
  // from length().
  ASSERT_EQ(kana.getConvertToMBCSSize("Shift_JIS"), 3);
  EXPECT_EQ(kana.convertToMBCS(buffer, 3, "Shift_JIS", false, '_'), VEXO_RESULT_SUCCESS);
  EXPECT_STREQ(buffer, "\x82\xA0");

  // An unknown code page falls back to the default converter.
  EXPECT_EQ(s.getConvertToMBCSSize("no-such-codepage"), s.getConvertToMBCSSize(nullptr));
  std::vector<char> fallback(static_cast<size_t>(s.getConvertToMBCSSize(nullptr)));
  EXPECT_EQ(s.convertToMBCS(fallback.data(), static_cast<int>(fallback.size()), "no-such-codepage", false, '_'),
            VEXO_RESULT_SUCCESS);
  VEXOString back(fallback.data(), nullptr);
  // The text survives the way back only where the default code page has the accented letter and
  // the euro sign, as UTF-8 does.
  EXPECT_TRUE(back.equals(s));

  EXPECT_EQ(s.convertToMBCS(nullptr, 32, "ISO-8859-1", false, '_'), VEXO_RESULT_INVALID_ARGUMENT);
}

TEST(VEXOStringConvert, RestrictedAscii) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // One underscore is written for each code point, not for each unit: U+1F600 followed by '!'
  // gives two, although the string holds three units. A line feed is replaced while a tab is kept.
  const Case cases[] = {
      {"a!b#c", "a_b_c"},
      {"x@y[z]", "x_y_z_"},
      {"Caf\xC3\xA9", "Caf_"},
      {"\xF0\x9F\x98\x80!", "__"},
      // Default-ignorable characters have no ASCII form either.
      {"a\xE2\x80\x8B"
       "b",
       "a_b"},
      {"\xC2\xAD\xEF\xBB\xBF\xE2\x81\xA0\xCD\x8F", "____"},
      {"line\nfeed\ttab", "line_feed\ttab"},
      {"ok \"%&'()*+,-./09:;<=>?AZ_az", "ok \"%&'()*+,-./09:;<=>?AZ_az"},
  };
  for (const Case& c : cases) {
    VEXOString s = utf8(c.text);
    const int size = s.getConvertToRestrictedASCIISize();
    ASSERT_EQ(size, static_cast<int>(std::strlen(c.expected)) + 1) << c.text;
    std::vector<char> buffer(static_cast<size_t>(size), 'x');
    EXPECT_EQ(s.convertToRestrictedASCII(buffer.data(), size), VEXO_RESULT_SUCCESS);
    EXPECT_STREQ(buffer.data(), c.expected);
    // One byte less fails even though the text itself would fit, and the buffer is left empty.
    EXPECT_EQ(s.convertToRestrictedASCII(buffer.data(), size - 1), VEXO_RESULT_FAILURE);
    EXPECT_EQ(buffer[0], 0);
  }
  char b[4] = "xyz";
  EXPECT_EQ(utf8("a").convertToRestrictedASCII(nullptr, 4), VEXO_RESULT_INVALID_ARGUMENT);
  // A negative capacity fails like one of zero and writes nothing, so the 'x' must still be there.
  EXPECT_EQ(utf8("a").convertToRestrictedASCII(b, -1), VEXO_RESULT_FAILURE);
  EXPECT_EQ(b[0], 'x');
}

TEST(VEXOStringConvert, InvariantCharacterTable) {
  const char* const kept = "\"%&'()*+,-./0123456789:;<=>?ABCXYZ_abcxyz \t\x7F";
  const char* const dropped = "\n!#$@[\\]^`{|}~";
  // The table is a bit set with 32 characters to a word. For 'A', which is 65, the word is 65 / 32
  // = 2 and the bit is 65 % 32 = 1.
  auto inSet = [](unsigned char c) { return (VEXOString::_invariantCharacters[c / 32] >> (c % 32) & 1u) != 0; };
  // The cast to unsigned char keeps the table index from going negative where plain char is
  // signed.
  for (const char* p = kept; *p; ++p)
    EXPECT_TRUE(inSet(static_cast<unsigned char>(*p))) << int(*p);
  for (const char* p = dropped; *p; ++p)
    EXPECT_FALSE(inSet(static_cast<unsigned char>(*p))) << int(*p);
  EXPECT_STREQ(VEXOString::CODEPAGE_NAME_ASCII, "US-ASCII");
}

TEST(VEXOStringConvert, Utf8RoundTrip) {
  EXPECT_EQ(toUtf8(utf8(kMixed)), kMixed);
  // With a null code page the bytes are read in the default one, so this equality needs a default
  // of UTF-8.
  EXPECT_EQ(toUtf8(VEXOString(kMixed, nullptr)), kMixed);
  EXPECT_EQ(VEXOString(std::string_view(kMixed)).toUTF8(), kMixed);
}

TEST(VEXOStringConvert, Utf8StringViewTakesItsBytesOnly) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string_view text;
    std::u16string expected;
  };
  // The s suffix keeps the zero and the two letters after it; built from a plain pointer, the
  // string would end at "ab". The table below holds a view into this object, which must therefore
  // outlive it.
  const std::string withZero = "ab\0cd"s;
  // In the ill-formed text 0xC3 announces a second byte, but '(' is not a continuation. The lead
  // byte alone is replaced, and the parenthesis is kept as text.
  const Case cases[] = {
      {"mixed scripts", kMixed, units(utf8(kMixed))},
      {"the view's bytes, not up to a zero", std::string_view("abcdef", 3), u"abc"},
      {"ends at a zero byte", withZero, u"ab"},
      {"empty", std::string_view(), u""},
      {"ill-formed bytes as U+FFFD", "a\xC3(\xFF", u"a\uFFFD(\uFFFD"},
      {"a truncated sequence", "\xE2\x82", u"\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VEXOString s(c.text);
    EXPECT_EQ(units(s), c.expected);
    EXPECT_FALSE(s.getBadConversion());
    // The search finds the terminator at length() and no zero before it, even where the view's own
    // bytes went on past a zero.
    EXPECT_EQ(s.indexOf(static_cast<unsigned short>(0)), s.length());
  }
  // The same text as the code page "UTF-8" gives.
  EXPECT_EQ(VEXOString(std::string_view("a\xC3(\xFF")), utf8("a\xC3(\xFF"));
  EXPECT_EQ(VEXOString(std::string("caf\xC3\xA9")), utf8("caf\xC3\xA9"));
}

TEST(VEXOStringConvert, ToUtf8GivesAStdString) {
  EXPECT_EQ(VEXOString().toUTF8(), "");
  EXPECT_EQ(VEXOString(0x1F600).toUTF8(), "\xF0\x9F\x98\x80");
  // Unlike convertToUTF8, an unpaired surrogate does not fail the whole text.
  const unsigned short lone[] = {'a', 0xD800, 'b', 0};
  EXPECT_EQ(VEXOString(lone).toUTF8(), "a\xEF\xBF\xBD"
                                       "b");
  // Three bytes for every unit: the output fills its buffer exactly.
  const std::string cjk = [] {
    // A unit never needs more than three bytes in UTF-8, since a surrogate pair takes four for two
    // units. A text of 1000 such characters gives 3000 bytes, the most that its length allows.
    std::string text;
    for (int i = 0; i < 1000; ++i)
      text += "\xE4\xB8\xAD";
    return text;
  }();
  EXPECT_EQ(utf8(cjk.c_str()).toUTF8(), cjk);
}

namespace {

// The UTF-8 size is ICU's pre-flight length plus the terminator, for texts
// of every width of character, surrogate pairs and lone surrogates among
// them.
TEST(VEXOStringUtf8Size, IsIcusPreflightLengthPlusOne) {
  // The values sit on both sides of each change in UTF-8 length, such as 0x7F and 0x80 or 0x7FF
  // and 0x800. The four surrogates come last, which the choice below relies on.
  const char16_t pool[] = {u'a', u'Z', 0x7F, 0x80, 0xE9, 0x3B2, 0x7FF, 0x800, 0x90E8, 0xFFFD, 0xFFFF, 0xD800, 0xDBFF,
                           0xDC00, 0xDFFF};
  std::mt19937 random(31);
  for (int iteration = 0; iteration < 4000; ++iteration) {
    std::vector<unsigned short> units(random() % 40);
    const bool withSurrogates = iteration % 4 == 0;
    // The first 11 entries are not surrogates, so that bound keeps them out of three rounds in
    // four. It has to change together with the pool.
    for (unsigned short& unit : units)
      unit = pool[random() % (withSurrogates ? sizeof pool / sizeof pool[0] : 11)];
    units.push_back(0);
    const VEXOString text(units.data());
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t length = 0;
    // A null destination makes ICU count without writing. The status is left unchecked because
    // overflow is the normal outcome for text here; length starts at 0, the value that stands if
    // ICU returns without setting it.
    u_strToUTF8(nullptr, 0, &length, reinterpret_cast<const char16_t*>(units.data()),
                static_cast<std::int32_t>(units.size() - 1), &status);
    ASSERT_EQ(text.getConvertToUTF8Size(), length + 1) << iteration;
  }
}

} // namespace

namespace {

// Random text of well-formed UTF-8 sequences of every length, with, when
// asked, ill-formed bytes among them: stray continuations, overlong and
// surrogate forms, truncated sequences, bytes that never occur.
std::string randomUtf8(std::mt19937& random, bool illFormed) {
  // Several pieces are the edges of their ranges: U+07FF and U+0800, U+D7FF and U+E000 around the
  // surrogates, U+10000 and U+10FFFF. The run of eight letters gives longer stretches of ASCII.
  static const char* const pieces[] = {"a", "Z", "~", "\xC3\xA9", "\xCE\xB2", "\xDF\xBF", "\xE0\xA0\x80",
                                       "\xE9\x83\xA8", "\xEF\xBF\xBD", "\xEF\xBF\xBF", "\xED\x9F\xBF",
                                       "\xEE\x80\x80", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "abcdefgh"};
  static const char* const bad[] = {"\x80", "\xBF", "\xC0\xAF", "\xC1\xBF", "\xE0\x80\xAF", "\xED\xA0\x80",
                                    "\xED\xBF\xBF", "\xF0\x80\x80\xAF", "\xF4\x90\x80\x80", "\xF5\x80",
                                    "\xFE", "\xFF", "\xC3", "\xE9\x83", "\xF0\x90\x80"};
  std::string text;
  const int count = static_cast<int>(random() % 30);
  for (int i = 0; i < count; ++i) {
    // About one piece in six is ill-formed. Neighbours may join into something valid, as 0xC3
    // followed by 0x80 does, which does no harm because the expected text comes from ICU for the
    // same bytes.
    if (illFormed && random() % 6 == 0)
      text += bad[random() % (sizeof bad / sizeof bad[0])];
    else
      text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
  }
  return text;
}

std::vector<unsigned short> unitsOf(const VEXOString& s) {
  // The size includes the terminator, so the vector ends with a 0.
  std::vector<unsigned short> units(static_cast<std::size_t>(s.getConvertToUTF16Size()));
  s.convertToUTF16(units.data(), static_cast<int>(units.size()));
  return units;
}

std::vector<unsigned short> unitsOf(const icu::UnicodeString& s) {
  std::vector<unsigned short> units(s.getBuffer(), s.getBuffer() + s.length());
  // The added 0 matches the terminator in the other overload's result, without which the two
  // vectors would never be equal.
  units.push_back(0);
  return units;
}

// Both ways through UTF-8 agree with ICU's own, substitutions of ill-formed
// input included, and so does the text of every conversion into a buffer,
// whether it fits, fits without its terminator or falls short.
TEST(VEXOStringUtf8, DecodingAndEncodingAgreeWithIcu) {
  std::mt19937 random(17);
  for (int iteration = 0; iteration < 6000; ++iteration) {
    const std::string bytes = randomUtf8(random, iteration % 2 == 1);
    const icu::UnicodeString reference = icu::UnicodeString::fromUTF8(bytes);
    // The same bytes go in through the named code page and through the view, and both results are
    // held against one ICU reference.
    const VEXOString viaCodePage(bytes.c_str(), "UTF-8");
    const VEXOString viaView{std::string_view(bytes)};
    ASSERT_EQ(unitsOf(viaCodePage), unitsOf(reference)) << iteration;
    ASSERT_EQ(unitsOf(viaView), unitsOf(reference)) << iteration;

    std::string utf8;
    reference.toUTF8String(utf8);
    ASSERT_EQ(viaCodePage.toUTF8(), utf8) << iteration;
    const int size = viaCodePage.getConvertToUTF8Size();
    ASSERT_EQ(size, static_cast<int>(utf8.size()) + 1) << iteration;
    // The capacities cover spare room, an exact fit, room for the text without its terminator,
    // about half, and a single byte. The lower limit of 1 matters for the empty text, whose size
    // is 1.
    for (const int capacity : {size + 3, size, std::max(size - 1, 1), std::max(size / 2, 1), 1}) {
      // Both buffers are larger than most capacities tried and start out filled with 'x'.
      // Comparing them whole also catches a byte written past the capacity and a difference in the
      // partial text left after a failure.
      std::vector<char> got(static_cast<std::size_t>(size + 3), 'x');
      std::vector<char> expected(got);
      const VEXOResult result = viaCodePage.convertToUTF8(got.data(), capacity);
      // What the conversion gave before: ICU into the buffer, emptied on any
      // status but success.
      UErrorCode status = U_ZERO_ERROR;
      std::int32_t length = 0;
      const std::vector<unsigned short> units = unitsOf(reference);
      u_strToUTF8(expected.data(), capacity, &length, reinterpret_cast<const char16_t*>(units.data()),
                  static_cast<std::int32_t>(units.size() - 1), &status);
      // The test is for anything but U_ZERO_ERROR, not for U_FAILURE. When the text fits without
      // its terminator, ICU reports just a warning, and the string class has to fail in that case
      // too.
      if (status != U_ZERO_ERROR)
        expected[0] = 0;
      EXPECT_EQ(result == VEXO_RESULT_SUCCESS, status == U_ZERO_ERROR) << iteration << " capacity " << capacity;
      ASSERT_EQ(got, expected) << iteration << " capacity " << capacity;
    }
  }

  // Unpaired surrogates have no UTF-8 form: the conversion fails and leaves
  // the empty string, as ICU's does.
  const unsigned short lone[] = {'a', 0xD800, 'b', 0};
  char buffer[16] = "unchanged";
  // Sixteen bytes would be plenty for three characters, so the failure comes from the surrogate
  // and not from lack of room.
  EXPECT_EQ(VEXOString(lone).convertToUTF8(buffer, sizeof buffer), VEXO_RESULT_FAILURE);
  EXPECT_EQ(buffer[0], 0);
}

} // namespace
