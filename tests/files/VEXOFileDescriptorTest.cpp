/*
 * Tests a reference-counted wrapper around a platform file descriptor. Built from a path, it opens
 * the file and owns the descriptor; built from an existing descriptor or stdio stream, it only
 * borrows it. The tests follow bytes and positions through the wrapper, then let its handle go and
 * look at the raw descriptor or the file to see what was closed or written. Failing to open raises
 * an exception after an error event has been sent.
 */
#include <vexobase/files/VEXOFileDescriptor.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <support/EventRecorder.h>
#include <vexobase/core/Gk_Exception.h>

#include "ScratchDirectory.h"

namespace {

class VEXOFileDescriptorTest : public ScratchDirectory {};

// F_GETFD only queries the descriptor and fails when the number is not open. Numbers are reused,
// so the answer means something only while no other file has been opened since the close.
bool IsOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1; }

// Builds a descriptor on the path and reports the token it raised, or ""
// when it opened.
std::string OpenToken(const VEXOFilePath& path, VEXOFileDescriptor::IOMode mode) {
  try {
    // The handle holds the sole reference, so an opened file is closed again on return. In write
    // mode the file stays behind, which the permission check below relies on.
    VEXOFileDescriptorHandle descriptor(new VEXOFileDescriptor(path, mode));
    return "";
  } catch (const Gk_Exception& e) {
    return e.token();
  }
}

TEST_F(VEXOFileDescriptorTest, FilesThatCannotBeOpenedRaiseAfterAnErrorEvent) {
  ASSERT_EQ(mkdir(Native("dir").c_str(), 0700), 0);
  // 300 characters in a single name, used with IOModeReadWrite, a mode that would otherwise create
  // the file.
  const std::string longName(300, 'n');
  struct Case {
    const char* what;
    VEXOFilePath path;
    VEXOFileDescriptor::IOMode mode;
  };
  const Case cases[] = {
      {"missing file", Path("missing"), VEXOFileDescriptor::IOModeRead},
      {"missing file, default mode", Path("missing"), VEXOFileDescriptor::IOModeNone},
      {"directory", Path("dir"), VEXOFileDescriptor::IOModeRead},
      {"directory for writing", Path("dir"), VEXOFileDescriptor::IOModeWrite},
      {"missing directory", Path("nowhere/file"), VEXOFileDescriptor::IOModeWrite},
      {"empty path", VEXOFilePath(), VEXOFileDescriptor::IOModeRead},
      {"path beyond the limit", Path(longName), VEXOFileDescriptor::IOModeReadWrite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new recorder for each row, so the count of one event covers just this attempt.
    EventRecorder recorder;
    EXPECT_EQ(OpenToken(c.path, c.mode), "CANNOT_OPEN_FILE");
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].name, "VEXOErrorEvent");
    EXPECT_EQ(recorder.events[0].line, "Error : CANNOT_OPEN_FILE\n");
  }
  // Opening for writing creates a file but not the directories that lead to it.
  EXPECT_FALSE(Exists("nowhere"));
}

