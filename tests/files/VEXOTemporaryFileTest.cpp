/*
 * Runs VEXOTemporaryFile against the real file system: how a name is put together, which directory
 * it lands in, and when the file on disk comes and goes. The fixture points TMP at a scratch
 * directory before each test body and restores it afterwards. Paths come back from the object in
 * canonical form with backslashes, so the helpers turn them into native ones before asking stat
 * about them. The later tests follow one path through open, close, removal and sharing between
 * copies.
 */
#include <vexobase/files/VEXOTemporaryFile.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "FilePathTestSupport.h"
#include "ScratchDirectory.h"

namespace {

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string at once, because a later setenv or unsetenv may
    // invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name))
      old_ = old;
    // A null value removes the variable for the scope instead of setting it.
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    // A variable that did not exist before is removed again, not left behind as an empty one.
    // Nested objects for the same name have to end in reverse order, which block scope gives.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

private:
  // Only the pointer is kept, so the name must outlive the object; the string literals passed here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

class VEXOTemporaryFileTest : public ScratchDirectory {
protected:
  std::string PathOf(const VEXOTemporaryFile& file) const {
    VEXOFilePath path;
    file.GetPath(path);
    return toUtf8(path);
  }
  // The canonical form of a name in the scratch directory.
  std::string Canonical(const std::string& name) const { return toUtf8(Path(name)); }
  // The name's own part, after the directory.
  static std::string NameOf(const std::string& canonical) { return canonical.substr(canonical.rfind('\\') + 1); }
  // Only the separators change, so "\a\b" becomes "/a/b"; a drive letter would stay in the result.
  static std::string NativeOf(const std::string& canonical) {
    std::string native = canonical;
    for (char& c : native)
      c = c == '\\' ? '/' : c;
    return native;
  }
  // Any stat failure counts as absent, and any kind of entry counts as present, a directory
  // included.
  static bool OnDisk(const std::string& canonical) {
    struct stat st;
    return stat(NativeOf(canonical).c_str(), &st) == 0;
  }

  void SetUp() override {
    ScratchDirectory::SetUp();
    tmp_.emplace("TMP", root_.c_str());
  }
  // Reverse of SetUp: TMP gets its former value back before the base class tears down.
  void TearDown() override {
    tmp_.reset();
    ScratchDirectory::TearDown();
  }

