#ifndef VEXOBASE_TESTS_FILES_SCRATCHTREE_H
#define VEXOBASE_TESTS_FILES_SCRATCHTREE_H

#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchDirectory.h"

// A scratch directory in which tests build trees of files.
class ScratchTree : public ScratchDirectory {
protected:
  // Writes a file below the directory, making the directories on its way.
  void Touch(const std::string& relative, const std::string& content = "x") const {
    const std::filesystem::path file(Native(relative));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
};

#endif
