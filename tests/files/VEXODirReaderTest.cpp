/*
 * Checks a directory reader from both of its sources: names read from disk and filtered by
 * extension, and names handed over through setDirInfo. The tests that need real files build them
 * in a scratch tree, while those on matching, prefix search and sorting use only names in memory.
 * Extensions have to be set before readDir, because the filter applies while reading and a reader
 * that has read once refuses a second directory. The resulting list is what counting, finding,
 * sorting and printing work on.
 */
#include <vexobase/files/VEXODirReader.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FilePathTestSupport.h"
#include "ScratchTree.h"

namespace {

VEXODynamicArray<VEXOString> names(std::initializer_list<const char*> texts) {
  VEXODynamicArray<VEXOString> out;
  for (const char* text : texts)
    out.add(utf8(text));
  return out;
}

std::vector<std::string> strings(const VEXODynamicArray<VEXOString>& array) {
  std::vector<std::string> out;
  for (int i = 0; i < array.size(); ++i)
    out.push_back(toUtf8(array[i]));
  return out;
}

// Takes its argument by value, so the caller's vector keeps its order. Directory listings come in
// no fixed order, which is why they are sorted before being compared.
std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class VEXODirReaderTest : public ScratchTree {};

} // namespace

TEST_F(VEXODirReaderTest, ListsEntriesWithValidExtensionsAndNumberedVersions) {
  // Extensions match ignoring case (a.STP), and a positive number after a valid extension counts
  // as a version (c.stp.2). Version 0 and the non-numeric endings "bak" and "x" are rejected.
  for (const char* file : {"a.STP", "b.step", "c.stp.2", "d.txt", "e.stp.bak", "f.stp.0", "g.stp.x", "noext"})
    Touch(file);
  // A directory whose name has a valid extension is listed like a file, which makes it the fourth
  // entry.
  std::filesystem::create_directory(Native("sub.stp"));

  VEXODirReader reader;
  reader.SetValidExtension(names({"stp", "STEP"}));
  EXPECT_FALSE(reader.isValid());
  EXPECT_TRUE(reader.readDir(utf8(root_)));
  EXPECT_TRUE(reader.isValid());
  EXPECT_EQ(reader.getEntries(), 4);
  EXPECT_EQ(sorted(strings(reader.getDirInfo())),
            (std::vector<std::string>{"a.STP", "b.step", "c.stp.2", "sub.stp"}));

  // A reader reads once and keeps what it has.
  EXPECT_FALSE(reader.readDir(utf8(root_ + "/sub.stp")));
  EXPECT_EQ(reader.getEntries(), 4);
}

TEST_F(VEXODirReaderTest, EveryEntryTakesPartDotsIncluded) {
  Touch("noext");
  Touch("x.stp");
  VEXODirReader reader;
  // The names without an extension have the empty one.
  reader.SetValidExtension(names({""}));
  // The canonical "\" form names the same directory.
  EXPECT_TRUE(reader.readDir(PathOf(root_).GetPath()));
  EXPECT_EQ(sorted(strings(reader.getDirInfo())), (std::vector<std::string>{".", "..", "noext"}));
}

TEST_F(VEXODirReaderTest, MissingOrEmptyDirectoryNames) {
  VEXODirReader missing;
  missing.SetValidExtension(names({"stp"}));
  // A missing directory counts as read, with no entries, and leaves the reader valid. An empty
  // name returns false and leaves it invalid.
  EXPECT_TRUE(missing.readDir(utf8(root_ + "/nowhere")));
  EXPECT_TRUE(missing.isValid());
  EXPECT_EQ(missing.getEntries(), 0);

  VEXODirReader empty;
  EXPECT_FALSE(empty.readDir(VEXOString()));
  EXPECT_FALSE(empty.isValid());

  // No valid extension: nothing is listed.
  Touch("a.stp");
  VEXODirReader none;
  EXPECT_TRUE(none.readDir(utf8(root_)));
  EXPECT_EQ(none.getEntries(), 0);

  // A pattern beyond its 256-unit buffer lists nothing.
  VEXODirReader deep;
  deep.SetValidExtension(names({""}));
  EXPECT_TRUE(deep.readDir(utf8(root_ + "/" + std::string(300, 'd'))));
  EXPECT_EQ(deep.getEntries(), 0);
}

