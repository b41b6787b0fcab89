#ifndef VEXOBASE_TESTS_FILES_SCRATCHDIRECTORY_H
#define VEXOBASE_TESTS_FILES_SCRATCHDIRECTORY_H

// A fresh directory for each test, removed with everything in it when the
// test ends, and small helpers to make and read files in it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/text/VEXOString.h>

class ScratchDirectory : public testing::Test {
protected:
  void SetUp() override {
    std::string pattern = testing::TempDir();
    if (pattern.empty() || pattern.back() != '/')
      pattern += '/';
    pattern += "vexo_scratch_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }

  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::string Native(const std::string& name) const { return root_ + "/" + name; }
  VEXOFilePath Path(const std::string& name) const {
    return VEXOFilePath(VEXOString(Native(name).c_str(), "UTF-8"));
  }

  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(Native(name), std::ios::binary) << content;
  }
  std::string Content(const std::string& name) const {
    std::ifstream in(Native(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Native(name)); }

  std::string root_;
};

#endif
