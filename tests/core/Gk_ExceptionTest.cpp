/*
 * Tests the error tokens and the exceptions that carry them. A marker wraps a C string and offers
 * two kinds of comparison: a loose one that ignores case and allows shortened words, and strict
 * byte-wise equality and order. Exceptions are matched against markers by the strict kind, so the
 * text of the token decides and not its address.
 */
#include <vexobase/core/Gk_Exception.h>
#include <vexobase/core/VEXOException.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct CompareCase {
  const char* left;
  const char* right;
  int expected;
};

// The # marks where the optional tail of a word begins: "Tol#erance" matches "TOL", "tole" and the
// full word, but not "tolx", which leaves the tail. For differing letters the sign is that of the
// left letter minus the right, yet for differing lengths it runs the other way from strcmp: "ab"
// against "abc" gives 1.
TEST(Gk_MarkerTest, CompareIsCaseInsensitiveWithOptionalTails) {
  const CompareCase cases[] = {
      {"Tol#erance", "TOL", 0},
      {"Tol#erance", "tolerance", 0},
      {"Tol#erance", "tole", 0},
      {"Tol#erance", "tolx", -1},
      {"TOL", "Tol#erance", 0},
      {"abc#de", "abcd", 0},
      {"abc#de", "abcdef", 1},
      {"ab", "abc", 1},
      {"abc", "ab", -1},
      {"abc", "ABC", 0},
      {"abd", "abc", 1},
      {"", "", 0},
      {"#", "", 0},
      {"a#b", "a#b", 0},
  };
  for (const CompareCase& c : cases)
    EXPECT_EQ(Gk_Marker(c.left).compare(Gk_Marker(c.right)), c.expected) << c.left << " vs " << c.right;
}

TEST(Gk_MarkerTest, EqualityAndOrderAreByteWise) {
  // Equal texts at different addresses.
  const std::string copy = "CANNOT_OPEN_FILE";
  EXPECT_TRUE(Gk_Marker("CANNOT_OPEN_FILE") == Gk_Marker(copy.c_str()));
  EXPECT_FALSE(Gk_Marker("abc") == Gk_Marker("ABC"));
  EXPECT_FALSE(Gk_Marker("abc") == Gk_Marker("abcd"));

  EXPECT_TRUE(Gk_Marker("abc") < Gk_Marker("abd"));
  EXPECT_TRUE(Gk_Marker("ab") < Gk_Marker("abc"));
  EXPECT_FALSE(Gk_Marker("abc") < Gk_Marker("ab"));
  EXPECT_FALSE(Gk_Marker("abc") < Gk_Marker("abc"));
  EXPECT_TRUE(Gk_Marker("B") < Gk_Marker("a"));
  // Unsigned bytes: a high byte sorts after plain ASCII.
  EXPECT_TRUE(Gk_Marker("a") < Gk_Marker("\xE9"));
}

// The marker keeps the address and does not copy the characters, so the text must outlive every
// marker made from it. Comparing const char pointers here compares addresses.
TEST(Gk_MarkerTest, KeepsThePointerItWasGiven) {
  static const char token[] = "Gk_IOException";
  Gk_Marker marker(token);
  Gk_Marker copy = marker;
  EXPECT_EQ(copy.token(), token);
}

TEST(Gk_ExceptionTest, EqualsMarkersOfTheSameTokenText) {
  const Gk_Exception cause("inner");
  const Gk_Exception e("Array index is out of bound", &cause);
  const std::string text = "Array index is out of bound";
  EXPECT_TRUE(e == Gk_Marker(text.c_str()));
  // The cause takes no part in the comparison; only the exception's own token counts.
  EXPECT_FALSE(e == Gk_Marker("inner"));

  Gk_Exception assigned("other");
  assigned = e;
  EXPECT_TRUE(assigned == Gk_Marker("Array index is out of bound"));
}

TEST(Gk_ExceptionTest, IOExceptionIsCaughtAsGkException) {
  try {
    throw Gk_IOException("Gk_IOException");
  } catch (const Gk_Exception& e) {
    EXPECT_TRUE(e == Gk_Marker("Gk_IOException"));
    return;
  }
  FAIL() << "not caught as Gk_Exception";
}

TEST(VEXOExceptionTest, EmptyExceptionsAreThrownByValue) {
  EXPECT_THROW(throw VEXOAbortException(), VEXOAbortException);
  VEXOAllocException a;
  VEXOAllocException b(a);
  b = a;
  EXPECT_THROW(throw b, VEXOAllocException);
}

} // namespace
