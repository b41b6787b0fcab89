// The path algebra: queries and composition on the text alone.

#include <vexobase/files/VEXOFilePath.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilePathTestSupport.h"

namespace {

// Each row pairs one path with what the five queries must give for it. The texts are UTF-8,
// because results are compared after toUtf8, so a name such as "é.tar.gz" can stand in a row
// directly.
struct QueryCase {
  const char* path;
  const char* name;
  // The text before the last separator, without that separator. "C:\\a.txt" gives "C:", while
  // "\\a.txt" gives an empty text, the same answer as for "a.txt", which has no separator.
  const char* directory;
  // The name cut at its first dot, where the next field cuts at the last one: "a.b.c" gives "a"
  // here and "a.b" there. With fewer than two dots both agree.
  const char* withoutExtension;
  const char* withoutLastExtension;
  // Given without its dot, so a name with no dot ("file") and a name that ends in one ("file.")
  // both expect an empty text.
  const char* lastExtension;
};

TEST(VEXOFilePath, QueriesSplitTheTextAtTheLastSeparatorAndTheDots) {
  const std::vector<QueryCase> cases = {
      // A dot in a directory never marks an extension.
      {"C:\\dir.old\\file", "file", "C:\\dir.old", "file", "file", ""},
      {"a.b.c", "a.b.c", "", "a", "a.b", "c"},
      {"file.", "file.", "", "file", "file", ""},
      {"C:\\a.txt", "a.txt", "C:", "a", "a", "txt"},
      {"a.txt", "a.txt", "", "a", "a", "txt"},
      {"\\a.txt", "a.txt", "", "a", "a", "txt"},
      {"x/y.z", "y.z", "x", "y", "y", "z"},
      // A name that begins with a dot: empty stem, the rest is the extension.
      {"d\\.profile", ".profile", "d", "", "", "profile"},
      // Names that are only dots.
      {"..", "..", "", "", ".", ""},
      {"d\\...", "...", "d", "", "..", ""},
      {"C:\\out\\", "", "C:\\out", "", "", ""},
      {"", "", "", "", "", ""},
      // Control characters are ordinary characters of a name.
      {"d\\a\tb.c\x01", "a\tb.c\x01", "d", "a\tb", "a\tb", "c\x01"},
      {u8"C:\\日本\\é.tar.gz", u8"é.tar.gz", u8"C:\\日本", u8"é", u8"é.tar", "gz"},
  };
  for (const QueryCase& c : cases) {
    // Every row runs through the same expectations, so the trace is what tells which path failed.
    SCOPED_TRACE(c.path);
    const VEXOFilePath path = PathOf(c.path);
    EXPECT_EQ(toUtf8(path.GetName()), c.name);
    EXPECT_EQ(toUtf8(path.GetDirectory()), c.directory);
    EXPECT_EQ(toUtf8(path.GetNameWithoutExtension()), c.withoutExtension);
    EXPECT_EQ(toUtf8(path.GetNameWithoutLastExtension()), c.withoutLastExtension);
    EXPECT_EQ(toUtf8(path.GetLastExtension()), c.lastExtension);
  }
}

TEST(VEXOFilePath, ValidityAndAbsoluteness) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"/x", true},   {"\\x", true}, {"\\\\srv\\share", true}, {"C:\\x", true},
      {"C:/x", true}, {"C:", false}, {"C:x", false},           {"x\\y", false},
      {"", false},    {"c", false},  {":\\", false},           {"CC:\\", false},
  };
  // A path counts as absolute when it starts with a separator, or with one drive letter, a colon
  // and a separator. "C:x" lacks the separator, ":\\" the letter, and "CC:\\" has one letter too
  // many.
  for (const auto& [text, absolute] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(PathOf(text).IsAbsolute(), absolute);
  }
  // Validity asks only for some text here: a default path and an empty one fail, while a single
  // dot passes.
  EXPECT_FALSE(VEXOFilePath().IsValid());
  EXPECT_FALSE(PathOf("").IsValid());
  EXPECT_TRUE(PathOf(".").IsValid());
}

