/*
 * Fixes the behaviour of the handlers that serve bytes from memory or a file through a movable
 * window, and of the one that collects bytes for an output file. Reading a position outside the
 * window refills it from there; writing fills a buffer that goes to the file when it overflows or
 * is flushed. Observe runs a step and returns what it reported, with events and printed text kept
 * apart, because the handlers use different channels for similar failures. Each test works on one
 * handler step by step, so the order of its calls matters.
 */
#include <vexobase/exchange/VEXOBufferFileHandler.h>
#include <vexobase/exchange/VEXOBufferManager.h>
#include <vexobase/exchange/VEXOBufferMemoryHandler.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <files/ScratchDirectory.h>

#include "ExchangeTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

class VEXOBufferHandlerTest : public ScratchDirectory {
protected:
  // Asking for the file pointer makes the file object open its stream, which an input handler
  // needs to find already open. The pointer itself is not used here, and the file must have been
  // written beforehand.
  VEXOFileHandle OpenFile(const std::string& name) {
    VEXOFileHandle file(new VEXOFile(Path(name)));
    std::FILE* stream = nullptr;
    EXPECT_EQ(file->GetFilePointer(stream, VEXOFile::FilePointerBinary), VEXO_RESULT_SUCCESS);
    return file;
  }
};

// A text whose byte at position i is i % 251, so a misplaced window shows.
std::string Pattern(std::size_t size) {
  // 251 fits in a byte and does not divide the window sizes. A read that is off by one window of
  // 1024 is therefore visible: position 1024 holds 20, position 0 holds 0.
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i)
    text[i] = static_cast<char>(i % 251);
  return text;
}

// Compares as unsigned char, the type the handlers deliver, since plain char may be signed and
// turn values above 127 negative.
unsigned char At(std::size_t position) { return static_cast<unsigned char>(position % 251); }

TEST(VEXOBufferResultTest, CodesHaveNoTextOfTheirOwn) {
  const long codes[] = {VEXO_RESULT_BUFFER_NOT_ALLOCATED, VEXO_RESULT_POSITION_OUT_OF_RANGE,
                        VEXO_RESULT_BUFFER_SIZE_UNDEFINED, VEXO_RESULT_END_OF_DATA, VEXO_RESULT_READ_FAILED};
  // The five codes are consecutive, so the order of the list above is part of the check.
  long expected = 0x01000051;
  for (long code : codes) {
    EXPECT_EQ(code, expected++);
    EXPECT_TRUE(VEXOResult(code).IsDeterminedFailure());
    EXPECT_STREQ(VEXOResult(code).GetMessage(), "Unknown Result");
  }
}

