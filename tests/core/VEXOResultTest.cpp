/*
 * Checks a result type packed into one integer: its classification, return code, message,
 * comparisons and the two operators that fold results together. Bits 24 to 27 give the criticity,
 * bits 16 to 23 the domain and the low 16 bits the number. Tables of codes drive the tests, and
 * the fold tables pair a current result with an incoming one. &= lets a failure override success,
 * while |= turns a mix of complete success and failure into partial success.
 */
#include <vexobase/core/VEXOResult.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct ClassCase {
  long code;
  bool success, failure, partial, complete, undetermined, determined;
  // 0 for successes, otherwise the low 16 bits of the code.
  int returnCode;
  const char* message;
};

TEST(VEXOResultTest, ClassesReturnCodesAndMessages) {
  // Criticity 0 is success, 1 and 2 are determined failures, 3 is undetermined. Number 1 with
  // criticity 0 is the partial success. Messages match the whole code: 0x01050001 returns 1 like
  // 0x01000001, but its domain 5 makes the message unknown.
  const ClassCase cases[] = {
      {0x00000000, true, false, false, true, false, false, 0, "Success"},
      {0x00000001, true, false, true, false, false, false, 0, "Partial Success"},
      {0x00000002, true, false, false, true, false, false, 0, "No Entity to Translate"},
      {0x00000003, true, false, false, true, false, false, 0, "No translatable geometry"},
      {0x00000007, true, false, false, true, false, false, 0, "Unknown Result"},
      {0x01000001, false, true, false, false, false, true, 1, "Failure"},
      {0x01000002, false, true, false, false, false, true, 2, "Error Encountered"},
      {0x01000004, false, true, false, false, false, true, 4, "Not supported"},
      {0x01000005, false, true, false, false, false, true, 5, "Method is not implemented"},
      {0x01000007, false, true, false, false, false, true, 7, "Unexpected Error"},
      {0x01000008, false, true, false, false, false, true, 8, "Unknown Result"},
      {0x01000009, false, true, false, false, false, true, 9, "Invalid Component"},
      {0x0100000A, false, true, false, false, false, true, 10, "Invalid Object"},
      {0x0100000B, false, true, false, false, false, true, 11, "Invalid Argument"},
      {0x0100000D, false, true, false, false, false, true, 13, "File Not Found"},
      {0x0100000E, false, true, false, false, false, true, 14, "File Open Error"},
      {0x0100000F, false, true, false, false, false, true, 15, "File Save Error"},
      {0x01000010, false, true, false, false, false, true, 16, "File is encrypted"},
      {0x01000011, false, true, false, false, false, true, 17, "Model size exceeds valid box"},
      {0x01000012, false, true, false, false, false, true, 18, "Model size is smaller than the valid box"},
      {0x01000013, false, true, false, false, false, true, 19, "File write unit is invalid"},
      {0x01000014, false, true, false, false, false, true, 20, "File version is not supported"},
      {0x01000015, false, true, false, false, false, true, 21, "Invalid file"},
      {0x01000051, false, true, false, false, false, true, 0x51, "Unknown Result"},
      {0x02000003, false, true, false, false, false, true, 3, "Aborted"},
      {0x03000006, false, true, false, false, true, false, 6, "Undetermined"},
      {0x01050001, false, true, false, false, false, true, 1, "Unknown Result"},
      // Bits 28-31 are read by nothing but take part in whole-code tests.
      {0x10000000, true, false, false, true, false, false, 0, "Unknown Result"},
  };
  for (const ClassCase& c : cases) {
    // Names the failing code in hex, as all cases run through the same checks.
    SCOPED_TRACE(testing::Message() << std::hex << c.code);
    VEXOResult r(c.code);
    EXPECT_EQ(r.IsSuccess(), c.success);
    EXPECT_EQ(r.IsFailure(), c.failure);
    EXPECT_EQ(r.IsPartialSuccess(), c.partial);
    EXPECT_EQ(r.IsCompleteSuccess(), c.complete);
    EXPECT_EQ(r.IsUndetermined(), c.undetermined);
    EXPECT_EQ(r.IsDeterminedFailure(), c.determined);
    EXPECT_EQ(r.GetReturnCode(), c.returnCode);
    EXPECT_STREQ(r.GetMessage(), c.message);
  }
}

