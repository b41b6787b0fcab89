/*
 * Exercises access to the process environment: typed reads, writes and removal, a snapshot object,
 * a scoped override and the lookup of a workspace directory. The static calls work on the live
 * environment, so the tests cross-check them with setenv and getenv. The snapshot is fixed when
 * first made and does not follow later changes. Most results also depend on what happens to the
 * output argument on failure, so outputs start with marker values.
 */
#include <vexobase/files/VEXOEnvironment.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include <vexobase/core/VEXOReferenceCount.h>

#include "FilePathTestSupport.h"

namespace {

// A variable name no other test uses, unset before and after each test.
constexpr const char* kName = "VEXO_ENVIRONMENT_TEST_VARIABLE";

class VEXOEnvironmentTest : public testing::Test {
protected:
  void SetUp() override { unsetenv(kName); }
  void TearDown() override { unsetenv(kName); }
};

TEST_F(VEXOEnvironmentTest, TextReadsTheLiveEnvironment) {
  VEXOString value("untouched");
  // An unset variable fails and leaves the output as it was. A variable set to the empty string,
  // further down, succeeds and overwrites it.
  EXPECT_EQ(VEXOEnvironment::GetVariable(kName, value), VEXO_RESULT_FAILURE);
  EXPECT_EQ(toUtf8(value), "untouched");

  setenv(kName, "caf\xc3\xa9 = au lait", 1);
  EXPECT_EQ(VEXOEnvironment::GetVariable(kName, value), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(toUtf8(value), "caf\xc3\xa9 = au lait");

  setenv(kName, "", 1);
  EXPECT_EQ(VEXOEnvironment::GetVariable(kName, value), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(toUtf8(value), "");
}

TEST_F(VEXOEnvironmentTest, NumbersAndBooleansConvertTheText) {
  // Each row gives the text and what the integer and the boolean overload make of it. The integer
  // form fails on text that is not a number, while the boolean form accepts whatever is set and
  // yields false for words it does not take as true, "42" included.
  struct Case {
    const char* text; // null: not set
    long intResult;
    int intValue;
    long boolResult;
    bool boolValue;
  };
  const Case cases[] = {
      {nullptr, VEXO_RESULT_FAILURE, -5, VEXO_RESULT_FAILURE, false},
      {"42", VEXO_RESULT_SUCCESS, 42, VEXO_RESULT_SUCCESS, false},
      {"0", VEXO_RESULT_SUCCESS, 0, VEXO_RESULT_SUCCESS, false},
      {"abc", VEXO_RESULT_FAILURE, -5, VEXO_RESULT_SUCCESS, false},
      {"On", VEXO_RESULT_FAILURE, -5, VEXO_RESULT_SUCCESS, true},
      {"yes", VEXO_RESULT_FAILURE, -5, VEXO_RESULT_SUCCESS, true},
      {"off", VEXO_RESULT_FAILURE, -5, VEXO_RESULT_SUCCESS, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "<unset>");
    if (c.text != nullptr)
      setenv(kName, c.text, 1);
    else
      unsetenv(kName);
    // The marker -5 shows that a failed integer read writes nothing.
    int number = -5;
    EXPECT_EQ(VEXOEnvironment::GetVariable(kName, number), c.intResult);
    EXPECT_EQ(number, c.intValue);
    // Starting from true makes a written false visible. The unset row expects false together with
    // a failure, so unlike the integer form the boolean form writes its output even then.
    bool flag = true;
    EXPECT_EQ(VEXOEnvironment::GetVariable(kName, flag), c.boolResult);
    EXPECT_EQ(flag, c.boolValue);
  }
}

TEST_F(VEXOEnvironmentTest, PutAndRemoveChangeTheLiveEnvironment) {
  EXPECT_EQ(VEXOEnvironment::PutVariable(kName, utf8("x=\xc3\xa9")), VEXO_RESULT_SUCCESS);
  ASSERT_NE(std::getenv(kName), nullptr);
  EXPECT_STREQ(std::getenv(kName), "x=\xc3\xa9");

  // Putting an empty string sets the variable to empty; it does not remove it.
  EXPECT_EQ(VEXOEnvironment::PutVariable(kName, VEXOString()), VEXO_RESULT_SUCCESS);
  ASSERT_NE(std::getenv(kName), nullptr);
  EXPECT_STREQ(std::getenv(kName), "");

  // A value held in a non-const string, through the non-const form.
  VEXOString held("held");
  // The pointer's type selects the overload that takes a non-const reference, so this line stops
  // compiling if that overload goes away.
  VEXOResult (*put)(const VEXOString&, VEXOString&) = &VEXOEnvironment::PutVariable;
  EXPECT_EQ(put(kName, held), VEXO_RESULT_SUCCESS);
  EXPECT_STREQ(std::getenv(kName), "held");

  EXPECT_EQ(VEXOEnvironment::RemoveVariable(kName), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(std::getenv(kName), nullptr);
  // Removing a variable that is already gone still succeeds.
  EXPECT_EQ(VEXOEnvironment::RemoveVariable(kName), VEXO_RESULT_SUCCESS);

  // An empty name or one containing "=" is refused for both operations. "A=B" must not be split
  // into a variable A with a value, which the check after the loop confirms.
  for (const char* refused : {"", "A=B"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(VEXOEnvironment::PutVariable(refused, "v"), VEXO_RESULT_FAILURE);
    EXPECT_EQ(VEXOEnvironment::RemoveVariable(refused), VEXO_RESULT_FAILURE);
  }
  EXPECT_EQ(std::getenv("A"), nullptr);
}

TEST_F(VEXOEnvironmentTest, SnapshotIsMadeOnceAndOutlivesItsHandles) {
  VEXOEnvironment* snapshot = VEXOEnvironment::GetEnv();
  ASSERT_NE(snapshot, nullptr);
  // PATH is set for the whole test run; names match ignoring case.
  VEXOValue path;
  EXPECT_EQ(snapshot->Get(VEXOString("path"), path), VEXO_RESULT_SUCCESS);

  // The variable is set only after the snapshot exists, so a live lookup would find it but the
  // snapshot does not. The second GetEnv returns the same object instead of building a fresh one.
  setenv(kName, "later", 1);
  EXPECT_EQ(VEXOEnvironment::GetEnv(), snapshot);
  VEXOValue later;
  EXPECT_EQ(snapshot->Get(VEXOString(kName), later), VEXO_RESULT_FAILURE);

  { VEXOTypedHandle<VEXOProperties> handle(snapshot); }
  // The handle in the block above has released its reference by now; the snapshot has to survive
  // that and still hold its entries.
  EXPECT_GT(VEXOEnvironment::GetEnv()->GetCount(), 0);
}

TEST_F(VEXOEnvironmentTest, ScopedVariableRestoresWhatWasThere) {
  {
    VEXOEnvironmentVariableScoped scoped(kName, "inside");
    EXPECT_STREQ(std::getenv(kName), "inside");
  }
  EXPECT_EQ(std::getenv(kName), nullptr);

  // The variable exists but is empty. Restoring must tell this from an unset variable, which the
  // first block covers, so the end of the test expects an empty string and not null.
  setenv(kName, "", 1);
  {
    // Nested scopes undo in reverse order: the inner one saved "outer" and puts it back before the
    // outer one restores the empty value.
    VEXOEnvironmentVariableScoped outer(kName, "outer");
    {
      VEXOEnvironmentVariableScoped inner(kName, "inner");
      EXPECT_STREQ(std::getenv(kName), "inner");
    }
    EXPECT_STREQ(std::getenv(kName), "outer");
  }
  ASSERT_NE(std::getenv(kName), nullptr);
  EXPECT_STREQ(std::getenv(kName), "");
}

TEST_F(VEXOEnvironmentTest, WorkspaceDirectoryComesFromTheHostVariables) {
  struct Case {
    const char* imageDir;
    const char* qrtIn;
    long result;
    const char* directory;
  };
  // ZEB_IMAGE_DOS_DIR wins when both variables are set and is taken as it is. Otherwise the result
  // is the part of ZEB_QRT_IN before its last separator, "/" or "\": "/opt/zeb/wsabc..." gives
  // "/opt/zeb". "short" has no separator and gives an empty directory, still with success.
  const Case cases[] = {
      {nullptr, nullptr, VEXO_RESULT_FAILURE, "untouched"},
      {"/opt/zeb/image", "/ignored/abcdefghijklmnopqrstuvwx", VEXO_RESULT_SUCCESS, "/opt/zeb/image"},
      {nullptr, "/opt/zeb/ws/bin/abcdefghijklmnopqrstuvwx", VEXO_RESULT_SUCCESS, "/opt/zeb/ws/bin"},
      {nullptr, "C:\\zeb\\ws\\bin\\abcdefghijklmnopqrstuvwx", VEXO_RESULT_SUCCESS, "C:\\zeb\\ws\\bin"},
      {nullptr, "/opt/zeb/ws/abcdefghijklmnopqrstuvwx", VEXO_RESULT_SUCCESS, "/opt/zeb/ws"},
      {nullptr, "/opt/zeb/wsabcdefghijklmnopqrstuvwx", VEXO_RESULT_SUCCESS, "/opt/zeb"},
      {nullptr, "short", VEXO_RESULT_SUCCESS, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.imageDir ? c.imageDir : "-") << " " << (c.qrtIn ? c.qrtIn : "-"));
    // Both variables are set or cleared for each row, so that no value carries over from the row
    // before.
    c.imageDir != nullptr ? setenv("ZEB_IMAGE_DOS_DIR", c.imageDir, 1) : unsetenv("ZEB_IMAGE_DOS_DIR");
    c.qrtIn != nullptr ? setenv("ZEB_QRT_IN", c.qrtIn, 1) : unsetenv("ZEB_QRT_IN");
    VEXOString directory("untouched");
    EXPECT_EQ(VEXOEnvironment::GetWorkspaceDirectory(directory), c.result);
    EXPECT_EQ(toUtf8(directory), c.directory);
  }
  // The fixture clears only kName, so these two have to be removed here.
  unsetenv("ZEB_IMAGE_DOS_DIR");
  unsetenv("ZEB_QRT_IN");
}

} // namespace
