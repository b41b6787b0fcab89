#ifndef VEXOBASE_TESTS_FILES_SCRATCHDIRECTORY_H
#define VEXOBASE_TESTS_FILES_SCRATCHDIRECTORY_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

// A test that works in a directory of its own, made in SetUp and removed
// with everything in it in TearDown.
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

  // The native name of a file below the directory.
  std::string Native(const std::string& relative) const { return root_ + "/" + relative; }

  // Writes a file, making its directories.
  void Touch(const std::string& relative, const std::string& content = "x") const {
    const std::filesystem::path file(Native(relative));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

  std::string root_;
};

#endif