TEST(VEXOResultTest, DefaultIsUndeterminedAndFieldsUnpack) {
  VEXOResult r;
  EXPECT_TRUE(r == VEXO_RESULT_UNDETERMINED);
  EXPECT_STREQ(r.GetMessage(), "Undetermined");
  EXPECT_EQ(r.GetReturnCode(), 6);

  // 0x7A3F1234 splits into a top 7 outside the three fields, criticity A, domain 3F and number
  // 1234; the conversion to long keeps the 7.
  VEXOResult f(0x7A3F1234);
  EXPECT_EQ(f.GetCriticity(), 0xAu);
  EXPECT_EQ(f.GetDomain(), 0x3Fu);
  EXPECT_EQ(f.GetNumber(), 0x1234u);
  EXPECT_EQ(static_cast<long>(f), 0x7A3F1234);
  f = VEXO_RESULT_ABORTED;
  EXPECT_TRUE(f == VEXO_RESULT_ABORTED);
  EXPECT_TRUE(f != VEXO_RESULT_FAILURE);
  EXPECT_TRUE(f == VEXOResult(VEXO_RESULT_ABORTED));
  EXPECT_TRUE(f != VEXOResult(VEXO_RESULT_FAILURE));

  // Plain int and unsigned operands compare too, not only long ones.
  VEXOResult partial(1);
  EXPECT_TRUE(partial == 1);
  EXPECT_TRUE(partial != 0);
  EXPECT_TRUE(partial == 1u);
  EXPECT_EQ(partial, 1);
  EXPECT_NE(partial, 0);

  // The static overload maps a bool to 1 or 0; the member instead returns 0 for success.
  EXPECT_EQ(VEXOResult::GetReturnCode(true), 1);
  EXPECT_EQ(VEXOResult::GetReturnCode(false), 0);
  EXPECT_STREQ(VEXOResult::GetOKKOString(true), "OK");
  EXPECT_STREQ(VEXOResult::GetOKKOString(false), "KO");
}

// Representatives of the columns of the fold tables.
constexpr long kOther = 0x00000005; // another complete success
constexpr long kUndet = 0x03000006;
constexpr long kFail = 0x01000002;  // a determined failure
constexpr long kFail2 = 0x01000001; // a second determined failure
constexpr long kNotImpl = 0x01000005;

TEST(VEXOResultTest, AndFoldTable) {
  const long incoming[] = {0, 2, 3, kOther, 1, kUndet, kFail};
  struct Row {
    long current;
    // No code in these tables is negative, so -1 and -2 cannot be mistaken for results.
    long expected[7]; // -1 stands for "current", -2 for "incoming"
  };
  // Current 2 stays 2 against 0 or another complete success, but gives way to 3, partial success,
  // undetermined and failure. Current Not Implemented takes whatever comes in, even success, while
  // another determined failure is kept, so the first one wins.
  const Row rows[] = {
      {0, {0, 2, 3, 0, 1, kUndet, -2}},         {2, {2, 2, 3, 2, 1, kUndet, -2}},
      {3, {3, 3, 3, 3, 1, kUndet, -2}},         {kOther, {-1, 2, 3, -1, 1, kUndet, -2}},
      {1, {1, 1, 1, 1, 1, kUndet, -2}},         {kUndet, {kUndet, kUndet, kUndet, kUndet, kUndet, kUndet, -2}},
      {kNotImpl, {-2, -2, -2, -2, -2, -2, -2}}, {kFail2, {-1, -1, -1, -1, -1, -1, -1}},
  };
  for (const Row& row : rows) {
    for (int i = 0; i < 7; ++i) {
      long want = row.expected[i] == -1 ? row.current : row.expected[i] == -2 ? incoming[i] : row.expected[i];
      VEXOResult r(row.current);
      // The operator returns r itself, so folds can be chained.
      VEXOResult& back = (r &= VEXOResult(incoming[i]));
      EXPECT_EQ(&back, &r);
      EXPECT_EQ(static_cast<long>(r), want) << std::hex << row.current << " &= " << incoming[i];
    }
  }
  // A current Not Implemented yields even to another failure.
  VEXOResult r(kNotImpl);
  r &= VEXOResult(kFail2);
  EXPECT_EQ(static_cast<long>(r), kFail2);
}

TEST(VEXOResultTest, OrFoldTable) {
  const long incoming[] = {kOther, 1, kUndet, kFail};
  struct Row {
    long current;
    long expected[4];
  };
  // A complete success stays only against another complete success and otherwise gives 1; partial
  // success gives 1 throughout. Undetermined becomes 1 with a complete success and is replaced by
  // a failure. A determined failure becomes 1 with either kind of success, but stays itself
  // against undetermined or a second failure.
  const Row rows[] = {
      {0, {-1, 1, 1, 1}},       {kOther, {-1, 1, 1, 1}}, {1, {1, 1, 1, 1}}, {kUndet, {1, kUndet, kUndet, -2}},
      {kFail2, {1, 1, -1, -1}},
  };
  for (const Row& row : rows) {
    for (int i = 0; i < 4; ++i) {
      // For current undetermined and incoming kFail the entry is -2, so want is kFail.
      long want = row.expected[i] == -1 ? row.current : row.expected[i] == -2 ? incoming[i] : row.expected[i];
      VEXOResult r(row.current);
      // Taken by value, so the result of the expression is checked apart from r.
      VEXOResult copy = (r |= VEXOResult(incoming[i]));
      EXPECT_EQ(static_cast<long>(r), want) << std::hex << row.current << " |= " << incoming[i];
      EXPECT_EQ(static_cast<long>(copy), want);
    }
  }
}

} // namespace
