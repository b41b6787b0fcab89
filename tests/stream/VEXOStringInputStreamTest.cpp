/*
 * Exercises a reader over a text in memory by moving its offset: reads and skips take it forward,
 * add takes it back, and setOffset puts it anywhere. The tests then compare that offset with what
 * available, readChar, read and contents report, both inside the text and beyond its ends. The
 * last ones cover copies, the abort flag that interrupts construction and duplicate, and a filter
 * that works on its source's offset.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/core/Gk_Exception.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/stream/VEXOFilterInputStream.h>
#include <vexobase/stream/VEXOStringInputStream.h>
#include <vexobase/text/Gk_String.h>

namespace {

std::string text(const Gk_String& s) { return s.len() == 0 ? std::string() : std::string(static_cast<char*>(s)); }

class PassThrough : public VEXOFilterInputStream {
public:
  using VEXOFilterInputStream::VEXOFilterInputStream;
  VEXOInputStream* duplicate() override { return nullptr; }
};

} // namespace

TEST(VEXOStringInputStream, ServesTheTextBeforeItsTerminator) {
  VEXOStringInputStream s(Gk_String("abcd"));
  for (char expected : std::string("abcd")) {
    // The answer is 1 while anything is left, not the number of unread bytes.
    EXPECT_EQ(1, s.available());
    EXPECT_EQ(expected, s.readChar());
  }
  EXPECT_EQ(0, s.available());
  EXPECT_EQ(-1, s.readChar());
  EXPECT_EQ(4, s.getCurrentOffset());
}

TEST(VEXOStringInputStream, ReadCopiesAtMostWhatRemains) {
  VEXOStringInputStream s(Gk_String("abcd"));
  char buffer[10] = {};
  EXPECT_EQ(4, s.read(buffer, 10));
  EXPECT_EQ("abcd", std::string(buffer, 4));
  // At the end read gives 0, while readChar gives -1.
  EXPECT_EQ(0, s.read(buffer, 10));

  VEXOStringInputStream t(Gk_String("abcdef"));
  EXPECT_EQ(2, t.read(buffer, 2));
  EXPECT_EQ(0, t.read(buffer, 0));
  EXPECT_EQ(0, t.read(buffer, -3));
  EXPECT_EQ(0, t.read(nullptr, 3));
  // None of the three empty reads moved the offset from 2.
  EXPECT_EQ('c', t.readChar());
}

TEST(VEXOStringInputStream, ReadCharGivesHighBytesAsUnsigned) {
  VEXOStringInputStream s(Gk_String("\xe9"));
  // Bytes come back as 0 to 255, which keeps -1 free to mean the end; as a signed char this one
  // would be -23.
  EXPECT_EQ(0xe9, s.readChar());
}

TEST(VEXOStringInputStream, SkipStopsAtTheEnd) {
  VEXOStringInputStream s(Gk_String("abcdef"));
  s.setOffset(3);
  // The result is the distance really moved: 6 - 3 = 3, not 5.
  EXPECT_EQ(3, s.skip(5));
  EXPECT_EQ(0, s.available());
  EXPECT_EQ(6, s.getCurrentOffset());
  EXPECT_EQ(0, s.skip(5));
}

TEST(VEXOStringInputStream, AddStepsBackButNeverBelowZero) {
  VEXOStringInputStream s(Gk_String("abcdef"));
  // Success is reported even with nothing to step back over, and the character is not stored:
  // offset 0 still yields 'a' at the end of this test.
  EXPECT_TRUE(s.add('x'));
  EXPECT_EQ(0, s.getCurrentOffset());

  s.skip(5);
  EXPECT_TRUE(s.add('e'));
  EXPECT_EQ('e', s.readChar());
  // add(Gk_String) steps back by len(), which counts the terminator.
  EXPECT_TRUE(s.add(Gk_String("de")));
  // The offset was 5 again after reading 'e', and "de" counts as 3, so 5 - 3 = 2.
  EXPECT_EQ(2, s.getCurrentOffset());
  EXPECT_TRUE(s.add(Gk_String("a much longer text")));
  EXPECT_EQ(0, s.getCurrentOffset());
  EXPECT_EQ('a', s.readChar());
}

TEST(VEXOStringInputStream, ContentsIsTheUnreadRest) {
  VEXOStringInputStream s(Gk_String("hello world"));
  EXPECT_EQ("hello world", text(s.contents()));
  s.skip(6);
  EXPECT_EQ("world", text(s.contents()));
  EXPECT_EQ('w', s.readChar()); // contents does not consume
  s.skip(10);
  EXPECT_EQ("", text(s.contents()));
}

// setOffset takes any value; an offset outside the text reads nothing
// instead of reading outside it.
TEST(VEXOStringInputStream, OffsetsOutsideTheTextReadNothing) {
  VEXOStringInputStream s(Gk_String("abc"));
  char buffer[4];
  for (long offset : {-1L, -100L, 3L, 4L, 1000L}) {
    s.setOffset(offset);
    EXPECT_EQ(offset, s.getCurrentOffset());
    EXPECT_EQ(0, s.available());
    EXPECT_EQ(-1, s.readChar());
    EXPECT_EQ(0, s.read(buffer, 4));
    EXPECT_EQ("", text(s.contents()));
  }
  s.setOffset(1);
  // An outside offset does no lasting harm; moving back inside makes the text readable again.
  EXPECT_EQ('b', s.readChar());

  // Offsets beyond 32 bits stay outside the text: they are not cut to
  // their low 32 bits (2 and 1 here).
  for (long offset : {(1L << 32) + 2, -(1L << 32) + 1, LONG_MAX, LONG_MIN}) {
    s.setOffset(offset);
    // The reported offset is held to the 32-bit range, so 2^32 + 2 shows as INT32_MAX instead of
    // 2. These values need a 64-bit long.
    EXPECT_EQ(offset > 0 ? INT32_MAX : INT32_MIN, s.getCurrentOffset()) << offset;
    EXPECT_EQ(0, s.available());
    EXPECT_EQ(-1, s.readChar());
    EXPECT_EQ(0, s.read(buffer, 4));
    EXPECT_EQ("", text(s.contents()));
  }
}

TEST(VEXOStringInputStream, RawTextWithoutTerminatorIsServedWhole) {
  VEXOStringInputStream s(Gk_String("xyz", 3));
  char buffer[8];
  // With an explicit length there is no terminator to leave out, so the last byte must be served
  // too.
  EXPECT_EQ(3, s.read(buffer, 8));
  EXPECT_EQ("xyz", std::string(buffer, 3));
  VEXOStringInputStream empty{Gk_String()};
  EXPECT_EQ(0, empty.available());
  EXPECT_EQ(-1, empty.readChar());
}

TEST(VEXOStringInputStream, CopiesKeepTextAndPosition) {
  VEXOStringInputStream s(Gk_String("abcdef"));
  s.skip(2);
  VEXOStringInputStream copy(s);
  EXPECT_EQ('c', copy.readChar());
  EXPECT_EQ('c', s.readChar());
  VEXOStringInputStream assigned(Gk_String("zz"));
  assigned = copy;
  // Assignment replaces both the text and the position: copy stood at 3 after reading 'c', hence
  // 'd'. Reading here leaves copy at 3.
  EXPECT_EQ('d', assigned.readChar());
  EXPECT_EQ(3, copy.getCurrentOffset());
}

TEST(VEXOStringInputStream, ConstructionAndDuplicateAreCancellationPoints) {
  Gk_ErrMgr::setAbort();
  EXPECT_THROW(VEXOStringInputStream(Gk_String("abc")), VEXOAbortException);
  // The throw also clears the flag; were it still set, constructing the next stream would throw as
  // well.
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());

  VEXOStringInputStream s(Gk_String("abc"));
  EXPECT_EQ(nullptr, s.duplicate());
  Gk_ErrMgr::setAbort();
  EXPECT_THROW(s.duplicate(), VEXOAbortException);
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
}

TEST(VEXOStringInputStream, FilterForwardsAddOfTextButNotOfOneByte) {
  VEXOStringInputStream source(Gk_String("abcdef"));
  PassThrough filter(&source);
  EXPECT_EQ(1, filter.available());
  filter.skip(4);
  EXPECT_EQ(4, filter.getCurrentOffset());
  EXPECT_TRUE(filter.add(Gk_String("x")));
  // "x" counts as 2 with its terminator, so the source goes from 4 to 2.
  EXPECT_EQ(2, filter.getCurrentOffset());
  filter.setOffset(5);
  EXPECT_EQ('f', filter.readChar());
  try {
    filter.add('f');
    // Reached only if add returns normally, as the same call made directly on a string stream
    // does.
    ADD_FAILURE() << "no exception";
  } catch (const Gk_Exception& e) {
    EXPECT_STREQ("Gk_IOException", e.token());
  }
  // The refused add left the source where reading 'f' had put it.
  EXPECT_EQ(6, source.getCurrentOffset());
}