TEST(VEXOFilePath, EveryConstructorStoresTheCanonicalForm) {
  // Canonical means backslashes only, so inputs written with forward slashes must end up equal to
  // this text.
  const VEXOString expected = utf8("c:\\temp\\x.txt");
  EXPECT_TRUE(VEXOFilePath(utf8("c:/temp/x.txt")).GetPath().equals(expected));
  EXPECT_TRUE(VEXOFilePath("c:/temp/x.txt").GetPath().equals(expected));
  EXPECT_TRUE(VEXOFilePath(utf8("c:/temp"), utf8("x.txt")).GetPath().equals(expected));
  // The directory already closes with a backslash, so no second one goes in between.
  EXPECT_TRUE(VEXOFilePath(utf8("c:\\temp\\"), utf8("x.txt")).GetPath().equals(expected));
  // The flag asks for invalid characters in the name to be replaced. "x.txt" has none, so the
  // result must match the plain constructor.
  EXPECT_TRUE(VEXOFilePath(utf8("c:/temp/x.txt"), true).GetPath().equals(expected));

  // The closing-separator test looks at the directory as given.
  EXPECT_EQ(toUtf8(VEXOFilePath(utf8("c:/temp/"), utf8("x"))), "c:\\temp\\\\x");
  // The separator goes in even when one part is empty. An empty directory therefore turns the
  // relative name "n" into the rooted path "\\n", and an empty name leaves the directory with a
  // closing separator.
  EXPECT_EQ(toUtf8(VEXOFilePath(utf8(""), utf8("n"))), "\\n");
  EXPECT_EQ(toUtf8(VEXOFilePath(utf8("d"), utf8(""))), "d\\");
  // The cast selects the constructor that takes narrow text. A null pointer yields an invalid path
  // instead of a crash, with or without the replacement flag.
  EXPECT_FALSE(VEXOFilePath(static_cast<const char*>(nullptr)).IsValid());
  EXPECT_FALSE(VEXOFilePath(static_cast<const char*>(nullptr), true).IsValid());
}

TEST(VEXOFilePath, CopiesAreIndependentAndSelfAssignmentKeepsTheText) {
  VEXOFilePath original = PathOf("d\\m");
  VEXOFilePath copy(original);
  // Changing the copy after it was made is what shows independence: if both objects shared one
  // text, the original would gain ".x" too.
  copy.AddExtension(utf8("x"));
  EXPECT_EQ(toUtf8(original), "d\\m");
  EXPECT_EQ(toUtf8(copy), "d\\m.x");

  original = copy;
  EXPECT_EQ(toUtf8(original), "d\\m.x");
  // Going through a reference keeps compilers from warning about an assignment of a variable to
  // itself.
  VEXOFilePath& self = original;
  original = self;
  EXPECT_EQ(toUtf8(original), "d\\m.x");
}

// Shared by the tables for plus, AddExtension and both Replace functions. The middle field is the
// right operand of plus in one table and the extension text in the others.
struct JoinCase {
  const char* path;
  const char* text;
  const char* result;
};

TEST(VEXOFilePath, PlusJoinsWithOneSeparatorOrAppendsAnExtension) {
  const std::vector<JoinCase> cases = {
      {"C:\\out", "a.stp", "C:\\out\\a.stp"},
      {"C:\\out\\", "a.stp", "C:\\out\\a.stp"},
      {"C:\\out\\model", ".stp", "C:\\out\\model.stp"},
      {"", "a", "\\a"},
      {"C:\\out", "", "C:\\out\\"},
      {"C:\\out", "sub/x", "C:\\out\\sub\\x"},
      // Joining does not make the name safe.
      {"C:\\out", "a?b", "C:\\out\\a?b"},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " + " + c.text);
    // The first character of the right operand decides. A leading dot is appended directly, as in
    // "model" + ".stp"; any other text, even an empty one, is joined with a separator unless the
    // path already ends in one. Slashes inside the operand become backslashes, so "sub/x" arrives
    // as "sub\\x".
    EXPECT_EQ(toUtf8(PathOf(c.path) + utf8(c.text)), c.result);
  }
}

TEST(VEXOFilePath, AddExtensionAlwaysAddsADotAndKeepsTheTextAsItStands) {
  const std::vector<JoinCase> cases = {
      {"m", ".stp", "m..stp"},
      {"m", "stp", "m.stp"},
      {"", "x", ".x"},
      // The only change besides assignment that bypasses the separator fix.
      {"m", "a/b", "m.a/b"},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " add " + c.text);
    VEXOFilePath path = PathOf(c.path);
    // AddExtension changes the object itself, hence the named variable. Unlike plus it does not
    // look for a leading dot: "m" with ".stp" becomes "m..stp".
    path.AddExtension(utf8(c.text));
    EXPECT_EQ(toUtf8(path), c.result);
  }
}