TEST(VEXODirReader, HasValidExtension) {
  VEXODirReader reader;
  reader.SetValidExtension(names({"prt", "asm"}));
  // For "model.prt.12" the number is set aside and "prt" decides; for "model.txt.3" that leaves
  // "txt", which is not valid. A bare "prt" has no dot and so no extension, and in "dir.prt\file"
  // the extension belongs to the directory, not to the last component.
  const std::pair<const char*, bool> cases[] = {
      {"model.prt", true},    {"model.PRT", true},    {"model.prt.12", true},   {"model.asm.1", true},
      {"model.prt.0", false}, {"model.prt.x", false}, {"model.prt.-0", false},  {"model.txt", false},
      {"model.txt.3", false}, {"prt", false},         {"model.prt.bak", false}, {"dir.prt\\file", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(reader.hasValidExtension(utf8(c.first)), c.second) << c.first;
}

TEST(VEXODirReader, FindFileByPrefixIgnoringCase) {
  VEXODirReader reader;
  // Names set directly bypass the extension filter: no valid extension was given, yet all three
  // stay and the reader becomes valid.
  reader.setDirInfo(names({"AB1.stp", "xab.stp", "abc.stp"}));
  EXPECT_TRUE(reader.isValid());
  EXPECT_EQ(reader.getEntries(), 3);
  EXPECT_EQ(strings(reader.findFile(utf8("ab"))), (std::vector<std::string>{"AB1.stp", "abc.stp"}));

  int count = -1;
  EXPECT_EQ(strings(reader.findFile(utf8("ab"), count)).size(), 2u);
  EXPECT_EQ(count, 2);
  // With a count argument, a search that finds nothing returns the searched text itself as the
  // single element. The count of 0 tells a miss from a hit, not the array size; the form without a
  // count returns an empty array.
  EXPECT_EQ(strings(reader.findFile(utf8("zz"), count)), (std::vector<std::string>{"zz"}));
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(strings(reader.findFile(utf8("zz"))).empty());
}

TEST(VEXODirReader, SortEntries) {
  VEXODirReader reader;
  reader.setDirInfo(names({"xa", "Q", "Xa", "B1"}));
  // A copy keeps its own entries.
  VEXODirReader copy(reader);
  reader.sortEntries();
  // Names equal but for case compare equal and keep their order.
  EXPECT_EQ(strings(reader.getDirInfo()), (std::vector<std::string>{"B1", "Q", "xa", "Xa"}));
  EXPECT_EQ(strings(copy.getDirInfo()), (std::vector<std::string>{"xa", "Q", "Xa", "B1"}));

  // Mixed case makes the comparison inconsistent; the sort still returns
  // every entry once.
  std::mt19937 random(7);
  VEXODynamicArray<VEXOString> many;
  std::vector<std::string> expected;
  // Three letters out of six give 216 different names, so 300 entries must contain duplicates, and
  // those have to survive the sort as well.
  for (int i = 0; i < 300; ++i) {
    std::string name;
    for (int k = 0; k < 3; ++k)
      name.push_back("aAbBcC"[random() % 6]);
    many.add(utf8(name));
    expected.push_back(name);
  }
  copy.setDirInfo(many);
  copy.sortEntries();
  EXPECT_EQ(sorted(strings(copy.getDirInfo())), sorted(expected));
}

TEST_F(VEXODirReaderTest, PrintEntries) {
  VEXODirReader reader;
  reader.setDirInfo(names({"a.stp", "caf\xC3\xA9.stp"}));
  const std::string file = Native("list.txt");
  reader.printEntries(file.c_str());
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The first line is 17 characters long, including the blank before its line feed, so the second
  // starts at index 17 and the first 20 characters end in "ent".
  EXPECT_EQ(text.str().substr(0, 20), "entry 0 = a.stp \nent");
  EXPECT_EQ(text.str().find("entry 1 = caf"), 17u);
  EXPECT_EQ(text.str().back(), '\n');

  reader.printEntries(Native("missing/list.txt").c_str());
  EXPECT_FALSE(std::filesystem::exists(Native("missing")));
}