TEST_F(VEXOFileDescriptorTest, WritingCreatesOrTruncatesForTheOwnerOnly) {
  for (const auto mode : {VEXOFileDescriptor::IOModeWrite, VEXOFileDescriptor::IOModeReadWrite}) {
    SCOPED_TRACE(mode);
    // The old text is longer than the new, so without truncation its tail would show up after
    // "Jello".
    Write("out", "old content that is longer");
    {
      VEXOFileDescriptorHandle descriptor(new VEXOFileDescriptor(Path("out"), mode));
      EXPECT_TRUE(descriptor->IsOwner());
      EXPECT_EQ(descriptor->GetIOMode(), mode);
      EXPECT_EQ(descriptor->fileSize(), 0);
      // The last argument is a position: -1 goes on from the current one, 0 and above name a place
      // in the file. Writing "J" at 0 therefore replaces the first letter of "hello".
      EXPECT_EQ(descriptor->writeBytes("hello", 5, -1), 5);
      EXPECT_EQ(descriptor->writeBytes("J", 1, 0), 1);
      // Write only: nothing can be read back through it.
      char c;
      // This runs for IOModeReadWrite too: a path opened in that mode cannot be read from either,
      // even though GetIOMode reports the mode asked for.
      EXPECT_EQ(descriptor->readBytes(&c, 1, 0), -1);
    }
    EXPECT_EQ(Content("out"), "Jello");
  }
  // The file must not exist beforehand, because permissions are applied only on creation; an
  // existing file would keep its own.
  ASSERT_EQ(OpenToken(Path("fresh"), VEXOFileDescriptor::IOModeWrite), "");
  struct stat st;
  ASSERT_EQ(stat(Native("fresh").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(VEXOFileDescriptorTest, ReadsSeeksAndSizeKeepThePosition) {
  Write("in", "0123456789");
  VEXOFileDescriptorHandle descriptor(new VEXOFileDescriptor(Path("in"), VEXOFileDescriptor::IOModeRead));
  char buffer[16] = {};
  EXPECT_EQ(descriptor->readBytes(buffer, 3, -1), 3);
  EXPECT_EQ(std::string(buffer, 3), "012");
  // Sizes are 32-bit in this interface.
  static_assert(std::is_same_v<decltype(descriptor->fileSize()), std::int32_t>);
  EXPECT_EQ(descriptor->fileSize(), 10);
  // A move by 0 reports the position: still 3 after the read, so asking for the size did not
  // disturb it. Moving by 2 gives 5, where the next read finds "56".
  EXPECT_EQ(descriptor->offset(0), 3);
  EXPECT_EQ(descriptor->offset(2), 5);
  EXPECT_EQ(descriptor->readBytes(buffer, 2, -1), 2);
  EXPECT_EQ(std::string(buffer, 2), "56");
  EXPECT_EQ(descriptor->readBytes(buffer, 2, 1), 2);
  EXPECT_EQ(std::string(buffer, 2), "12");
  EXPECT_EQ(descriptor->seek(8), 8);
  // Only "8" and "9" remain after position 8, so a request for 16 bytes returns 2, and the next
  // one returns 0 for the end of the file.
  EXPECT_EQ(descriptor->readBytes(buffer, 16, -1), 2);
  EXPECT_EQ(descriptor->readBytes(buffer, 16, -1), 0);
  // Moving to before the start of the file is an error and returns -1.
  EXPECT_EQ(descriptor->offset(-20), -1);
  // A write on a read-only descriptor reports the platform's error.
  EXPECT_EQ(descriptor->writeBytes("x", 1, -1), -1);
  descriptor->commit();
}

TEST_F(VEXOFileDescriptorTest, WrappedDescriptorsTakeTheirModeAndStayOpen) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  Write("rw", "");
  const int both = open(Native("rw").c_str(), O_RDWR);
  ASSERT_GE(both, 0);
  struct Case {
    int descriptor;
    VEXOFileDescriptor::IOMode asked;
    VEXOFileDescriptor::IOMode expected;
  };
  // With IOModeNone the mode is taken from the descriptor itself. An explicit mode is kept even if
  // it disagrees, as in the last row, where the writing end of the pipe is labelled for reading.
  const Case cases[] = {
      {pipeEnds[0], VEXOFileDescriptor::IOModeNone, VEXOFileDescriptor::IOModeRead},
      {pipeEnds[1], VEXOFileDescriptor::IOModeNone, VEXOFileDescriptor::IOModeWrite},
      {both, VEXOFileDescriptor::IOModeNone, VEXOFileDescriptor::IOModeReadWrite},
      {pipeEnds[1], VEXOFileDescriptor::IOModeRead, VEXOFileDescriptor::IOModeRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor);
    {
      VEXOFileDescriptorHandle descriptor(new VEXOFileDescriptor(c.descriptor, c.asked));
      EXPECT_EQ(descriptor->GetIOMode(), c.expected);
      EXPECT_FALSE(descriptor->IsOwner());
    }
    EXPECT_TRUE(IsOpen(c.descriptor));
  }
  // From here on the stream owns this descriptor, so fclose closes it and it gets no close call of
  // its own.
  std::FILE* stream = fdopen(both, "r+");
  ASSERT_NE(stream, nullptr);
  {
    VEXOFileDescriptorHandle descriptor(new VEXOFileDescriptor(stream, VEXOFileDescriptor::IOModeNone));
    EXPECT_EQ(descriptor->GetDescriptor(), both);
    EXPECT_EQ(descriptor->GetIOMode(), VEXOFileDescriptor::IOModeReadWrite);
    EXPECT_EQ(descriptor->writeBytes("ab", 2, -1), 2);
  }
  // fclose would fail if the wrapper had already closed the descriptor beneath the stream.
  EXPECT_EQ(std::fclose(stream), 0);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  EXPECT_EQ(Content("rw"), "ab");
}

TEST_F(VEXOFileDescriptorTest, CopiesShareOwnershipAndCloseOnce) {
  Write("in", "abc");
  // Held by a plain pointer, so the test decides when it dies. Its number is noted first, because
  // it is needed after the object is gone.
  auto* original = new VEXOFileDescriptor(Path("in"), VEXOFileDescriptor::IOModeRead);
  const int number = original->GetDescriptor();
  VEXOFileDescriptorHandle copy(new VEXOFileDescriptor(*original));
  // The copy starts its own reference count; only the ownership of the descriptor is shared with
  // the original.
  EXPECT_EQ(copy->GetReferenceCount(), 1);
  EXPECT_TRUE(copy->IsOwner());
  delete original;
  ASSERT_TRUE(IsOpen(number));
  char c = 0;
  EXPECT_EQ(copy->readBytes(&c, 1, 2), 1);
  EXPECT_EQ(c, 'c');
  // Dropping the last owner is what finally closes the descriptor.
  copy = VEXOFileDescriptorHandle();
  EXPECT_FALSE(IsOpen(number));
}

} // namespace
