#include <vexobase/exchange/Gk_IndexedInputStream.h>

#include <string>

#include <gtest/gtest.h>

#include <vexobase/stream/VEXOStringInputStream.h>
#include <vexobase/text/Gk_String.h>

namespace {

// A string stream that can also be duplicated.
class CopyableStream : public VEXOStringInputStream {
public:
  using VEXOStringInputStream::VEXOStringInputStream;
  VEXOInputStream* duplicate() override { return new CopyableStream(*this); }
};

} // namespace

TEST(Gk_IndexedInputStream, CountsLineFeeds) {
  VEXOStringInputStream text(Gk_String("a\nb\nc"));
  Gk_IndexedInputStream in(&text);
  EXPECT_EQ(in.getLineNumber(), 0);
  while (in.readChar() != -1) {
  }
  EXPECT_EQ(in.getLineNumber(), 2);
  EXPECT_TRUE(in.add('\n'));
  EXPECT_EQ(in.getLineNumber(), 1);
  // The count follows what is given back; the string stream only steps
  // back by as many bytes, to "b".
  EXPECT_TRUE(in.add(Gk_String("\nc", 2)));
  EXPECT_EQ(in.getLineNumber(), 0);
  EXPECT_EQ(in.readChar(), 'b');
  EXPECT_EQ(in.readChar(), '\n');
  EXPECT_EQ(in.getLineNumber(), 1);

  VEXOStringInputStream block(Gk_String("x\n\ny\n"));
  Gk_IndexedInputStream reader(&block);
  char buffer[16];
  EXPECT_EQ(reader.read(buffer, sizeof buffer), 5);
  EXPECT_EQ(reader.getLineNumber(), 3);
}

TEST(Gk_IndexedInputStream, DuplicateAndAssignment) {
  VEXOStringInputStream plain(Gk_String("a\nb"));
  Gk_IndexedInputStream cannot(&plain);
  EXPECT_EQ(cannot.duplicate(), nullptr);

  CopyableStream text(Gk_String("a\nb\nc"));
  Gk_IndexedInputStream in(&text);
  in.readChar();
  in.readChar();
  VEXOInputStream* copy = in.duplicate();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(static_cast<Gk_IndexedInputStream*>(copy)->getLineNumber(), 1);
  EXPECT_EQ(copy->readChar(), 'b');
  EXPECT_EQ(in.readChar(), 'b');

  Gk_IndexedInputStream other(&plain);
  other = *static_cast<Gk_IndexedInputStream*>(copy);
  EXPECT_EQ(other.getLineNumber(), 1);
  EXPECT_EQ(other.readChar(), '\n');
  EXPECT_EQ(other.getLineNumber(), 2);
  delete copy;
}
