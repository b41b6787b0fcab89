#ifndef VEXOBASE_TESTS_OPTIONS_OPTIONSTESTSUPPORT_H
#define VEXOBASE_TESTS_OPTIONS_OPTIONSTESTSUPPORT_H

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include <vexobase/text/VEXOString.h>

#include <support/StringText.h>

// A C stream over the given bytes, read from its start; closed at the end
// of the scope.
class StreamOf {
public:
  explicit StreamOf(const std::string& bytes) : file_(std::tmpfile()) {
    if (file_ == nullptr)
      std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::rewind(file_);
  }
  ~StreamOf() { std::fclose(file_); }
  StreamOf(const StreamOf&) = delete;
  StreamOf& operator=(const StreamOf&) = delete;

  operator std::FILE*() const { return file_; }

private:
  std::FILE* file_;
};

// A file holding the given bytes under a fresh name, removed at the end of
// the scope.
class ScratchFile {
public:
  explicit ScratchFile(const std::string& bytes) {
    char name[] = "/tmp/vexo_options_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      std::abort();
    close(fd);
    name_ = name;
  }
  ~ScratchFile() { unlink(name_.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& Name() const { return name_; }

private:
  std::string name_;
};

#endif