TEST(VEXOFilePath, ReplaceLastExtensionAddsTheDotItNeeds) {
  const std::vector<JoinCase> cases = {
      {"C:\\dir.old\\file", "txt", "C:\\dir.old\\file.txt"},
      {"a.b.c", "x", "a.b.x"},
      {"a.b.c", ".x", "a.b.x"},
      {"file.", "x", "file.x"},
      {"d\\.profile", "x", "d\\.x"},
      {"a.b", "", "a."},
      {"", "x", ".x"},
      // The new path passes through the separator fix.
      {"a.b", "x/y", "a.x\\y"},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " with " + c.text);
    // The result is a new path, so a temporary can be used. Everything after the last dot of the
    // name is swapped: "a.b.c" with "x" or ".x" gives "a.b.x". An empty extension still leaves the
    // dot ("a."), and the dot in "dir.old" is not taken for one of the name's.
    EXPECT_EQ(toUtf8(PathOf(c.path).ReplaceLastExtension(utf8(c.text))), c.result);
  }
}

TEST(VEXOFilePath, ReplaceFirstExtensionUsesTheTextUnchanged) {
  const std::vector<JoinCase> cases = {
      {"a.b.c", ".x", "a.x"},
      {"a.b.c", "x", "ax"},
      {"C:\\dir.old\\file", ".txt", "C:\\dir.old\\file.txt"},
      {"C:\\dir.old\\f.a.b", "", "C:\\dir.old\\f"},
      {"..", ".x", ".x"},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " with " + c.text);
    // The cut is at the first dot of the name and the text follows as given, so the caller must
    // supply the dot: "a.b.c" with "x" gives "ax". For ".." the first dot is at the start of the
    // name, so nothing of the name remains and the result is ".x".
    EXPECT_EQ(toUtf8(PathOf(c.path).ReplaceFirstExtension(utf8(c.text))), c.result);
  }
}

TEST(VEXOFilePath, HasLastExtensionIgnoringCaseDropsOneLeadingDot) {
  const struct {
    const char* path;
    const char* ext;
    bool has;
  } cases[] = {
      {"x.stp", ".STP", true}, {"x.stp", "StP", true},     {"x.stp", "..stp", false},
      {"x.stp", "st", false},  {"x.stp", "", false},       {"noext", "", true},
      {"noext", ".", true},    {"d.stp\\x", "stp", false}, {u8"x.ÉTÉ", u8"été", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " has " + c.ext);
    // One dot is dropped from the asked extension before comparing: "..stp" becomes ".stp" and
    // does not match "stp". An empty extension, or a single dot, matches only a name without one.
    // Case is ignored beyond ASCII as well, as "ÉTÉ" shows.
    EXPECT_EQ(PathOf(c.path).HasLastExtensionIgnoringCase(utf8(c.ext)), c.has);
  }
}

TEST(VEXOFilePath, ReplacingInvalidCharactersTouchesOnlyTheName) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"C:\\out\\a:b?.stp", "C:\\out\\a_b_.stp"},
      // An empty directory adds no separator.
      {"\\a.txt", "a.txt"},
      {"a|b\"c*d<e>f", "a_b_c_d_e_f"},
      {"C:\\o:u?t\\a*", "C:\\o:u?t\\a_"},
      {"C:\\out\\", "C:\\out\\"},
      {"", ""},
      {"d\\a\tb", "d\\a\tb"},
  };
  for (const auto& [given, safe] : cases) {
    SCOPED_TRACE(given);
    // Only the part after the last separator is rewritten, one underscore for each invalid
    // character. In "C:\\o:u?t\\a*" the colon and question mark of the directory stay and only the
    // star changes. The tab is kept.
    EXPECT_EQ(toUtf8(VEXOFilePath(utf8(given), true)), safe);
    EXPECT_EQ(toUtf8(VEXOFilePath(given, true)), safe);
    // The given texts hold no forward slashes, so with the flag off they must come back exactly as
    // written.
    EXPECT_EQ(toUtf8(VEXOFilePath(utf8(given), false)), given);
  }
  // The colon of the drive belongs to the directory and stays, while the colon in the name becomes
  // an underscore.
  EXPECT_EQ(toUtf8(VEXOFilePath(utf8("C:\\out"), utf8("a:b"), true)), "C:\\out\\a_b");
}

