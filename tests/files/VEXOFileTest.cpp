/*
 * Checks an object that stands for a file given by a path, a descriptor number or a C stream of
 * the caller. Asking for a stream with an open type opens the path anew, while asking without a
 * type hands out the stream held at that moment. The tests follow who owns that stream: one opened
 * from the path is closed by Close, by the next typed request or by destruction, and a caller's
 * stream is left open. They also check that removing and renaming wait until the object's own
 * stream is closed.
 */
#include <vexobase/files/VEXOFile.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ScratchDirectory.h"

namespace {

class VEXOFileTest : public ScratchDirectory {};

// The next character of a stream, to tell which file and where it reads.
int Next(std::FILE* stream) { return std::fgetc(stream); }

// F_GETFD only queries the descriptor and fails when the number is not open, so the check changes
// nothing.
bool IsOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1; }

TEST_F(VEXOFileTest, TypedRequestsReopenThePathFromItsStart) {
  Write("a.txt", "abc");
  VEXOFileHandle file(new VEXOFile(Path("a.txt")));
  EXPECT_TRUE(file->IsValidFile());

  // A made-up non-null pointer that is never followed. Finding nullptr afterwards proves that the
  // failed call cleared it.
  std::FILE* held = reinterpret_cast<std::FILE*>(1);
  EXPECT_EQ(file->GetFilePointer(held), VEXO_RESULT_FAILURE);
  EXPECT_EQ(held, nullptr);

  std::FILE* text = nullptr;
  ASSERT_EQ(file->GetFilePointer(text, VEXOFile::FilePointerText), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(file->GetFilePointerOpenType(), VEXOFile::FilePointerText);
  EXPECT_EQ(Next(text), 'a');
  EXPECT_EQ(Next(text), 'b');
  // Without a type the same stream comes back at its current position; nothing is reopened.
  EXPECT_EQ(file->GetFilePointer(held), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(held, text);

  // A new typed request closes the old stream and starts over; an unknown
  // type opens in binary mode and is recorded as asked.
  std::FILE* binary = nullptr;
  const auto unknown = static_cast<VEXOFile::VEXOFilePointerOpenType>(7);
  ASSERT_EQ(file->GetFilePointer(binary, unknown), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(file->GetFilePointerOpenType(), unknown);
  // Two characters were read from the earlier stream, so "a" shows that this one started from the
  // beginning.
  EXPECT_EQ(Next(binary), 'a');

  file->Close();
  EXPECT_EQ(file->GetFilePointer(held), VEXO_RESULT_FAILURE);
  EXPECT_EQ(file->GetFilePointerOpenType(), VEXOFile::FilePointerNone);
  // The path outlives the stream.
  VEXOString name;
  ASSERT_EQ(file->GetFileName(name), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(name.equals(Path("a.txt").GetPath()));
}

TEST_F(VEXOFileTest, CallersStreamIsNeverClosed) {
  Write("a.txt", "xyz");
  std::FILE* own = std::fopen(Native("a.txt").c_str(), "rb");
  ASSERT_NE(own, nullptr);
  {
    VEXOFileHandle file(new VEXOFile(own));
    EXPECT_TRUE(file->IsValidFile());
    // Close leaves a caller's stream both open and attached: the request below still returns it.
    file->Close();
    std::FILE* held = nullptr;
    ASSERT_EQ(file->GetFilePointer(held), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(held, own);
    EXPECT_EQ(file->GetFilePointerOpenType(), VEXOFile::FilePointerNone);
    // Without a path, a typed request forgets the stream and has none.
    EXPECT_EQ(file->GetFilePointer(held, VEXOFile::FilePointerText), VEXO_RESULT_FAILURE);
    EXPECT_EQ(held, nullptr);
    // The type is recorded although the request failed.
    EXPECT_EQ(file->GetFilePointerOpenType(), VEXOFile::FilePointerText);
    EXPECT_FALSE(file->RemoveFile());
  }
  // Reading "x" shows that the stream is still open and that nothing moved its position.
  EXPECT_EQ(Next(own), 'x');
  std::fclose(own);
}

TEST_F(VEXOFileTest, ValidityAndDescriptors) {
  struct Case {
    const char* what;
    VEXOFile* file;
    bool valid;
    // -1 in this column means that no descriptor is expected, so the call must fail.
    int descriptor;
  };
  const Case cases[] = {
      {"nothing", new VEXOFile(), false, -1},
      {"standard error", new VEXOFile(2), true, 2},
      {"standard input", new VEXOFile(0), true, 0},
      {"other descriptor", new VEXOFile(5), false, 5},
      {"negative descriptor", new VEXOFile(-4), false, -1},
      {"path text", new VEXOFile("some\\name.txt"), true, -1},
      {"empty path text", new VEXOFile(""), false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The handle takes over the object made in the table, so each row can be used only once.
    VEXOFileHandle file(c.file);
    EXPECT_EQ(file->IsValidFile(), c.valid);
    int descriptor = 99;
    EXPECT_EQ(file->GetFileDescriptor(descriptor).IsSuccess(), c.descriptor >= 0);
    // 99 is a marker: on failure the output argument must keep the value it had before.
    EXPECT_EQ(descriptor, c.descriptor >= 0 ? c.descriptor : 99);
  }
  // The path is kept as given, invalid characters included.
  VEXOFileHandle named(new VEXOFile(VEXOString("dir/na*me.txt")));
  VEXOFilePath path;
  ASSERT_EQ(named->GetFilePath(path), VEXO_RESULT_SUCCESS);
  // The separator is converted, but the star stays because no replacement was asked for.
  EXPECT_TRUE(path.GetPath().equals(VEXOString("dir\\na*me.txt")));
  VEXOFileHandle unnamed(new VEXOFile(3));
  VEXOString name("kept");
  EXPECT_EQ(unnamed->GetFileName(name), VEXO_RESULT_FAILURE);
  EXPECT_EQ(unnamed->GetFilePath(path), VEXO_RESULT_FAILURE);
  EXPECT_TRUE(name.equals(VEXOString("kept")));
}

TEST_F(VEXOFileTest, EmptyPathGivesNoStreamButRecordsTheType) {
  VEXOFileHandle file(new VEXOFile());
  std::FILE* stream = reinterpret_cast<std::FILE*>(1);
  EXPECT_EQ(file->GetFilePointer(stream, VEXOFile::FilePointerText), VEXO_RESULT_FAILURE);
  EXPECT_EQ(stream, nullptr);
  EXPECT_EQ(file->GetFilePointerOpenType(), VEXOFile::FilePointerText);
}

TEST_F(VEXOFileTest, RemoveAndRenameWaitForTheOwnStreamToClose) {
  Write("a.txt", "1");
  VEXOFileHandle file(new VEXOFile(Path("a.txt")));
  std::FILE* stream = nullptr;
  ASSERT_EQ(file->GetFilePointer(stream, VEXOFile::FilePointerBinary), VEXO_RESULT_SUCCESS);
  // The object's own stream is still open, so both removal and renaming are refused and the file
  // stays in place.
  EXPECT_FALSE(file->RemoveFile());
  EXPECT_EQ(file->RenameFile(Path("b.txt")), VEXO_RESULT_FAILURE);
  EXPECT_TRUE(Exists("a.txt"));

  file->Close();
  ASSERT_EQ(file->RenameFile(Path("b.txt")), VEXO_RESULT_SUCCESS);
  EXPECT_FALSE(Exists("a.txt"));
  VEXOFilePath path;
  ASSERT_EQ(file->GetFilePath(path), VEXO_RESULT_SUCCESS);
  // A successful rename moves the object along: its path now names the new file.
  EXPECT_TRUE(path.GetPath().equals(Path("b.txt").GetPath()));
  // A rename that fails leaves the path alone.
  Write("c.txt", "taken");
  // The target already exists. It is not overwritten, and the object keeps naming "b.txt".
  EXPECT_EQ(file->RenameFile(Path("c.txt")), VEXO_RESULT_FAILURE);
  ASSERT_EQ(file->GetFilePath(path), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(path.GetPath().equals(Path("b.txt").GetPath()));

  EXPECT_TRUE(file->RemoveFile());
  EXPECT_FALSE(Exists("b.txt"));
  // Removal also drops the path, which makes the object invalid and a second removal fail.
  EXPECT_EQ(file->GetFilePath(path), VEXO_RESULT_FAILURE);
  EXPECT_FALSE(file->IsValidFile());
  EXPECT_FALSE(file->RemoveFile());
}

TEST_F(VEXOFileTest, DestructionClosesTheOwnStream) {
  Write("a.txt", "1");
  int descriptor = -1;
  {
    VEXOFileHandle file(new VEXOFile(Path("a.txt")));
    std::FILE* stream = nullptr;
    ASSERT_EQ(file->GetFilePointer(stream, VEXOFile::FilePointerText), VEXO_RESULT_SUCCESS);
    // The number is noted while the stream is open, because the stream can no longer be asked
    // after the block ends.
    descriptor = fileno(stream);
    EXPECT_TRUE(IsOpen(descriptor));
  }
  EXPECT_FALSE(IsOpen(descriptor));
}

// A directory opens for reading on this platform; as a file it must fail
// the way a missing file does, wherever a path is opened.
TEST_F(VEXOFileTest, DirectoryDoesNotOpenAsAFile) {
  ASSERT_EQ(mkdir(Native("dir").c_str(), 0700), 0);
  for (const char* mode : {"r", "rb", "r+", "w", "a"}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(Path("dir").OpenFile(mode), nullptr);
    // Modes "w" and "a" would create the missing file, so those rounds ask with "r" instead.
    EXPECT_EQ(Path("missing").OpenFile(mode[0] == 'r' ? mode : "r"), nullptr);
  }
  Write("plain", "p");
  // The counterpart to the directory: a regular file must open through the same call, or the
  // failures above would prove nothing.
  std::FILE* plain = Path("plain").OpenFile("r");
  ASSERT_NE(plain, nullptr);
  std::fclose(plain);

  VEXOFileHandle file(new VEXOFile(Path("dir")));
  std::FILE* stream = nullptr;
  EXPECT_EQ(file->GetFilePointer(stream, VEXOFile::FilePointerBinary), VEXO_RESULT_FAILURE);
  EXPECT_EQ(stream, nullptr);
}

} // namespace