TEST(VEXOBufferMemoryHandlerTest, WindowOf1024MovesToThePositionAsked) {
  std::string data = Pattern(1500);
  VEXOBufferMemoryHandlerHandle handler(new VEXOBufferMemoryHandler(Bytes(data), Length(data)));
  EXPECT_EQ(handler->IsBufferValid(), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(handler->GetDataSize(), 1500);
  EXPECT_EQ(handler->GetBufferSize(), 1024u);
  EXPECT_EQ(handler->GetWindowEnd(), 1024u);
  // This asks about the current window only: 1024 is inside the data but not yet loaded.
  EXPECT_TRUE(handler->IsPointerPositionValid(1023));
  EXPECT_FALSE(handler->IsPointerPositionValid(1024));

  unsigned char byte = 0;
  // An ASSERT that fails in here leaves just the lambda, not the test.
  const Reported reported = Observe([&] { ASSERT_TRUE(handler->GetByte(1499, byte)); });
  EXPECT_EQ(byte, At(1499));
  // The new window starts at the position asked for, not at a multiple of 1024, and is cut at the
  // end of the data: 1499 to 1500.
  EXPECT_EQ(handler->GetWindowStart(), 1499u);
  EXPECT_EQ(handler->GetWindowEnd(), 1500u);
  EXPECT_EQ(handler->GetFillCount(), 1);
  EXPECT_TRUE(reported.events.empty());
  EXPECT_EQ(reported.printed, "");

  ASSERT_TRUE(handler->GetByte(3, byte));
  EXPECT_EQ(byte, At(3));
  EXPECT_EQ(handler->GetWindowStart(), 3u);
  // Moving back works the same way, now with a full window: 3 + 1024 = 1027.
  EXPECT_EQ(handler->GetWindowEnd(), 1027u);
  // The caller's memory may go: the handler has its own copy.
  data.assign(data.size(), 'X');
  // 1200 lies outside the window from 3 to 1027, so this read forces a refill and cannot be
  // answered from bytes loaded before the caller's memory changed.
  ASSERT_TRUE(handler->GetByte(1200, byte));
  EXPECT_EQ(byte, At(1200));
}

TEST(VEXOBufferMemoryHandlerTest, MissingOrEmptyBlocksAreReportedOnTheirChannels) {
  VEXOBufferMemoryHandler* handler = nullptr;
  // The handler is created inside the lambda so that reports from its constructor are caught, and
  // is put in a handle afterwards.
  Reported reported = Observe([&] { handler = new VEXOBufferMemoryHandler(nullptr, 10); });
  VEXOBufferMemoryHandlerHandle none(handler);
  EXPECT_EQ(reported.Lines(), Lines{"Error : MemoryBuffer pointer is NULL!!!\n"});
  EXPECT_EQ(reported.printed, "");
  EXPECT_EQ(none->AdvancePointerPosition(0), VEXO_RESULT_NO_VALUE);
  EXPECT_EQ(none->FillBuffer(), VEXO_RESULT_NO_VALUE);
  reported = Observe([&] { EXPECT_EQ(none->IsBufferValid(), VEXO_RESULT_BUFFER_NOT_ALLOCATED); });
  EXPECT_EQ(reported.Lines(), Lines{"Error : Buffer is NULL. Looks like allocation of buffer failed!!!\n"});

  const unsigned char nothing = 0;
  reported = Observe([&] { handler = new VEXOBufferMemoryHandler(&nothing, 0); });
  VEXOBufferMemoryHandlerHandle empty(handler);
  // A block of size 0 is reported as printed text, while a null block raises an event. Neither
  // leaves a usable buffer.
  EXPECT_EQ(reported.printed, "VEXOBufferMemoryHandler::AllocateBuffer: Buffer size undefined!!!!");
  EXPECT_TRUE(reported.events.empty());
  reported = Observe([&] { EXPECT_EQ(empty->AllocateBuffer(), VEXO_RESULT_BUFFER_SIZE_UNDEFINED); });
  EXPECT_EQ(reported.printed, "VEXOBufferMemoryHandler::AllocateBuffer: Buffer size undefined!!!!");
  EXPECT_EQ(empty->IsBufferValid(), VEXO_RESULT_BUFFER_NOT_ALLOCATED);
  unsigned char byte = 7;
  reported = Observe([&] { EXPECT_FALSE(empty->GetByte(0, byte)); });
  EXPECT_EQ(reported.Lines(),
            Lines{"Error : VEXOBufferMemoryHandler::GetChar: Unable to get next info from buffer!!!\n"});
  // A failed read does not touch the caller's byte.
  EXPECT_EQ(byte, 7);
}

TEST(VEXOBufferMemoryHandlerTest, ReadsAtOrPastTheEndFailWithTheEvent) {
  const std::string data = "abc";
  VEXOBufferMemoryHandlerHandle handler(new VEXOBufferMemoryHandler(Bytes(data), Length(data)));
  EXPECT_EQ(handler->AdvancePointerPosition(3), VEXO_RESULT_POSITION_OUT_OF_RANGE);
  // Covers the first position past the end, positions further out and a negative one; all give the
  // same single event.
  for (std::int32_t position : {3, 4, 1000000, -1}) {
    SCOPED_TRACE(position);
    unsigned char byte = 0;
    const Reported reported = Observe([&] { EXPECT_FALSE(handler->GetByte(position, byte)); });
    EXPECT_EQ(reported.Lines(),
              Lines{"Error : VEXOBufferMemoryHandler::GetChar: Unable to get next info from buffer!!!\n"});
    EXPECT_EQ(reported.printed, "");
  }
  // The window is still the whole block.
  unsigned char byte = 0;
  // Failed requests must not move or drop the window, so valid positions can still be read after
  // them.
  EXPECT_TRUE(handler->GetByte(2, byte));
  EXPECT_EQ(byte, 'c');
  // Writing is not for this handler.
  EXPECT_TRUE(handler->SetByte(byte));
  EXPECT_EQ(handler->SetBytes(0, 1, &byte), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(handler->FlushBuffer(), VEXO_RESULT_SUCCESS);
}

TEST(VEXOBufferMemoryHandlerTest, GetBytesCopiesRangesInAndAcrossWindows) {
  const std::string data = Pattern(3000);
  VEXOBufferMemoryHandlerHandle handler(new VEXOBufferMemoryHandler(Bytes(data), Length(data)));
  std::vector<unsigned char> bytes(2000, 0xEE);
  ASSERT_EQ(handler->GetBytes(10, 100, bytes.data()), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(bytes[0], At(10));
  EXPECT_EQ(bytes[99], At(109));
  // Bytes 1000 to 2999 start inside the first window and run far beyond it, so the copy has to go
  // on through refills.
  ASSERT_EQ(handler->GetBytes(1000, 2000, bytes.data()), VEXO_RESULT_SUCCESS);
  for (std::size_t i = 0; i < 2000; ++i)
    ASSERT_EQ(bytes[i], At(1000 + i)) << i;

  // Past the end: what is there comes, the rest stays.
  std::fill(bytes.begin(), bytes.end(), 0xEE);
  // The range 2998 to 3002 has only two bytes behind it. They are delivered, and the result is
  // still a failure, so a caller cannot take failure to mean an untouched target.
  Reported reported = Observe([&] { EXPECT_EQ(handler->GetBytes(2998, 5, bytes.data()), VEXO_RESULT_FAILURE); });
  EXPECT_EQ(bytes[0], At(2998));
  EXPECT_EQ(bytes[1], At(2999));
  EXPECT_EQ(bytes[2], 0xEE);
  // The copy stops at the first missing byte: one event, not one for each of the three.
  EXPECT_EQ(reported.events.size(), 1u);

  // Zero is refused just like a negative count, although the message speaks of negative ones.
  for (int count : {0, -5}) {
    reported =
        Observe([&] { EXPECT_EQ(handler->GetBytes(0, count, bytes.data()), VEXO_RESULT_INVALID_ARGUMENT); });
    EXPECT_EQ(reported.Lines(),
              Lines{"Error : VEXOBufferMemoryHandler::GetBytes: Negative Number Of Bytes !!!\n"});
    EXPECT_EQ(reported.printed, "");
  }
}

TEST_F(VEXOBufferHandlerTest, EmptyFileHasNoBufferAndEveryReadFails) {
  Write("empty", "");
  VEXOBufferInputFileHandler* built = nullptr;
  Reported reported = Observe([&] { built = new VEXOBufferInputFileHandler(OpenFile("empty")); });
  VEXOBufferInputFileHandlerHandle handler(built);
  EXPECT_EQ(reported.printed, "");
  // An empty file is not reported on construction, unlike an empty memory block; the lack of a
  // buffer shows only when it is checked or read.
  EXPECT_TRUE(reported.events.empty());
  EXPECT_EQ(handler->GetDataSize(), 0);
  // The size is given although no buffer exists, so HasBuffer is what tells whether there is one.
  EXPECT_EQ(handler->GetBufferSize(), 2048u);
  EXPECT_FALSE(handler->HasBuffer());
  reported = Observe([&] { EXPECT_EQ(handler->IsBufferValid(), VEXO_RESULT_BUFFER_NOT_ALLOCATED); });
  EXPECT_EQ(reported.Lines(), Lines{"Error : Buffer is NULL. Looks like allocation of buffer failed!!!\n"});
  unsigned char byte = 0;
  reported = Observe([&] { EXPECT_FALSE(handler->GetByte(0, byte)); });
  EXPECT_EQ(reported.Lines(),
            Lines{"Error : VEXOBufferInputFileHandler::GetChar: Unable to get next info from buffer!!!\n"});
}

TEST_F(VEXOBufferHandlerTest, FileWithoutStreamIsReported) {
  Write("a", "x");
  VEXOBufferInputFileHandler* built = nullptr;
  // The file object has not opened its stream.
  const Reported reported =
      Observe([&] { built = new VEXOBufferInputFileHandler(VEXOFileHandle(new VEXOFile(Path("a")))); });
  VEXOBufferInputFileHandlerHandle handler(built);
  EXPECT_EQ(reported.Lines(), std::vector<std::string>{"Error : File pointer is NULL!!!\n"});
  EXPECT_FALSE(handler->HasBuffer());
  // Without a buffer these calls answer NO_VALUE, which keeps the case apart from a position out
  // of range.
  EXPECT_EQ(handler->AdvancePointerPosition(0), VEXO_RESULT_NO_VALUE);
  EXPECT_EQ(handler->FillBuffer(), VEXO_RESULT_NO_VALUE);
}

TEST_F(VEXOBufferHandlerTest, WindowsOfFourMebibytesAcrossTheBoundary) {
  // Three bytes more than one window, so the last ones can be reached only by a second fill.
  const std::size_t size = VEXO_BUFFER_FILE_WINDOW_MAX + 3;
  Write("big", Pattern(size));
  VEXOBufferInputFileHandlerHandle handler(new VEXOBufferInputFileHandler(OpenFile("big")));
  EXPECT_EQ(handler->GetDataSize(), static_cast<std::int32_t>(size));
  EXPECT_EQ(handler->GetBufferSize(), VEXO_BUFFER_FILE_WINDOW_MAX);
  EXPECT_EQ(handler->GetWindowEnd(), VEXO_BUFFER_FILE_WINDOW_MAX);

  unsigned char byte = 0;
  ASSERT_TRUE(handler->GetByte(static_cast<std::int32_t>(size - 1), byte));
  EXPECT_EQ(byte, At(size - 1));
  // As with memory, the window starts at the position asked for, so here it holds a single byte.
  EXPECT_EQ(handler->GetWindowStart(), size - 1);
  EXPECT_EQ(handler->GetFillCount(), 1);

  // A range across the boundary comes byte by byte through new windows.
  std::vector<unsigned char> bytes(6);
  ASSERT_EQ(handler->GetBytes(VEXO_BUFFER_FILE_WINDOW_MAX - 3, 6, bytes.data()), VEXO_RESULT_SUCCESS);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(bytes[i], At(VEXO_BUFFER_FILE_WINDOW_MAX - 3 + i)) << i;
  EXPECT_EQ(handler->GetWindowStart(), VEXO_BUFFER_FILE_WINDOW_MAX - 3);
  // The range begins before the current window, which therefore moves back to three bytes before
  // the boundary. Only six bytes are left in the file from there, so the window ends at the file
  // size.
  EXPECT_EQ(handler->GetWindowEnd(), size);

  const Reported reported =
      Observe([&] { EXPECT_FALSE(handler->GetByte(static_cast<std::int32_t>(size), byte)); });
  EXPECT_EQ(reported.events.size(), 1u);
  EXPECT_EQ(reported.printed, "");
}

TEST_F(VEXOBufferHandlerTest, FileThatShrinksWhileOpenFailsWithoutReadingStaleBytes) {
  const std::size_t size = VEXO_BUFFER_FILE_WINDOW_MAX + 100000;
  Write("shrinks", Pattern(size));
  VEXOBufferInputFileHandlerHandle handler(new VEXOBufferInputFileHandler(OpenFile("shrinks")));
  // The file is cut after the constructor has loaded the first window, so the handler still works
  // with the old size.
  ASSERT_EQ(truncate(Native("shrinks").c_str(), 1000), 0);
  unsigned char byte = 0;
  // Inside the first window the bytes read at the start are served.
  ASSERT_TRUE(handler->GetByte(5000, byte));
  EXPECT_EQ(byte, At(5000));
  // Beyond it the fill finds nothing: the buffer goes, and so do all reads.
  Reported reported = Observe([&] { EXPECT_FALSE(handler->GetByte(VEXO_BUFFER_FILE_WINDOW_MAX + 10, byte)); });
  // The position is below the size known from the start, so this is not the out-of-range case and
  // no event is raised; the fill itself comes back empty.
  EXPECT_TRUE(reported.events.empty());
  EXPECT_EQ(reported.printed, "");
  EXPECT_FALSE(handler->HasBuffer());
  EXPECT_FALSE(handler->IsPointerPositionValid(VEXO_BUFFER_FILE_WINDOW_MAX + 10));
  // Position 5000 was readable a moment ago. With the buffer given up it fails too, so old bytes
  // are not served after a failed fill.
  EXPECT_FALSE(handler->GetByte(5000, byte));
  std::vector<unsigned char> bytes(4);
  EXPECT_EQ(handler->GetBytes(0, 4, bytes.data()), VEXO_RESULT_FAILURE);
}

TEST_F(VEXOBufferHandlerTest, InputCountsArePrinted) {
  Write("a", "abc");
  VEXOBufferInputFileHandlerHandle handler(new VEXOBufferInputFileHandler(OpenFile("a")));
  unsigned char bytes[3] = {};
  const Reported reported =
      Observe([&] { EXPECT_EQ(handler->GetBytes(0, 0, bytes), VEXO_RESULT_INVALID_ARGUMENT); });
  // The file handler prints this complaint, where the memory handler raises an event for the same
  // mistake.
  EXPECT_EQ(reported.printed, "VEXOBufferInputFileHandler::GetBytes: Negative Number Of Bytes !!!");
  EXPECT_TRUE(reported.events.empty());
  ASSERT_EQ(handler->GetBytes(0, 3, bytes), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(std::string(bytes, bytes + 3), "abc");
  // Input handlers do not write.
  EXPECT_TRUE(handler->SetByte(bytes[0]));
  EXPECT_EQ(handler->FlushBuffer(), VEXO_RESULT_SUCCESS);
}

TEST_F(VEXOBufferHandlerTest, OutputFlushesAFullBufferBeforeTheNextByte) {
  Write("out", "old content");
  // The output handler opens the file itself, so the file object is passed without asking for its
  // stream first. Opening empties the file, which is why the old content is gone.
  VEXOBufferOutputFileHandlerHandle handler(
      new VEXOBufferOutputFileHandler(VEXOFileHandle(new VEXOFile(Path("out")))));
  EXPECT_EQ(Content("out"), "");
  EXPECT_EQ(handler->GetBufferSize(), 2048u);
  EXPECT_EQ(handler->IsBufferValid(), VEXO_RESULT_SUCCESS);
  // Fills the buffer to its last byte. A full buffer alone does not cause a write; that waits for
  // the byte that no longer fits.
  for (int i = 0; i < 2048; ++i) {
    unsigned char byte = static_cast<unsigned char>('a' + i % 26);
    ASSERT_TRUE(handler->SetByte(byte));
  }
  EXPECT_EQ(handler->GetWindowEnd(), 2048u);
  EXPECT_EQ(Content("out").size(), 0u);
  unsigned char extra = '!';
  ASSERT_TRUE(handler->SetByte(extra));
  EXPECT_EQ(handler->GetWrittenCount(), 2048);
  EXPECT_EQ(Content("out").size(), 2048u);
  // The 2048 waiting bytes went to the file and the new one starts the emptied buffer.
  EXPECT_EQ(handler->GetWindowEnd(), 1u);

  unsigned char more[] = {'x', 'y'};
  // The offset has no effect here: the bytes are appended after '!', as the "!xy" below shows.
  EXPECT_EQ(handler->SetBytes(12345, 2, more), VEXO_RESULT_SUCCESS);
  const Reported reported =
      Observe([&] { EXPECT_EQ(handler->SetBytes(0, 0, more), VEXO_RESULT_INVALID_ARGUMENT); });
  EXPECT_EQ(reported.printed, "VEXOBufferInputFileHandler::SetBytes: Negative Number Of Bytes !!!");
  ASSERT_EQ(handler->FlushBuffer(), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(Content("out").substr(2048), "!xy");
  // Flushing with nothing waiting is a success and adds nothing to the file.
  EXPECT_EQ(handler->FlushBuffer(), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(handler->GetWindowEnd(), 0u);

  // Bytes still waiting when the handler goes are not written.
  unsigned char last = 'z';
  ASSERT_TRUE(handler->SetByte(last));
  // Replacing the handle lets the handler go. The file keeps 2048 + 3 = 2051 bytes without the
  // 'z', so callers have to flush before they release it.
  handler = VEXOBufferOutputFileHandlerHandle();
  EXPECT_EQ(Content("out").size(), 2051u);
}

TEST_F(VEXOBufferHandlerTest, FailedFlushGivesUpStreamAndBuffer) {
  // On Linux this device can be opened but refuses each write as if the disk were full; elsewhere
  // the test is skipped.
  if (access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "/dev/full is not there to refuse writes";
  VEXOBufferOutputFileHandlerHandle handler(
      new VEXOBufferOutputFileHandler(VEXOFileHandle(new VEXOFile("/dev/full"))));
  unsigned char byte = 'a';
  // This succeeds because the byte only goes into the buffer; the error cannot show before the
  // flush.
  ASSERT_TRUE(handler->SetByte(byte));
  const Reported reported = Observe([&] { EXPECT_EQ(handler->FlushBuffer(), VEXO_RESULT_READ_FAILED); });
  EXPECT_EQ(reported.printed, "VEXOBufferOutputFileHandler::FillBuffer: Error has occured !!!!");
  EXPECT_TRUE(reported.events.empty());
  EXPECT_FALSE(handler->HasBuffer());
  EXPECT_FALSE(handler->SetByte(byte));
  // After the failure there is no stream or buffer left, so a second flush answers NO_VALUE
  // instead of repeating the error, and the waiting byte is lost.
  EXPECT_EQ(handler->FlushBuffer(), VEXO_RESULT_NO_VALUE);
}

TEST_F(VEXOBufferHandlerTest, OutputWithoutAPathIsReported) {
  VEXOBufferOutputFileHandler* built = nullptr;
  const Reported reported =
      Observe([&] { built = new VEXOBufferOutputFileHandler(VEXOFileHandle(new VEXOFile(1))); });
  VEXOBufferOutputFileHandlerHandle handler(built);
  EXPECT_EQ(reported.Lines(), std::vector<std::string>{"Error : File pointer is NULL!!!\n"});
  unsigned char byte = 'a';
  EXPECT_FALSE(handler->SetByte(byte));
  EXPECT_EQ(handler->FlushBuffer(), VEXO_RESULT_NO_VALUE);
}

} // namespace
