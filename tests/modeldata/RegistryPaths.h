#ifndef VEXOBASE_TESTS_MODELDATA_REGISTRYPATHS_H
#define VEXOBASE_TESTS_MODELDATA_REGISTRYPATHS_H

// The observable tree lives as long as the process, so a test that runs
// again (--gtest_repeat) would find the folders of its first run. P gives
// each run folders of its own: it renames the first component of a path
// when that is one of the tests' top folders, "doc/a" becoming "doc#1/a"
// in the first run and "doc#2/a" in the second. Leading blanks and "/"
// stay; any other text is returned as it is.

#include <cstring>
#include <deque>
#include <string>

#include <gtest/gtest.h>

#include <vexobase/modeldata/Gk_ObservableDoc.h>
#include <vexobase/text/Gk_ROString.h>

inline int& registryRun() {
  static int run = 0;
  return run;
}

class RegistryRunCounter : public ::testing::EmptyTestEventListener {
public:
  void OnTestIterationStart(const ::testing::UnitTest&, int iteration) override { registryRun() = iteration + 1; }
};

inline const bool registryRunCounted = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new RegistryRunCounter);
  return true;
}();

inline const char* P(const char* path) {
  static const char* const tops[] = {"walk",   "make", "opts",   "names",  "abort", "doc", "attach",
                                     "notify", "dbg",  "stream", "timing", "race",  "jobs"};
  static std::deque<std::string> kept;
  const std::size_t start = std::strspn(path, " /");
  const std::size_t length = std::strcspn(path + start, "/( ");
  for (const char* top : tops) {
    if (std::strlen(top) == length && std::strncmp(path + start, top, length) == 0) {
      std::string renamed(path);
      renamed.insert(start + length, "#" + std::to_string(registryRun()));
      kept.push_back(renamed);
      return kept.back().c_str();
    }
  }
  return path;
}

// Detaches every observer of the path when the test leaves, so that no
// observer outlives the test while attached.
class DetachOnExit {
public:
  explicit DetachOnExit(const char* path) : path_(path) {}
  ~DetachOnExit() { Gk_ObservableDoc::removeAllObserver(path_.c_str()); }
  DetachOnExit(const DetachOnExit&) = delete;
  DetachOnExit& operator=(const DetachOnExit&) = delete;

private:
  std::string path_;
};

#endif
