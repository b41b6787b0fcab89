#include <vexobase/files/Gk_FileElement.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ScratchTree.h"

namespace {

std::string str(const Gk_String& s) { return s.len() > 0 ? std::string(static_cast<const char*>(s)) : ""; }

std::vector<std::string> paths(const VEXODynamicArray<Gk_FileElement>& elements) {
  std::vector<std::string> out;
  for (int i = 0; i < elements.size(); ++i)
    out.push_back(str(elements[i].pathName()));
  std::sort(out.begin(), out.end());
  return out;
}

class Gk_FileElementTest : public ScratchTree {};

} // namespace

TEST(Gk_FileElement, PathText) {
  struct Case {
    const char* path;
    const char* base;
    const char* dir;
    const char* id;
  };
  const Case cases[] = {
      {"c:/dir/file.tar.gz", "file.tar.gz", "c:/dir", "file"},
      {"file", "file", ".", "file"},
      {"a\\b\\c.x", "a\\b\\c.x", "a\\b", "a\\b\\c"},
      {"/top", "top", "", "top"},
      {"", "", ".", ""},
  };
  for (const Case& c : cases) {
    const Gk_FileElement e(c.path);
    EXPECT_EQ(str(e.pathName()), c.path);
    EXPECT_EQ(str(e.baseName()), c.base) << c.path;
    EXPECT_EQ(str(e.dirName()), c.dir) << c.path;
    EXPECT_EQ(str(e.identifier()), c.id) << c.path;
  }

  Gk_FileElement e("c:/dir/file.tar.gz");
  e.changeExtn("x");
  EXPECT_EQ(str(e.pathName()), "c:/dir/file.x");
  Gk_FileElement dotted("./dir/file.tar");
  dotted.changeExtn("y");
  EXPECT_EQ(str(dotted.pathName()), ".y");
  Gk_FileElement plain("a/b");
  plain.changeExtn("c");
  EXPECT_EQ(str(plain.pathName()), "a/b.c");

  Gk_FileElement flat("c:/dir\\file.tar.gz");
  flat.flatten();
  EXPECT_EQ(str(flat.pathName()), "c:_dir_file.tar.gz");

  const Gk_FileElement root("/data/models");
  EXPECT_EQ(str(Gk_FileElement("/data/models/a/b.prt").relativeName(root)), "a/b.prt");
  EXPECT_EQ(str(Gk_FileElement("/data/modelsX/b.prt").relativeName(root)), "");
  EXPECT_EQ(str(Gk_FileElement("/data/models").relativeName(root)), "");

  EXPECT_FALSE(e == e);
  EXPECT_EQ(str(Gk_FileElement().pathName()), "");
}

TEST(Gk_DirElement, DotNames) {
  const std::tuple<const char*, bool, bool> cases[] = {
      {"a/.", true, false}, {"a/..", false, true}, {"a/...", false, true},
      {".", true, false},   {"a", false, false},   {"", false, false},
  };
  for (const auto& [path, dot, dotDot] : cases) {
    EXPECT_EQ(Gk_DirElement(path).isDot(), dot) << path;
    EXPECT_EQ(Gk_DirElement(path).isDotDot(), dotDot) << path;
  }
}

TEST_F(Gk_FileElementTest, FileTests) {
  Touch("file.txt", "12345");
  const Gk_FileElement file(Native("file.txt").c_str());
  EXPECT_TRUE(file.exists());
  EXPECT_TRUE(file.isFile());
  EXPECT_FALSE(file.isDirectory());
  EXPECT_TRUE(file.canRead());
  EXPECT_TRUE(file.canWrite());
  EXPECT_EQ(file.length(), 5);
  struct stat st;
  ASSERT_EQ(stat(Native("file.txt").c_str(), &st), 0);
  EXPECT_EQ(file.lastModified(), st.st_mtime);
  chmod(Native("file.txt").c_str(), S_IRUSR);
  EXPECT_FALSE(file.canWrite());

  const Gk_FileElement dir(root_.c_str());
  EXPECT_TRUE(dir.isDirectory());
  EXPECT_FALSE(dir.isFile());

  const Gk_FileElement missing(Native("missing").c_str());
  EXPECT_FALSE(missing.exists());
  EXPECT_FALSE(missing.isFile());
  EXPECT_FALSE(missing.canRead());
  EXPECT_EQ(missing.length(), 0);
  EXPECT_EQ(missing.lastModified(), 0);
}

TEST_F(Gk_FileElementTest, EraseAndRename) {
  Touch("a.txt", "a");
  Touch("b.txt", "b");
  const Gk_FileElement a(Native("a.txt").c_str());
  // An existing target is never replaced.
  EXPECT_FALSE(a.renameTo(Gk_FileElement(Native("b.txt").c_str())));
  EXPECT_TRUE(a.renameTo(Gk_FileElement(Native("c.txt").c_str())));
  EXPECT_FALSE(a.exists());
  const Gk_FileElement c(Native("c.txt").c_str());
  EXPECT_TRUE(c.erase());
  EXPECT_FALSE(c.erase());
}

TEST_F(Gk_FileElementTest, DirectoriesAreCreatedWithTheirParents) {
  const Gk_DirElement deep(Native("x/y/z").c_str());
  EXPECT_TRUE(deep.mkdir());
  EXPECT_TRUE(deep.isDirectory());
  EXPECT_FALSE(deep.mkdir());

  const Gk_FileElement file(Native("p/q/r/file.txt").c_str());
  EXPECT_TRUE(file.ensureParent());
  EXPECT_TRUE(Gk_FileElement(Native("p/q/r").c_str()).isDirectory());
  EXPECT_FALSE(file.ensureParent());

  // The parent cannot be made below a file.
  Touch("plain");
  EXPECT_FALSE(Gk_FileElement(Native("plain/sub/file").c_str()).ensureParent());

  EXPECT_TRUE(deep.rmdir());
  EXPECT_FALSE(deep.rmdir());
  EXPECT_FALSE(Gk_DirElement(Native("x").c_str()).rmdir());

  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(str(Gk_FileElement::getCurrentDir()), cwd);
}

TEST_F(Gk_FileElementTest, ChildrenLeafFilesAndFullPath) {
  Touch("a.stp");
  Touch("b.txt");
  Touch("sub/c.stp");
  Touch("sub/deeper/d.STP");
  // A link back up must not make the walk go round.
  std::filesystem::create_directory_symlink(root_, Native("sub/loop"));

  const Gk_DirElement dir(root_.c_str());
  EXPECT_EQ(paths(dir.children()), (std::vector<std::string>{Native("."), Native(".."), Native("a.stp"),
                                                             Native("b.txt"), Native("sub")}));
  EXPECT_EQ(str(dir.fullPath()), root_);
  EXPECT_EQ(paths(dir.fetchLeafFiles(Gk_ROString("*.stp"))),
            (std::vector<std::string>{Native("a.stp"), Native("sub/c.stp"), Native("sub/deeper/d.STP")}));

  const Gk_DirElement missing(Native("missing").c_str());
  EXPECT_EQ(missing.children().size(), 0);
  EXPECT_EQ(missing.fetchLeafFiles(Gk_ROString("*")).size(), 0);
  EXPECT_EQ(str(missing.fullPath()), "");
}
