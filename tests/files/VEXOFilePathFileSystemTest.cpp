// The operations that hand a path to the file system, run in a scratch
// directory that each test builds and removes.

#include <vexobase/files/VEXOFilePath.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FilePathTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own directory, so names such as "f" or "x" can be used again without
// clashing.
class VEXOFilePathFileSystem : public testing::Test {
protected:
  void SetUp() override {
    std::string pattern = testing::TempDir();
    if (pattern.empty() || pattern.back() != '/')
      pattern += '/';
    pattern += "vexo_files_XXXXXX";
    // mkdtemp writes the final name into the buffer. On failure the assertion leaves before root_
    // is set, and root_ stays empty.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }

  void TearDown() override {
    // An empty root_ means that no directory was made, so there is nothing to remove.
    if (!root_.empty()) {
      std::error_code ignored;
      fs::remove_all(fs::u8path(root_), ignored);
    }
  }

  // The native name of a file below the scratch directory ("/" separators).
  std::string Native(const std::string& relative) const { return root_ + "/" + relative; }
  // The same as a path in canonical form.
  VEXOFilePath Path(const std::string& relative) const { return PathOf(Native(relative)); }
  // The canonical text of a file below the scratch directory.
  std::string Canonical(const std::string& relative) const { return toUtf8(Path(relative)); }

  // Creates missing parent directories too, so Touch("d/f") is enough to have a directory d. The
  // content is written in binary to keep it byte for byte.
  void Touch(const std::string& relative, const std::string& content = "x") const {
    const fs::path file = fs::u8path(Native(relative));
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  // Empties the scratch directory.
  void Clear() const {
    // Removes the contents but keeps the directory itself, so that the next case of a table can
    // start from an empty one.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::u8path(root_)))
      fs::remove_all(entry.path());
  }
  bool Exists(const std::string& relative) const { return fs::exists(fs::u8path(Native(relative))); }
  std::string Content(const std::string& relative) const {
    std::ifstream in(fs::u8path(Native(relative)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Has no trailing separator; Native puts one in.
  std::string root_;
};

TEST_F(VEXOFilePathFileSystem, NonAsciiNamesReachTheFileSystemIntact) {
  // The names cover characters of two, three and four bytes in UTF-8, control characters, and
  // "...", which is an ordinary name unlike "." and "..".
  for (const std::string name : {u8"é.txt", u8"日本語.prt", u8"emoji 😀.stp", u8"a\tb\x01.c", "..."}) {
    SCOPED_TRACE(name);
    const VEXOFilePath path = Path(name);
    EXPECT_FALSE(path.DoesFileExist());

    std::FILE* stream = path.OpenFile("w");
    ASSERT_NE(stream, nullptr);
    std::fputs("data", stream);
    std::fclose(stream);
    // The bytes on disk are the UTF-8 of the name, nothing else.
    EXPECT_TRUE(Exists(name));
    EXPECT_TRUE(path.DoesFileExist());

    const VEXOFilePath renamed = Path(u8"новый " + name);
    // Renaming moves the file on disk but does not change the path object, which still gives the
    // old name and therefore no longer finds a file.
    EXPECT_EQ(path.RenameFile(renamed), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(toUtf8(path), Canonical(name));
    EXPECT_FALSE(path.DoesFileExist());
    EXPECT_EQ(Content(u8"новый " + name), "data");

    EXPECT_TRUE(renamed.RemoveFile());
    EXPECT_FALSE(Exists(u8"новый " + name));
    // The second removal has nothing left to remove and says so.
    EXPECT_FALSE(renamed.RemoveFile());
  }
}

TEST_F(VEXOFilePathFileSystem, DirectoriesAreMadeOneLevelAndRemovedWhenEmpty) {
  const VEXOFilePath directory = Path(u8"каталог 日本");
  ASSERT_EQ(directory.MakeDirectory(), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(fs::is_directory(fs::u8path(Native(u8"каталог 日本"))));
  // A directory that already exists is a failure, not a silent success.
  EXPECT_EQ(directory.MakeDirectory(), VEXO_RESULT_FAILURE);
  // A directory is not a file that opens for reading, nor one to remove.
  EXPECT_FALSE(directory.DoesFileExist());
  EXPECT_FALSE(directory.RemoveFile());

  // Only the last level is created; with its parent missing, the call fails and leaves nothing
  // behind.
  EXPECT_EQ(Path("missing/child").MakeDirectory(), VEXO_RESULT_FAILURE);
  EXPECT_FALSE(Exists("missing"));

  Touch(u8"каталог 日本/f");
  // The file inside blocks the removal, and the directory goes only after the file has been
  // removed.
  EXPECT_EQ(directory.RemoveEmptyDirectory(), VEXO_RESULT_FAILURE);
  ASSERT_TRUE(Path(u8"каталог 日本/f").RemoveFile());
  EXPECT_EQ(directory.RemoveEmptyDirectory(), VEXO_RESULT_SUCCESS);
  EXPECT_FALSE(Exists(u8"каталог 日本"));
  EXPECT_EQ(directory.RemoveEmptyDirectory(), VEXO_RESULT_FAILURE);

  // A file is not an empty directory.
  Touch("plain");
  EXPECT_EQ(Path("plain").RemoveEmptyDirectory(), VEXO_RESULT_FAILURE);
  EXPECT_TRUE(Exists("plain"));
}

TEST_F(VEXOFilePathFileSystem, EmptyPathsAreRefusedWithTheirOwnAnswers) {
  const VEXOFilePath empty;
  EXPECT_FALSE(empty.DoesFileExist());
  EXPECT_EQ(empty.OpenFile("r"), nullptr);
  // Renaming, making and removing a directory answer an empty path with an invalid argument, while
  // reading the status gives the general failure. Callers can tell the two apart.
  EXPECT_EQ(empty.RenameFile(Path("x")), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_FALSE(empty.RemoveFile());
  EXPECT_EQ(empty.MakeDirectory(), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(empty.RemoveEmptyDirectory(), VEXO_RESULT_INVALID_ARGUMENT);
  struct stat st;
  EXPECT_EQ(empty.GetFileStats(st), VEXO_RESULT_FAILURE);

  Touch("x");
  // The destination is checked as well, and the source file is left in place.
  EXPECT_EQ(Path("x").RenameFile(empty), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_TRUE(Exists("x"));
}

TEST_F(VEXOFilePathFileSystem, RenameNeverReplacesAnExistingFile) {
  Touch("a", "first");
  Touch("b", "second");
  // A POSIX rename would replace the destination without a word, so the refusal has to come from
  // the library. Both files must keep their content.
  EXPECT_EQ(Path("a").RenameFile(Path("b")), VEXO_RESULT_FAILURE);
  EXPECT_EQ(Content("a"), "first");
  EXPECT_EQ(Content("b"), "second");

  EXPECT_EQ(Path("missing").RenameFile(Path("c")), VEXO_RESULT_FAILURE);
  EXPECT_EQ(Path("a").RenameFile(Path("no/such/dir/c")), VEXO_RESULT_FAILURE);
  // Comes last because it moves "a" away; the failed attempts before it need that file still in
  // place.
  EXPECT_EQ(Path("a").RenameFile(Path("c")), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(Content("c"), "first");
  EXPECT_FALSE(Exists("a"));
}

TEST_F(VEXOFilePathFileSystem, OpenFileTakesTheModeAsTheLibraryPassesIt) {
  Touch("f", "abc");
  // The mode "w+b" empties the file, which does no harm because only the opening is checked. The
  // last mode has fifteen characters, the longest that still fits together with its terminating
  // null.
  for (const char* mode : {"r", "rb", "rt", "w+b", "rbbbbbbbbbbbbbb"}) {
    SCOPED_TRACE(mode);
    std::FILE* stream = Path("f").OpenFile(mode);
    ASSERT_NE(stream, nullptr);
    std::fclose(stream);
  }
  // Sixteen characters do not fit the mode buffer; no mode is no stream.
  EXPECT_EQ(Path("f").OpenFile("rbbbbbbbbbbbbbbb"), nullptr);
  EXPECT_EQ(Path("f").OpenFile(nullptr), nullptr);
  EXPECT_EQ(Path("f").OpenFile("q"), nullptr);
  EXPECT_EQ(Path("missing").OpenFile("r"), nullptr);
}

TEST_F(VEXOFilePathFileSystem, PathsBeyond259UnitsBehaveAsMissingFiles) {
  // Padding takes both paths to exactly 259 and 260 characters.
  const std::size_t prefix = Native("").size();
  // Keeps the subtractions below from wrapping around, since the sizes are unsigned. Every further
  // line assumes that the prefix leaves room for a name.
  ASSERT_LT(prefix, 200u) << "scratch directory too deep for the limit test";
  const std::string fits(259 - prefix, 'f');
  const std::string tooLong(260 - prefix, 'g');
  Touch(fits, "12345");
  // The file that is too long really exists on disk, so the refusals below come from the length
  // and not from a missing file.
  Touch(tooLong);
  ASSERT_EQ(Path(fits).GetPath().length(), 259);
  ASSERT_EQ(Path(tooLong).GetPath().length(), 260);

  const VEXOFilePath reaches = Path(fits);
  EXPECT_TRUE(reaches.DoesFileExist());
  long size = -1;
  EXPECT_EQ(reaches.GetFileSize(size), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(size, 5);

  const VEXOFilePath refused = Path(tooLong);
  EXPECT_FALSE(refused.DoesFileExist());
  EXPECT_EQ(refused.OpenFile("r"), nullptr);
  struct stat st;
  EXPECT_EQ(refused.GetFileStats(st), VEXO_RESULT_FAILURE);
  EXPECT_EQ(refused.RenameFile(Path("short")), VEXO_RESULT_FAILURE);
  // Here the source is within the limit and the destination is built from the path that is too
  // long, so the target of a rename is shown to be limited too.
  EXPECT_EQ(reaches.RenameFile(refused.ReplaceLastExtension(utf8("x"))), VEXO_RESULT_FAILURE);
  EXPECT_FALSE(refused.RemoveFile());
  EXPECT_TRUE(Exists(tooLong));
  // The letter d gives a name not used before, so the failure cannot be due to an existing entry.
  EXPECT_EQ(Path(std::string(260 - prefix, 'd')).MakeDirectory(), VEXO_RESULT_FAILURE);
  EXPECT_EQ(refused.RemoveEmptyDirectory(), VEXO_RESULT_FAILURE);
}

TEST_F(VEXOFilePathFileSystem, StatusGettersWriteOnlyOnSuccess) {
  Touch("f", "12345");
  // utimensat takes the access time first and the modification time second. Two different values
  // would expose getters that mix them up.
  const timespec times[2] = {{1000000000, 0}, {1234567890, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, Native("f").c_str(), times, 0), 0);
  struct stat native;
  // Read after the times were set, because setting them also updates the status change time that
  // the creation date is compared with below.
  ASSERT_EQ(stat(Native("f").c_str(), &native), 0);

  const VEXOFilePath path = Path("f");
  struct stat st;
  ASSERT_EQ(path.GetFileStats(st), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(st.st_size, 5);
  long size = 0;
  std::int64_t created = 0, accessed = 0, modified = 0;
  EXPECT_EQ(path.GetFileSize(size), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(path.GetCreationDate(created), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(path.GetLastAccessDate(accessed), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(path.GetLastModificationDate(modified), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(created, native.st_ctime);
  EXPECT_EQ(accessed, 1000000000);
  EXPECT_EQ(modified, 1234567890);

  // Covers both an empty path and a missing file. Each getter reports a plain failure for either
  // and leaves the marker -7 alone.
  for (const VEXOFilePath& missing : {VEXOFilePath(), Path("missing")}) {
    long keptSize = -7;
    std::int64_t kept = -7;
    EXPECT_EQ(missing.GetFileSize(keptSize), VEXO_RESULT_FAILURE);
    EXPECT_EQ(missing.GetCreationDate(kept), VEXO_RESULT_FAILURE);
    EXPECT_EQ(missing.GetLastAccessDate(kept), VEXO_RESULT_FAILURE);
    EXPECT_EQ(missing.GetLastModificationDate(kept), VEXO_RESULT_FAILURE);
    EXPECT_EQ(keptSize, -7);
    EXPECT_EQ(kept, -7);
  }
}

TEST_F(VEXOFilePathFileSystem, SizesBeyondThirtyTwoBitsAreRefusedNotWrapped) {
  // ftruncate sets the size without writing data, so a file of two gigabytes takes hardly any disk
  // space. The assertions inside return from the lambda only, not from the test.
  const auto sparse = [this](const char* name, off_t size) {
    const int fd = open(Native(name).c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, size), 0);
    close(fd);
  };
  sparse("largest", INT32_MAX);
  // The conversion to off_t comes before the addition, which would overflow in 32 bits. 2147483647
  // is the last size accepted and 2147483648 the first one refused.
  sparse("larger", off_t{INT32_MAX} + 1);

  long size = 0;
  EXPECT_EQ(Path("largest").GetFileSize(size), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(size, INT32_MAX);
  // Resets the marker, so that the check below proves the refused size was not written in any
  // form.
  size = -7;
  EXPECT_EQ(Path("larger").GetFileSize(size), VEXO_RESULT_FAILURE);
  EXPECT_EQ(size, -7);
  // The record itself has room for the size, and the dates still read.
  struct stat st;
  ASSERT_EQ(Path("larger").GetFileStats(st), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(st.st_size, off_t{INT32_MAX} + 1);
  std::int64_t modified = 0;
  EXPECT_EQ(Path("larger").GetLastModificationDate(modified), VEXO_RESULT_SUCCESS);
}

TEST_F(VEXOFilePathFileSystem, ExistenceCountsFilesOnlyAndNeverBlocks) {
  Touch("d/f");
  EXPECT_FALSE(Path("d").DoesFileExist());
  EXPECT_FALSE(Path("d/").DoesFileExist());
  EXPECT_TRUE(Path("d/f").DoesFileExist());
  // ".." is left to the platform.
  EXPECT_TRUE(Path("d/../d/f").DoesFileExist());
  // f is a file, so the platform cannot step through it to its parent, unlike the path above that
  // goes through the directory d.
  EXPECT_FALSE(Path("d/f/..").DoesFileExist());
  EXPECT_FALSE(Path(".").DoesFileExist());

  // A FIFO without a writer opens for reading at once.
  ASSERT_EQ(mkfifo(Native("fifo").c_str(), 0600), 0);
  // An ordinary opening for reading would wait here for a writer, and the test would hang instead
  // of failing.
  EXPECT_TRUE(Path("fifo").DoesFileExist());
}

// Runs a test body with the working directory changed, and restores it.
class WorkingDirectory {
public:
  // The old directory is saved before the change. The working directory belongs to the whole
  // process, so two of these objects must be undone in reverse order.
  explicit WorkingDirectory(const std::string& directory) : saved_(fs::current_path()) {
    fs::current_path(fs::u8path(directory));
  }
  // Runs when the test body ends, even through a failed assertion, and so before the fixture
  // removes the scratch directory.
  ~WorkingDirectory() { fs::current_path(saved_); }

private:
  fs::path saved_;
};

TEST_F(VEXOFilePathFileSystem, TheWorkingDirectoryComesInCanonicalForm) {
  ASSERT_EQ(Path(u8"日本").MakeDirectory(), VEXO_RESULT_SUCCESS);
  Touch(u8"日本/f");
  const WorkingDirectory inside(Native(u8"日本"));
  const VEXOFilePath cwd = VEXOFilePath::GetCurrentWorkingDirectory();
  // Asked from the platform instead of built from root_, since the temporary directory may be
  // reached through a symbolic link and the working directory is reported with links resolved.
  const std::string real = fs::current_path().u8string();
  EXPECT_EQ(toUtf8(cwd), toUtf8(PathOf(real)));
  EXPECT_EQ(toUtf8(cwd).find('/'), std::string::npos);
  EXPECT_TRUE(cwd.IsAbsolute());
  // Joining with + supplies the separator, as the working directory comes without one at its end.
  EXPECT_TRUE((cwd + utf8("f")).DoesFileExist());
  EXPECT_TRUE(PathOf("f").DoesFileExist());
}

struct ResolveCase {
  const char* label;
  // The path to resolve; "$" stands for the scratch directory.
  const char* path;
  // Files that exist below the scratch directory.
  std::vector<const char*> files;
  // The expected result below the scratch directory; "" for the empty path.
  const char* expected;
};

// Expands "$" into the scratch directory and "/" into "\".
std::string Expand(const std::string& text, const std::string& root) {
  // The root is copied in as it is, "/" included, so the result can mix both separators until
  // PathOf brings it into canonical form.
  std::string out;
  for (char c : text) {
    if (c == '$')
      out += root;
    else
      out += c == '/' ? '\\' : c;
  }
  return out;
}

// The base contributes only its directory. For "D:\work\parts\bolt.prt" against "m/a.asm" the
// candidates are m/bolt.prt, m/parts/bolt.prt and m/work/parts/bolt.prt, in that order. The first
// that exists as a file is returned, and if none does, the last and longest one is.
TEST_F(VEXOFilePathFileSystem, ResolveAgainstTriesEverLongerTailsUnderTheBaseDirectory) {
  // A path with no usable name gives the empty path: one that ends in a separator, only a drive,
  // or only a server.
  const std::vector<ResolveCase> cases = {
      // Drive components are skipped; the shortest existing tail wins.
      {"drive, nothing exists", "D:\\work\\parts\\bolt.prt", {}, "m/work/parts/bolt.prt"},
      {"drive, deepest exists", "D:\\work\\parts\\bolt.prt", {"m/work/parts/bolt.prt"}, "m/work/parts/bolt.prt"},
      {"drive, middle exists",
       "D:\\work\\parts\\bolt.prt",
       {"m/parts/bolt.prt", "m/work/parts/bolt.prt"},
       "m/parts/bolt.prt"},
      {"drive, name exists", "D:\\work\\parts\\bolt.prt", {"m/bolt.prt", "m/parts/bolt.prt"}, "m/bolt.prt"},
      // The server of a network path never takes part.
      {"network, nothing exists", "\\\\srv\\share\\d\\f.x", {"m/srv/share/d/f.x"}, "m/share/d/f.x"},
      {"network, share exists", "\\\\srv\\share\\d\\f.x", {"m/share/d/f.x"}, "m/share/d/f.x"},
      {"network, tail exists", "\\\\srv\\share\\d\\f.x", {"m/d/f.x", "m/share/d/f.x"}, "m/d/f.x"},
      {"network, name only", "\\\\srv\\f.x", {"m/srv/f.x"}, "m/f.x"},
      {"network, server only", "\\\\srv", {"m/srv"}, ""},
      {"rooted", "\\d\\f.x", {"m/d/f.x"}, "m/d/f.x"},
      // "." is skipped, ".." stays and is left to the platform.
      {"dot component", "d\\.\\f.x", {"m/d/f.x"}, "m/d/f.x"},
      {"parent component", "..\\f.x", {"f.x"}, "m/../f.x"},
      // A directory is not a file that can be read.
      {"directory candidate", "d\\f.x", {"m/f.x/inner", "m/d/f.x"}, "m/d/f.x"},
      {"empty component", "d\\\\f.x", {}, "m/d//f.x"},
      {"no name", "d\\", {"m/d/x"}, ""},
      {"only a drive", "C:", {}, ""},
      {"non-ASCII", u8"D:\\日本\\é 😀.prt", {u8"m/日本/é 😀.prt"}, u8"m/日本/é 😀.prt"},
      // An absolute path that is missing is resolved like any other.
      {"missing absolute", "$/elsewhere/f.x", {"m/f.x"}, "m/f.x"},
  };
  // The file a.asm is not created in any row; the base serves as text and does not need to exist.
  const VEXOFilePath base = Path("m/a.asm");
  for (const ResolveCase& c : cases) {
    SCOPED_TRACE(c.label);
    for (const char* file : c.files)
      Touch(file);
    // The files have to be in place before this call, because the choice depends on what is found
    // on disk.
    const VEXOFilePath resolved = PathOf(Expand(c.path, root_)).ResolveAgainst(base);
    // An empty expectation stands for the empty path. Passing it through Canonical would turn it
    // into the scratch directory.
    EXPECT_EQ(toUtf8(resolved), *c.expected ? Canonical(c.expected) : "");
    // Files left over from one row would make candidates of the next row exist and change its
    // result.
    Clear();
  }
}

TEST_F(VEXOFilePathFileSystem, ResolveAgainstKeepsAnExistingAbsolutePath) {
  Touch("elsewhere/f.x");
  // A second candidate under the base, so the result shows that an existing absolute path is
  // preferred to the search for tails.
  Touch("m/f.x");
  const VEXOFilePath absolute = Path("elsewhere/f.x");
  EXPECT_EQ(toUtf8(absolute.ResolveAgainst(Path("m/a.asm"))), toUtf8(absolute));
  // The drive form is absolute too, but names nothing on this platform.
  EXPECT_EQ(toUtf8(PathOf("C:\\x\\f.x").ResolveAgainst(Path("m/a.asm"))), Canonical("m/f.x"));
}

TEST_F(VEXOFilePathFileSystem, ResolveAgainstNeverTriesARelativePathItself) {
  Touch("rel/f.x");
  Touch("z.txt");
  // Makes the relative paths below refer to the scratch directory, so that rel\f.x and z.txt can
  // be found without their full names.
  const WorkingDirectory inside(root_);
  // rel\f.x exists relative to the working directory, not under the base.
  EXPECT_EQ(toUtf8(PathOf("rel\\f.x").ResolveAgainst(Path("m/a.asm"))), Canonical("m/rel/f.x"));
  // A base without a directory leaves the candidates relative to it.
  EXPECT_EQ(toUtf8(PathOf("q\\z.txt").ResolveAgainst(PathOf("top.asm"))), "z.txt");
  // Nothing matches here, so the longest candidate comes back, still relative.
  EXPECT_EQ(toUtf8(PathOf("q\\y.txt").ResolveAgainst(PathOf("top.asm"))), "q\\y.txt");
  // An empty base acts like one without a directory.
  EXPECT_EQ(toUtf8(PathOf("q\\z.txt").ResolveAgainst(VEXOFilePath())), "z.txt");
}

TEST_F(VEXOFilePathFileSystem, ResolveAgainstDoesNotAddASecondSeparatorToTheBase) {
  Touch("m/f.x");
  // Two separators stand before a.asm, so the directory part of the base may still end in one. The
  // result must have a single separator between m and f.x.
  const VEXOFilePath base = PathOf(toUtf8(Path("m")) + "\\\\a.asm");
  EXPECT_EQ(toUtf8(PathOf("f.x").ResolveAgainst(base)), Canonical("m/f.x"));
}

} // namespace