  // Optional because the variable must not be set before SetUp has root_. It is built in place by
  // emplace, so no temporary exists whose destructor would restore TMP early.
  std::optional<ScopedVariable> tmp_;
};

TEST_F(VEXOTemporaryFileTest, NameShowsProcessThreadSourceAndHint) {
  const std::string prefix = "VEXOTemp-P" + std::to_string(getpid()) + "-T" + std::to_string(gettid()) + "-";
  struct Case {
    const char* what;
    VEXOFilePath hint;
    const char* source;
    unsigned line;
    std::string tail;
  };
  const Case cases[] = {
      {"nothing given", VEXOFilePath(), nullptr, 0, ""},
      {"source and line", VEXOFilePath(), "src/loaders/Loader.cpp", 55, "_Loader.cpp_55"},
      {"source without line", VEXOFilePath(), "Loader.cpp", 0, "_Loader.cpp"},
      {"hint only: its name, not its directory", VEXOFilePath("C:\\x\\scratch.log"), nullptr, 0, "_scratch.log"},
      {"all", VEXOFilePath("C:\\x\\scratch.log"), "C:\\src\\Loader.cpp", 55, "_Loader.cpp_55_scratch.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VEXOTemporaryFile file(c.hint, c.source, c.line);
    const std::string path = PathOf(file);
    EXPECT_EQ(path.substr(0, Canonical("").size()), Canonical(""));
    EXPECT_TRUE(std::regex_match(NameOf(path), std::regex(prefix + "[0-9]+" + c.tail))) << NameOf(path);
    // The name is reserved on disk, for the owner only, before any Open.
    struct stat st;
    ASSERT_EQ(stat(NativeOf(path).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);
  }
  // Every name is new.
  const VEXOTemporaryFile first, second;
  EXPECT_NE(PathOf(first), PathOf(second));
}

TEST_F(VEXOTemporaryFileTest, PartsThatWouldReachTheLimitAreLeftOut) {
  // Parts of this length take any name in the scratch directory past the
  // limit, whatever the digits of the unique part.
  const std::size_t used = Canonical("").size() + std::string("VEXOTemp-P-T-").size();
  // The directory, the fixed letters and this part add up to VEXO_MAX_PATH already, before the
  // underscore and the digits of the three numbers are counted.
  const std::string longSource(VEXO_MAX_PATH - used, 's');
  const std::string hint = "h.log";
  {
    const VEXOTemporaryFile file(VEXOFilePath(hint.c_str()), longSource.c_str(), 0);
    const std::string name = NameOf(PathOf(file));
    // The parts are dropped one by one: the source goes, yet the short hint is still appended.
    EXPECT_EQ(name.find(longSource), std::string::npos);
    EXPECT_NE(name.find("_" + hint), std::string::npos);
    EXPECT_LT(PathOf(file).size(), static_cast<std::size_t>(VEXO_MAX_PATH));
    EXPECT_TRUE(OnDisk(PathOf(file)));
  }
  {
    const std::string longHint(VEXO_MAX_PATH - used, 'h');
    const VEXOTemporaryFile file(VEXOFilePath(longHint.c_str()), "a.cpp", 3);
    const std::string name = NameOf(PathOf(file));
    EXPECT_EQ(name.find(longHint), std::string::npos);
    // The closing anchor shows that nothing follows the line number once the hint is left out.
    EXPECT_TRUE(std::regex_search(name, std::regex("^VEXOTemp-P[0-9]+-T[0-9]+-[0-9]+_a\\.cpp_3$"))) << name;
  }
}

TEST_F(VEXOTemporaryFileTest, DirectoryComesFromTmpThenTmpdir) {
  ASSERT_EQ(mkdir(Native("other").c_str(), 0700), 0);
  {
    // TMP names a directory that does not exist, so the choice falls through to TMPDIR.
    ScopedVariable tmp("TMP", Native("missing").c_str());
    ScopedVariable tmpdir("TMPDIR", Native("other").c_str());
    const VEXOTemporaryFile file;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(PathOf(file).rfind(Canonical("other") + "\\VEXOTemp-P", 0), 0u) << PathOf(file);
  }
  {
    // The inner TMP of the block above is gone, so the fixture's scratch directory is in force
    // again and the missing TMPDIR plays no part.
    ScopedVariable tmpdir("TMPDIR", Native("missing").c_str());
    const VEXOTemporaryFile file;
    EXPECT_EQ(PathOf(file).rfind(Canonical("VEXOTemp-P"), 0), 0u) << PathOf(file);
  }
}

TEST_F(VEXOTemporaryFileTest, OpenCloseRemoveAndTerminate) {
  VEXOTemporaryFile file(VEXOFilePath(), __FILE__, __LINE__);
  const std::string path = PathOf(file);
  std::FILE* stream = file.Open();
  ASSERT_NE(stream, nullptr);
  // While the file is open, a further Open hands back the same stream, whatever mode it asks for.
  EXPECT_EQ(file.Open("rb"), stream);
  std::fputs("data", stream);
  file.Close();
  EXPECT_TRUE(OnDisk(path));
  {
    std::FILE* again = file.Open("rb");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::fgetc(again), 'd');
    file.Close();
  }
  // "w+b" starts the file empty again.
  ASSERT_NE(file.Open(nullptr), nullptr);
  file.Close();
  struct stat st;
  ASSERT_EQ(stat(NativeOf(path).c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);

  EXPECT_EQ(file.Remove(), 0);
  EXPECT_FALSE(OnDisk(path));
  // The object still knows its path after the first Remove, so the second one tries again and
  // fails. After Terminate the path is empty, and Remove reports 0 because nothing is left to
  // delete.
  EXPECT_EQ(file.Remove(), -1);
  file.Terminate();
  EXPECT_EQ(PathOf(file), "");
  EXPECT_EQ(file.Remove(), 0);
  EXPECT_EQ(file.Open(), nullptr);
}

TEST_F(VEXOTemporaryFileTest, DestructionRemovesEvenWhileOpen) {
  std::string path;
  {
    VEXOTemporaryFile file;
    // Copied out, since the object is gone by the time the disk is checked.
    path = PathOf(file);
    ASSERT_NE(file.Open(), nullptr);
  }
  EXPECT_FALSE(OnDisk(path));
}

TEST_F(VEXOTemporaryFileTest, CopiesShareOneFileRemovedByTheLast) {
  // On the heap, so that it can be destroyed while its copies live on.
  auto* original = new VEXOTemporaryFile;
  const std::string path = PathOf(*original);
  std::FILE* stream = original->Open();
  ASSERT_NE(stream, nullptr);
  VEXOTemporaryFile copy(*original);
  VEXOTemporaryFile assigned;
  const std::string dropped = PathOf(assigned);
  assigned = copy;
  // The file the assigned object had is its own no more, and goes.
  EXPECT_FALSE(OnDisk(dropped));
  EXPECT_EQ(PathOf(assigned), path);

  delete original;
  EXPECT_TRUE(OnDisk(path));
  EXPECT_EQ(copy.Open(), stream);
  EXPECT_GT(std::fputs("still open", stream), 0);
  // Closing through one copy closes it for all: no copy holds it after.
  assigned.Close();
  // Not compared with the old stream: a new FILE may get the same address as the closed one.
  std::FILE* reopened = copy.Open("rb");
  ASSERT_NE(reopened, nullptr);
  // Terminate does not wait for the last copy: it deletes the shared file, and the assigned object
  // sees an empty path too.
  copy.Terminate();
  EXPECT_FALSE(OnDisk(path));
  EXPECT_EQ(PathOf(assigned), "");
}

} // namespace