// Opens the protected interface to the tests.
class ExposedPath : public VEXOFilePath {
public:
  using VEXOFilePath::FixSeparator;
  using VEXOFilePath::GetFirstExtensionIndex;
  using VEXOFilePath::GetLastExtensionIndex;
  using VEXOFilePath::GetLastSeparatorIndex;
  using VEXOFilePath::GetMBCSBuffer;
  using VEXOFilePath::GetNameIndex;
  using VEXOFilePath::GetWideCharacterBuffer;
  using VEXOFilePath::Initialize;
  using VEXOFilePath::ReplaceInvalidCharacters;
  using VEXOFilePath::VEXOFilePath;
};

TEST(VEXOFilePath, IndexHelpersLookForDotsAfterTheLastSeparator) {
  const struct {
    const char* text;
    int lastSeparator, name, firstExtension, lastExtension;
  } cases[] = {
      {"C:\\dir.old\\file", 10, 11, -1, -1},
      {"a.b.c", -1, 0, 1, 3},
      {"d.x\\a.b.c", 3, 4, 5, 7},
      {"", -1, 0, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const VEXOString text = utf8(c.text);
    // -1 stands for "not found". The name starts one past the last separator, so with no separator
    // -1 + 1 gives 0. In "d.x\\a.b.c" the separator is at 3, the name at 4 and its dots at 5 and
    // 7; the dot at 1 is in the directory and is passed over.
    EXPECT_EQ(ExposedPath::GetLastSeparatorIndex(text), c.lastSeparator);
    EXPECT_EQ(ExposedPath::GetNameIndex(text), c.name);
    EXPECT_EQ(ExposedPath::GetFirstExtensionIndex(text), c.firstExtension);
    EXPECT_EQ(ExposedPath::GetLastExtensionIndex(text), c.lastExtension);
  }

  ExposedPath path;
  VEXOString text = utf8("a/b//c");
  // The text is changed in place, slash by slash. Doubled separators are not merged, so the length
  // stays the same.
  path.FixSeparator(text);
  EXPECT_EQ(toUtf8(text), "a\\b\\\\c");
  path.Initialize();
  EXPECT_FALSE(path.IsValid());
}

TEST(VEXOFilePath, BufferFormsNeedRoomForTheTerminator) {
  const ExposedPath path(utf8(u8"d\\é"));
  unsigned short wide[8] = {0xAAAA};
  // "d\\é" takes three UTF-16 units, so a buffer of 3 has no room for the terminator and 4 is the
  // exact fit.
  EXPECT_EQ(path.GetWideCharacterBuffer(wide, 3), VEXO_RESULT_FAILURE);
  ASSERT_EQ(path.GetWideCharacterBuffer(wide, 4), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(wide[0], u'd');
  EXPECT_EQ(wide[1], u'\\');
  EXPECT_EQ(wide[2], 0x00E9);
  EXPECT_EQ(wide[3], 0);

  // With ASCII text each character takes one byte in the narrow form, so the limits are again 3
  // and 4.
  const ExposedPath ascii(utf8("d\\e"));
  char narrow[8];
  EXPECT_EQ(ascii.GetMBCSBuffer(narrow, 3), VEXO_RESULT_FAILURE);
  ASSERT_EQ(ascii.GetMBCSBuffer(narrow, 4), VEXO_RESULT_SUCCESS);
  EXPECT_STREQ(narrow, "d\\e");
}

TEST(VEXOFilePath, ThePlatformFormIsUtf8WithSlashes) {
  char buffer[VEXO_MAX_PLATFORM_PATH];
  ASSERT_EQ(PathOf(u8"C:\\日本\\é 😀").GetPlatformBuffer(buffer, sizeof buffer), VEXO_RESULT_SUCCESS);
  EXPECT_STREQ(buffer, u8"C:/日本/é 😀");

  // Exactly the bytes and the terminator fit; one byte less does not.
  const VEXOFilePath path = PathOf(u8"a\\é");
  // "a", the separator and the two bytes of "é" make 4, and the terminator makes 5.
  EXPECT_EQ(path.GetPlatformBuffer(buffer, 5), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(path.GetPlatformBuffer(buffer, 4), VEXO_RESULT_FAILURE);
  // The previous call left text in the buffer, so this shows that a failed call empties it and
  // does not leave an old path behind.
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(path.GetPlatformBuffer(nullptr, 5), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(path.GetPlatformBuffer(buffer, 0), VEXO_RESULT_FAILURE);

  // The limit counts UTF-16 units: 259 fit, 260 do not, whatever the bytes.
  const std::string emoji = u8"😀";
  // The emoji takes two UTF-16 units. With 257 letters that makes 259 and fits; with 258 it makes
  // 260 and fails, although the bytes would still fit in the buffer.
  EXPECT_EQ(PathOf(std::string(259, 'a')).GetPlatformBuffer(buffer, sizeof buffer), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(PathOf(std::string(260, 'a')).GetPlatformBuffer(buffer, sizeof buffer), VEXO_RESULT_FAILURE);
  EXPECT_EQ(PathOf(emoji + std::string(257, 'a')).GetPlatformBuffer(buffer, sizeof buffer), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(PathOf(emoji + std::string(258, 'a')).GetPlatformBuffer(buffer, sizeof buffer), VEXO_RESULT_FAILURE);
  std::string widest;
  // Each of these characters takes three bytes in UTF-8, so the longest allowed path needs 777
  // bytes plus the terminator. VEXO_MAX_PLATFORM_PATH has to cover that.
  for (int i = 0; i < 259; ++i)
    widest += u8"日";
  EXPECT_EQ(PathOf(widest).GetPlatformBuffer(buffer, sizeof buffer), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(std::string(buffer), widest);

  // A lone surrogate has no UTF-8 form and never reaches the platform.
  const unsigned short lone[] = {u'a', 0xD800, u'b', 0};
  EXPECT_EQ(VEXOFilePath(VEXOString(lone)).GetPlatformBuffer(buffer, sizeof buffer), VEXO_RESULT_FAILURE);
  EXPECT_FALSE(VEXOFilePath(VEXOString(lone)).DoesFileExist());
}

// A derived path whose overrides show that operations reach one another
// through the virtual interface.
class RenamedPath : public VEXOFilePath {
public:
  // The stored text and the overrides disagree on purpose, so each result shows whether an
  // operation asked the virtual function or read the text.
  RenamedPath() : VEXOFilePath(utf8("C:\\real\\x.y")) {}
  VEXOString GetName() const override { return utf8("n.a.b"); }
  bool IsValid() const override { return false; }
  bool IsAbsolute() const override { return true; }
  bool DoesFileExist() const override { return true; }
};

TEST(VEXOFilePath, OperationsUseTheVirtualInterface) {
  const RenamedPath path;
  // Read from the stored text the extension would be "y"; "b" can only come from the overridden
  // GetName.
  EXPECT_EQ(toUtf8(path.GetLastExtension()), "b");
  EXPECT_EQ(toUtf8(path.GetNameWithoutExtension()), "n");
  EXPECT_EQ(toUtf8(path.GetNameWithoutLastExtension()), "n.a");
  EXPECT_TRUE(path.HasLastExtensionIgnoringCase(utf8(".B")));
  EXPECT_EQ(path.MakeDirectory(), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(path.RemoveEmptyDirectory(), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(path.RenameFile(PathOf("x")), VEXO_RESULT_INVALID_ARGUMENT);
  // Here the source is valid and the target is not, so RenameFile has to check its argument
  // through IsValid as well.
  EXPECT_EQ(PathOf("x").RenameFile(path), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_FALSE(path.RemoveFile());
  // An absolute path that exists is returned as a plain copy.
  const VEXOFilePath resolved = path.ResolveAgainst(PathOf("C:\\m\\a.asm"));
  // The overrides claim an absolute, existing path, so no such file is needed on disk. The result
  // is a plain VEXOFilePath holding only the text, which is why its GetName answers "x.y" again.
  EXPECT_EQ(toUtf8(resolved), "C:\\real\\x.y");
  EXPECT_EQ(toUtf8(resolved.GetName()), "x.y");
}

} // namespace
