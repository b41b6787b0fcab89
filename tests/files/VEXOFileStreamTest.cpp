/*
 * Checks reading and writing bytes through file streams built over paths, C streams, descriptor
 * objects and the console. Input streams duplicated from one another share a descriptor but each
 * keeps its own position, while copies of an output stream write into one file, one after the
 * other. The tests therefore interleave calls on several streams and follow the offsets by hand.
 * Files are made and read back through the scratch directory fixture, and console tests put a pipe
 * in place of the standard descriptors.
 */
#include <vexobase/files/VEXOFileInputStream.h>
#include <vexobase/files/VEXOFileOutputStream.h>

#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <support/EventRecorder.h>
#include <vexobase/core/Gk_Exception.h>
#include <vexobase/text/Gk_String.h>

#include "ScratchDirectory.h"

namespace {

class VEXOFileStreamTest : public ScratchDirectory {};

// Reads once and returns just the bytes received, so the text is shorter than n near the end of
// the data. A negative answer from read gives an empty text.
std::string ReadN(VEXOInputStream& stream, int n) {
  std::string text(static_cast<std::size_t>(n), '\0');
  const int got = stream.read(text.data(), n);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

// Moves descriptor `target` onto a new pipe for the life of the object.
class RedirectedDescriptor {
public:
  // dup must run before dup2, which replaces the target; the saved copy is the only way back.
  // Descriptor 0 receives the end to read from, any other target the end to write to.
  explicit RedirectedDescriptor(int target) : target_(target), saved_(dup(target)) {
    if (pipe(ends_) != 0)
      ADD_FAILURE() << "no pipe";
    dup2(target == 0 ? ends_[0] : ends_[1], target);
  }
  ~RedirectedDescriptor() {
    // Putting the saved descriptor back also closes the target's hold on the pipe. The saved copy
    // is closed only after that.
    dup2(saved_, target_);
    close(saved_);
    close(ends_[0]);
    close(ends_[1]);
  }
  int ReadEnd() const { return ends_[0]; }
  int WriteEnd() const { return ends_[1]; }

private:
  int target_;
  int saved_;
  int ends_[2];
};

TEST_F(VEXOFileStreamTest, ReadsToTheEndThenGivesNothing) {
  Write("in", "0123456789");
  VEXOFileInputStream stream(Path("in"));
  EXPECT_EQ(stream.available(), 10);
  EXPECT_EQ(stream.readChar(), '0');
  EXPECT_EQ(ReadN(stream, 4), "1234");
  EXPECT_EQ(stream.getCurrentOffset(), 5);
  EXPECT_EQ(stream.available(), 5);
  EXPECT_EQ(ReadN(stream, 100), "56789");
  EXPECT_EQ(stream.available(), 0);
  char c;
  // At the end read answers 0 but readChar answers -1, since 0 would be a possible byte value.
  EXPECT_EQ(stream.read(&c, 1), 0);
  EXPECT_EQ(stream.readChar(), -1);
  EXPECT_EQ(stream.read(&c, 0), 0);
}

TEST_F(VEXOFileStreamTest, SkipAddAndSetOffsetMoveThePosition) {
  Write("in", std::string(200, 'a') + "XYZ");
  VEXOFileInputStream stream(Path("in"));
  stream.setOffset(100);
  // skip answers the new position, not a count.
  EXPECT_EQ(stream.skip(5), 105);
  EXPECT_EQ(stream.skip(95), 200);
  EXPECT_EQ(stream.readChar(), 'X');
  // add steps back over what was read: 201 becomes 200 and "X" is read again. Then the three bytes
  // of the next add lead from 201 to 198.
  EXPECT_TRUE(stream.add('X'));
  EXPECT_EQ(stream.readChar(), 'X');
  EXPECT_TRUE(stream.add(Gk_String("XY")));
  // The C text "XY" counts its terminator: three bytes back.
  EXPECT_EQ(stream.getCurrentOffset(), 198);

  // The same on a stream with its own position.
  std::unique_ptr<VEXOInputStream> copy(stream.duplicate());
  EXPECT_EQ(copy->getCurrentOffset(), 198);
  // 198 + 5 is 203, the end of the data. Adding one character steps back to 202, where "Z" stands.
  EXPECT_EQ(copy->skip(5), 203);
  EXPECT_TRUE(copy->add('Z'));
  EXPECT_EQ(copy->readChar(), 'Z');
  copy->setOffset(200);
  EXPECT_EQ(ReadN(*copy, 3), "XYZ");
  EXPECT_EQ(copy->available(), 0);
}

TEST_F(VEXOFileStreamTest, DuplicatesKeepTheirOwnPositions) {
  Write("in", "abcdefghijklmnopqrstuvwxyz");
  VEXOFileInputStream first(Path("in"));
  EXPECT_EQ(ReadN(first, 3), "abc");
  std::unique_ptr<VEXOInputStream> second(first.duplicate());
  EXPECT_EQ(ReadN(*second, 10), "defghijklm");
  // The second stream has read on to 13, yet the first must still be at 3 and continue with "de".
  EXPECT_EQ(first.getCurrentOffset(), 3);
  EXPECT_EQ(ReadN(first, 2), "de");
  // Duplicating again keeps the first stream where it is, wherever the
  // shared descriptor was left.
  std::unique_ptr<VEXOInputStream> third(first.duplicate());
  EXPECT_EQ(first.getCurrentOffset(), 5);
  EXPECT_EQ(ReadN(*third, 2), "fg");
  EXPECT_EQ(ReadN(*second, 2), "no");
  EXPECT_EQ(ReadN(first, 1), "f");
  // A duplicate outlives the stream it came from: the descriptor is shared.
  std::unique_ptr<VEXOInputStream> fourth(third->duplicate());
  third.reset();
  EXPECT_EQ(ReadN(*fourth, 2), "hi");

  VEXOFileInputStream assigned(Path("in"));
  // Assignment takes over the descriptor and the position: the second stream stood at 15, so the
  // next letter is "p" even after that stream is gone.
  assigned = *static_cast<VEXOFileInputStream*>(second.get());
  second.reset();
  EXPECT_EQ(ReadN(assigned, 1), "p");
}

TEST_F(VEXOFileStreamTest, MissingFileBuildsNoStream) {
  EventRecorder recorder;
  try {
    VEXOFileInputStream stream(Path("missing"));
    FAIL() << "built a stream over a missing file";
  } catch (const Gk_Exception& e) {
    EXPECT_STREQ(e.token(), "CANNOT_OPEN_FILE");
  }
  EXPECT_THROW(VEXOFileOutputStream(Path("no/such/dir")), Gk_Exception);
  // One event for each of the two failed constructions. The recorder is created before the first
  // of them so that it sees both.
  EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(VEXOFileStreamTest, CallersStreamIsReadWhereItStands) {
  Write("in", "hello world");
  std::FILE* file = std::fopen(Native("in").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fseek(file, 6, SEEK_SET), 0);
  {
    VEXOFileInputStream stream(file);
    // The C stream stands at 6 of 11 bytes, so 5 are left; bytes before that point do not count.
    EXPECT_EQ(stream.available(), 5);
    EXPECT_EQ(ReadN(stream, 5), "world");
  }
  // The caller's stream is still open.
  EXPECT_EQ(std::fseek(file, 0, SEEK_SET), 0);
  EXPECT_EQ(std::fgetc(file), 'h');
  std::fclose(file);
}

TEST_F(VEXOFileStreamTest, OutputTruncatesAndCopiesShareTheFile) {
  Write("out", "something long that goes away");
  {
    VEXOFileOutputStream stream(Path("out"));
    stream.write("ab", 2);
    VEXOFileOutputStream copy(stream);
    copy.writeChar('c');
    VEXOFileOutputStream assigned(Path("other"));
    // From here on this stream writes to "out". "other" was created when it was opened and stays
    // empty.
    assigned = copy;
    assigned.write("de", 2);
    stream.flush();
    stream.close();
    // The write after close still reaches the file, as the final "abcdef" shows.
    stream.write("f", 1);
    stream.write("ignored", 0);
  }
  EXPECT_EQ(Content("out"), "abcdef");
  EXPECT_EQ(Content("other"), "");

  std::FILE* file = std::fopen(Native("c-stream").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  VEXOFileOutputStream overStream(file);
  overStream.write("xy", 2);
  auto* descriptor = new VEXOFileDescriptor(file, VEXOFileDescriptor::IOModeWrite);
  VEXOFileOutputStream overDescriptor(descriptor);
  // The stream holds the only reference to the descriptor object, so the test does not delete it.
  EXPECT_EQ(descriptor->GetReferenceCount(), 1);
  overDescriptor.write("z", 1);
  // The content is read back before fclose, so written bytes must reach the file without waiting
  // for the C stream to close.
  EXPECT_EQ(Content("c-stream"), "xyz");
  std::fclose(file);
}

TEST_F(VEXOFileStreamTest, ConsoleStreamsAreStandardInputAndOutput) {
  {
    // The inner block limits the redirection. Its destructor restores standard output even when an
    // ASSERT leaves the test early.
    RedirectedDescriptor output(1);
    VEXOFileOutputStream::console.write("to the console", 14);
    VEXOFileOutputStream::console.flush();
    // Zero filling ends the text, since read adds no terminator after the 14 bytes.
    char text[32] = {};
    ASSERT_EQ(read(output.ReadEnd(), text, sizeof text), 14);
    EXPECT_STREQ(text, "to the console");
  }
  {
    RedirectedDescriptor input(0);
    ASSERT_EQ(write(input.WriteEnd(), "typed", 5), 5);
    EXPECT_EQ(ReadN(VEXOFileInputStream::console, 5), "typed");
  }
}

} // namespace
