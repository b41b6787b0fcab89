#ifndef VEXOBASE_TESTS_DIAGNOSTICS_LOGGERTESTSUPPORT_H
#define VEXOBASE_TESTS_DIAGNOSTICS_LOGGERTESTSUPPORT_H

// What the logger tests share: a scratch directory to work in, environment
// variables set for one test, and the capture of a file descriptor.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Sets a variable (or removes it, for null) and puts back what was there.
class ScopedVariable {
public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_)
      old_ = old;
    value != nullptr ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedVariable() { had_ ? setenv(name_.c_str(), old_.c_str(), 1) : unsetenv(name_.c_str()); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

// A fresh directory, made the current one for the test and removed after.
class ScratchDirectory {
public:
  ScratchDirectory() {
    std::string pattern = testing::TempDir();
    if (pattern.empty() || pattern.back() != '/')
      pattern += '/';
    pattern += "vexo_loggers_XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr)
      path_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& Path() const { return path_; }

private:
  std::string path_;
  std::filesystem::path previous_;
};

inline std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sends what is written to a descriptor (1 or 2) into a temporary file
// until Take, which puts the descriptor back and answers what was written.
class DescriptorCapture {
public:
  explicit DescriptorCapture(int fd) : fd_(fd) {
    std::fflush(nullptr);
    saved_ = dup(fd_);
    file_ = std::tmpfile();
    dup2(fileno(file_), fd_);
  }
  ~DescriptorCapture() { Take(); }
  DescriptorCapture(const DescriptorCapture&) = delete;
  DescriptorCapture& operator=(const DescriptorCapture&) = delete;

  std::string Take() {
    if (file_ == nullptr)
      return text_;
    std::fflush(nullptr);
    dup2(saved_, fd_);
    close(saved_);
    std::rewind(file_);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
      text_.append(buffer, n);
    std::fclose(file_);
    file_ = nullptr;
    return text_;
  }

private:
  int fd_;
  int saved_ = -1;
  std::FILE* file_ = nullptr;
  std::string text_;
};

#endif
