/*
 * Checks a wrapper that opens a log file, or takes one from its caller, and logs fired events into
 * it while it lives. The fixture gives each test a current directory of its own and unsets
 * VEXOLogLevel, so relative names land in the scratch directory and the default threshold holds.
 */
#include <vexobase/diagnostics/VEXOLogFileWrapper.h>

#include <cstdio>
#include <memory>
#include <string>

#include <fcntl.h>

#include <gtest/gtest.h>

#include <vexobase/diagnostics/VEXOMessageEvent.h>
#include <vexobase/diagnostics/VEXOVerboseEvent.h>
#include <vexobase/files/VEXOFilePath.h>

#include "LoggerTestSupport.h"

namespace {

// A wrapper whose file the tests can see.
class ProbeWrapper : public VEXOLogFileWrapper {
public:
  using VEXOLogFileWrapper::VEXOLogFileWrapper;
  std::FILE* File() const { return file; }
  bool Borrowed() const { return borrowed; }
};

// F_GETFD fails on a closed descriptor. Ask before anything else is opened, since a freed number
// may be handed out again.
bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

class VEXOLogFileWrapperTest : public testing::Test {
protected:
  ScratchDirectory scratch_;
  ScopedVariable level_{"VEXOLogLevel", nullptr};
};

TEST_F(VEXOLogFileWrapperTest, TraloFilesAreMadeInTheCurrentDirectory) {
  for (bool read : {true, false}) {
    SCOPED_TRACE(read);
    const std::string name = read ? "tralo_read.log" : "tralo_write.log";
    // The temporary stream closes at the end of the statement. Its text is missing from the result
    // below, which shows that the wrapper empties an existing file.
    std::ofstream(name) << "old content\n";
    int fd = -1;
    {
      ProbeWrapper wrapper(read);
      ASSERT_NE(wrapper.File(), nullptr);
      EXPECT_FALSE(wrapper.Borrowed());
      fd = fileno(wrapper.File());
      VEXOMessageEvent::Fire("written %d", 1);
      VEXOVerboseEvent::Fire("below the threshold");
      // Read while the wrapper still holds the file, so the line must have left its buffer
      // already.
      EXPECT_EQ(ReadFile(name), "Message : written 1\n");
    }
    EXPECT_FALSE(IsOpen(fd));
    VEXOMessageEvent::Fire("after");
    EXPECT_EQ(ReadFile(name), "Message : written 1\n");
  }
}

TEST_F(VEXOLogFileWrapperTest, ThresholdComesFromVEXOLogLevel) {
  ScopedVariable level("VEXOLogLevel", "verbose");
  {
    VEXOLogFileWrapper wrapper(true);
    VEXOVerboseEvent::Fire("verbose");
  }
  EXPECT_EQ(ReadFile("tralo_read.log"), "verbose\n");
}

TEST_F(VEXOLogFileWrapperTest, CallersFileStaysOpen) {
  std::FILE* file = std::fopen("mine.log", "w");
  ASSERT_NE(file, nullptr);
  {
    ProbeWrapper wrapper(file);
    EXPECT_TRUE(wrapper.Borrowed());
    VEXOMessageEvent::Fire("logged");
  }
  EXPECT_TRUE(IsOpen(fileno(file)));
  std::fclose(file);
  EXPECT_EQ(ReadFile("mine.log"), "Message : logged\n");

  // A null file does not count as borrowed, and the wrapper stays without one.
  ProbeWrapper none(static_cast<std::FILE*>(nullptr));
  EXPECT_EQ(none.File(), nullptr);
  EXPECT_FALSE(none.Borrowed());
}

TEST_F(VEXOLogFileWrapperTest, PathsAreCreatedWhenValid) {
  {
    ProbeWrapper wrapper(VEXOFilePath("sub.log"));
    VEXOMessageEvent::Fire("by path");
  }
  EXPECT_EQ(ReadFile("sub.log"), "Message : by path\n");

  for (const char* unusable : {"", "missing/dir/x.log"}) {
    SCOPED_TRACE(unusable);
    // The braces matter: with round brackets this would declare a function taking a parameter
    // named unusable.
    ProbeWrapper wrapper{VEXOFilePath(unusable)};
    EXPECT_EQ(wrapper.File(), nullptr);
    VEXOMessageEvent::Fire("nowhere");
  }
}

TEST_F(VEXOLogFileWrapperTest, CopiesCloseTheFileOnceWithTheLastOfThem) {
  int fd = -1;
  // This wrapper starts with its own file and a registered logger, so "one" goes to both files.
  auto copy = std::make_unique<ProbeWrapper>(false);
  {
    ProbeWrapper original(true);
    fd = fileno(original.File());
    VEXOMessageEvent::Fire("one");
    ProbeWrapper constructed(original);
    *copy = original;
    EXPECT_EQ(copy->File(), original.File());
    // Only the original's logger is registered.
    VEXOMessageEvent::Fire("two");
  }
  // Two of the three holders are gone, and the remaining copy keeps the file open.
  EXPECT_TRUE(IsOpen(fd));
  EXPECT_EQ(ReadFile("tralo_read.log"), "Message : one\nMessage : two\n");
  // The file the copy had before is closed by the assignment; its logger
  // is gone with it.
  EXPECT_EQ(ReadFile("tralo_write.log"), "Message : one\n");
  copy.reset();
  EXPECT_FALSE(IsOpen(fd));
}

} // namespace
