/*
 * Tests the search for a shared library along PATH, either through VEXOEnvironment or through a
 * finder object, and the check whether a module is loaded into the process. The fixture creates
 * three directories and saves PATH; each test then points PATH at the directories it wants
 * searched. A finder first makes the exact file name, where a derived class can add a suffix, and
 * then returns the first directory holding such a file.
 */
#include <vexobase/files/VEXOFileFinder.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <vexobase/files/VEXOEnvironment.h>
#include <vexobase/files/VEXOProcessUtils.h>

#include "FilePathTestSupport.h"

namespace {

namespace fs = std::filesystem;

// A scratch tree with three search directories; PATH is the test's own
// while it runs.
class VEXOFileFinderTest : public testing::Test {
protected:
  void SetUp() override {
    std::string pattern = testing::TempDir();
    if (pattern.empty() || pattern.back() != '/')
      pattern += '/';
    pattern += "vexo_finder_XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern holds the real directory name only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    for (const char* dir : {"a", "b", "c"})
      fs::create_directory(Dir(dir));
    const char* path = std::getenv("PATH");
    // Remembers whether PATH was set at all, so that TearDown can tell an unset PATH from an empty
    // one.
    hadPath_ = path != nullptr;
    savedPath_ = hadPath_ ? path : "";
  }

  void TearDown() override {
    hadPath_ ? setenv("PATH", savedPath_.c_str(), 1) : unsetenv("PATH");
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  std::string Dir(const std::string& name) const { return root_ + "/" + name; }
  void Touch(const std::string& file) const { std::ofstream(root_ + "/" + file) << "x"; }
  void SearchPath(const std::string& dirs) const { setenv("PATH", dirs.c_str(), 1); }

  std::string root_;
  bool hadPath_ = false;
  std::string savedPath_;
};

TEST_F(VEXOFileFinderTest, SharedLibraryIsFoundInTheFirstDirectoryThatHoldsIt) {
  Touch("b/libdemo.so");
  Touch("c/libdemo.so");
  // A directory of that name does not count.
  fs::create_directory(Dir("a/libdemo.so"));
  // The "::" leaves an empty element in the list, and the search must go on past it. Directory a
  // holds only a directory of that name, so b is the first hit, ahead of c.
  SearchPath(Dir("a") + "::" + Dir("b") + ":" + Dir("c"));

  VEXOString directory("untouched");
  EXPECT_EQ(VEXOEnvironment::FindSharedExternalLibrary("libdemo", directory), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(toUtf8(directory), Dir("b") + "/");

  // The name is looked for with the extension added, never as given.
  Touch("a/plain");
  SearchPath(Dir("a"));
  EXPECT_EQ(VEXOEnvironment::FindSharedExternalLibrary("plain", directory), VEXO_RESULT_FAILURE);
  // A failed search clears the output; the directory found before must not remain in it.
  EXPECT_EQ(toUtf8(directory), "");
}

TEST_F(VEXOFileFinderTest, NothingIsFoundWithoutTheSearchPath) {
  Touch("a/libdemo.so");
  unsetenv("PATH");
  VEXOString directory("untouched");
  VEXOSharedLibFileFinder finder("libdemo");
  EXPECT_EQ(finder.Find(directory), VEXO_RESULT_FAILURE);
  EXPECT_EQ(toUtf8(directory), "");
  EXPECT_EQ(VEXOEnvironment::FindSharedExternalLibrary("libdemo", directory), VEXO_RESULT_FAILURE);
}

// A finder for the debug build of a library.
class DebugLibFinder : public VEXOSharedLibFileFinder {
public:
  using VEXOSharedLibFileFinder::VEXOSharedLibFileFinder;
  // Receives the name before the extension is added, so "libdemo" becomes "libdemo_d" and then
  // "libdemo_d.so".
  VEXOResult AddSuffix(VEXOString& name) override {
    name = name + VEXOString("_d");
    return VEXO_RESULT_SUCCESS;
  }
};

// A finder whose name cannot be made.
class RefusingFinder : public VEXOSharedLibFileFinder {
public:
  using VEXOSharedLibFileFinder::VEXOSharedLibFileFinder;
  // The specific code returned here does not reach the caller: GetExactName and Find both report a
  // plain failure.
  VEXOResult AddSuffix(VEXOString&) override { return VEXO_RESULT_NOT_SUPPORTED; }
};

TEST_F(VEXOFileFinderTest, DerivedFindersChooseTheSuffix) {
  Touch("a/libdemo.so");
  // The library without the suffix lies earlier in the path, so finding b shows that Find searches
  // for the suffixed name only.
  Touch("b/libdemo_d.so");
  SearchPath(Dir("a") + ":" + Dir("b"));

  VEXOString exact;
  EXPECT_EQ(DebugLibFinder("libdemo").GetExactName("libdemo", exact), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(toUtf8(exact), "libdemo_d.so");
  VEXOString directory;
  EXPECT_EQ(DebugLibFinder("libdemo").Find(directory), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(toUtf8(directory), Dir("b") + "/");

  exact = VEXOString("untouched");
  EXPECT_EQ(RefusingFinder("libdemo").GetExactName("libdemo", exact), VEXO_RESULT_FAILURE);
  // GetExactName leaves its output alone on failure, whereas Find empties the directory.
  EXPECT_EQ(toUtf8(exact), "untouched");
  EXPECT_EQ(RefusingFinder("libdemo").Find(directory), VEXO_RESULT_FAILURE);
  EXPECT_EQ(toUtf8(directory), "");
}

TEST(VEXOProcessUtils, ModulesMatchByTheNameBeforeTheirFirstDot) {
  struct Case {
    const char* name;
    bool loaded;
  };
  // Only the loaded module's name is cut at its first dot, not the name asked for, so
  // "libVEXOBase.so" does not match. The comparison respects case and needs the whole name; empty
  // and null names match nothing.
  const Case cases[] = {
      {"libVEXOBase", true}, // libVEXOBase.so.1
      {"test_files", true},  // the program itself
      {"libc", true},        // libc.so.6
      {"libVEXOBase.so", false},
      {"libvexobase", false},
      {"libVEXOBas", false},
      {"", false},
      {nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name != nullptr ? c.name : "<null>");
    EXPECT_EQ(VEXOProcessUtils::ContainsModule(c.name), c.loaded);
  }
}

} // namespace
