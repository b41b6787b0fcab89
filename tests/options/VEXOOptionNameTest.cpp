/*
 * Checks the table of registered option names and the pattern matching on top of it. Names are
 * split into pieces at ".", not at "/", and a piece that is just "*" in the pattern takes the
 * piece at the same position. Validity is a question put to the live registry: a candidate is
 * valid while it matches some registered name, so the tests that build names depend on how long
 * those objects live.
 */
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <vexobase/containers/VEXOHashMap.h>
#include <vexobase/options/VEXOOptionName.h>

#include "OptionsTestSupport.h"

namespace {

// Read by this program's own static initialisation, which runs after the
// library has built its table.
const VEXOString kEarlyName = VEXOOptionName::FileTolerance;

// One line of the name table. The constant is held by address, so the tests read the registered
// object itself and not a copy of it.
struct Row {
  const char* member;
  const char* text;
  const VEXOOptionName* constant;
};

// The library's table macro applies the row macro to its entries, and #member turns the member
// into text. A row added to the library's table is therefore tested without a change here.
const Row kTable[] = {
#define VEXO_TEST_ROW(member, text) {#member, text, &VEXOOptionName::member},
    VEXO_OPTION_NAME_TABLE(VEXO_TEST_ROW)
#undef VEXO_TEST_ROW
};

// The member-name rule: the text without its leading "/", with "/", ".",
// "!", "|" and blank written as "_".
std::string MemberFor(std::string text) {
  // Only one leading slash goes; later ones become "_". "/XStep/Write/UnitFactor" gives
  // "XStep_Write_UnitFactor".
  if (!text.empty() && text[0] == '/')
    text.erase(0, 1);
  for (char& c : text) {
    if (c == '/' || c == '.' || c == '!' || c == '|' || c == ' ')
      c = '_';
  }
  return text;
}

// Match reports success even when the pattern does not fit; the misfit shows only in the score, as
// 0xFFFF. Starting at -1 exposes a call that leaves the score unwritten.
int Score(const char* name, const char* pattern) {
  int score = -1;
  EXPECT_EQ(VEXOOptionName::Match(VEXOString(name), VEXOString(pattern), score), VEXO_RESULT_SUCCESS);
  return score;
}

TEST(VEXOOptionNameTest, EveryRowIsRegisteredUnderItsMember) {
  const std::regex syntax("[A-Za-z0-9 _/.!|]{1,65}");
  std::set<std::string> texts;
  for (const Row& row : kTable) {
    SCOPED_TRACE(row.text);
    EXPECT_TRUE(std::regex_match(row.text, syntax));
    EXPECT_EQ(MemberFor(row.text), row.member);
    EXPECT_EQ(toUtf8(*row.constant), row.text);
    // The set compares exact text, so this catches a repeated spelling but not two that differ in
    // case.
    EXPECT_TRUE(texts.insert(row.text).second) << "listed twice";
    EXPECT_EQ(VEXOOptionName::IsValid(VEXOString(row.text)), VEXO_RESULT_SUCCESS);
  }
  EXPECT_EQ(toUtf8(kEarlyName), "FileTolerance");
}

TEST(VEXOOptionNameTest, TableHoldsTheNamesTranslatorsShare) {
  for (const char* name :
       {"EnableMultiThreading", "NumberOfProcessorsToUse", "FileTolerance", "AcceptBadData", "DateFormat",
        "/XStep/Write/UnitFactor", "/XStep/ReadScaleFactor", "/XIges/Import/Mode/Solid/Trim.true/Stitch",
        "/XIges/Write/UnitFactor", "Import/ApplyScale.true/Value"})
    EXPECT_EQ(VEXOOptionName::IsValid(VEXOString(name)), VEXO_RESULT_SUCCESS) << name;
}

TEST(VEXOOptionNameTest, MatchScores) {
  // A "*" at piece i adds 2^i, counted from 0 on the left: "*.b.*" scores 1 + 4 = 5 and "*.*.*"
  // scores 1 + 2 + 4 = 7. An exact fit scores 0, so lower is closer. The piece counts must agree,
  // which is why "*" alone does not fit a name with a dot.
  const struct {
    const char* name;
    const char* pattern;
    int score;
  } cases[] = {
      {"/XStep/Write/UnitFactor", "/xstep/write/UNITFACTOR", 0},
      {"/XStep/Write/UnitFactor", "*", 1},
      {"/XIges/Import/Mode/Solid/Trim.true/Stitch", "*.true/Stitch", 1},
      {"/XIges/Import/Mode/Solid/Trim.true/Stitch", "*.TRUE/stitch", 1},
      {"/XIges/Import/Mode/Solid/Trim.true/Stitch", "*.false/Stitch", 0xFFFF},
      {"/XIges/Import/Mode/Solid/Trim.true/Stitch", "*", 0xFFFF},
      {"a.b.c", "*.*.*", 7},
      {"a.b.c", "a.*.c", 2},
      {"a.b.c", "*.b.*", 5},
      {"a.b.c", "a.b.d", 0xFFFF},
      {"a.b.c", "a.b", 0xFFFF},
      // A wildcard is a whole piece: it matches nothing inside one.
      {"ab.c", "a*.c", 0xFFFF},
      {"a..c", "a.*.c", 2},
      {"a..c", "a..c", 0},
      {"", "", 0},
      {"", "*", 0xFFFF},
      {"a", "", 0xFFFF},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Score(c.name, c.pattern), c.score) << c.name << " / " << c.pattern;
}

TEST(VEXOOptionNameTest, IsValidMatchesAnyRegisteredName) {
  // The candidate plays the pattern here. "Import/ApplyScale.*" fits
  // "Import/ApplyScale.true/Value", while "Import.*" fails because its first piece would have to
  // be the whole "Import/ApplyScale".
  const struct {
    const char* candidate;
    long result;
  } cases[] = {
      {"enablemultithreading", VEXO_RESULT_SUCCESS},
      {"/XSTEP/write/unitfactor", VEXO_RESULT_SUCCESS},
      {"*", VEXO_RESULT_SUCCESS},
      {"*.true/Stitch", VEXO_RESULT_SUCCESS},
      {"*.*", VEXO_RESULT_SUCCESS},
      {"*.false/Stitch", VEXO_RESULT_FAILURE},
      // "*/Value" is a piece of its own, not a wildcard.
      {"Import/ApplyScale.*/Value", VEXO_RESULT_FAILURE},
      {"Import/ApplyScale.*", VEXO_RESULT_SUCCESS},
      {"Import.*", VEXO_RESULT_FAILURE},
      {"EnableMultiThreadin", VEXO_RESULT_FAILURE},
      {"EnableMultiThreading.", VEXO_RESULT_FAILURE},
      {"", VEXO_RESULT_FAILURE},
      {"*.*.*.*.*.*.*.*.*.*", VEXO_RESULT_FAILURE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VEXOOptionName::IsValid(VEXOString(c.candidate)), c.result) << c.candidate;
}

TEST(VEXOOptionNameTest, CaseIsIgnoredBeyondAscii) {
  const VEXOString registered = utf8("/XStep/Write/Header/Größe.Ébauche");
  const VEXOString spelling = utf8("/xstep/write/header/GRÖSSE.ébauche");
  ASSERT_TRUE(registered.equalsIgnoreCase(spelling));
  // Spellings that compare equal must also hash equal, or a hashed lookup would miss the name.
  // Here "ß" equals "SS", so even the lengths differ.
  ASSERT_EQ(VEXOStringHashIgnoreCase(registered), VEXOStringHashIgnoreCase(spelling));
  // The registration lasts as long as this object, so it has to stay in scope for the checks
  // below.
  const VEXOOptionName name(registered);
  EXPECT_EQ(VEXOOptionName::IsValid(spelling), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(VEXOOptionName::IsValid(utf8("/xstep/write/header/GRÖSSE.*")), VEXO_RESULT_SUCCESS);
}

TEST(VEXOOptionNameTest, NamesBuiltFromTextRegisterUntilDestroyed) {
  const VEXOString text("/XPlugin/Read/Switch");
  EXPECT_EQ(VEXOOptionName::IsValid(text), VEXO_RESULT_FAILURE);
  {
    VEXOOptionName first(text);
    {
      // Two live objects now hold the same name in different case. Destroying one must not end the
      // registration of the other.
      VEXOOptionName second(VEXOString("/xplugin/read/SWITCH"));
      EXPECT_EQ(VEXOOptionName::IsValid(text), VEXO_RESULT_SUCCESS);
    }
    // The other spelling is gone; the first name still holds the text.
    EXPECT_EQ(VEXOOptionName::IsValid(text), VEXO_RESULT_SUCCESS);
    // This text has no dot and so is one piece; a "*" between slashes is an ordinary character.
    EXPECT_EQ(VEXOOptionName::IsValid(VEXOString("/XPlugin/*/Switch")), VEXO_RESULT_FAILURE);
  }
  EXPECT_EQ(VEXOOptionName::IsValid(text), VEXO_RESULT_FAILURE);
  EXPECT_EQ(VEXOOptionName::IsValid(VEXOString("*")), VEXO_RESULT_SUCCESS);
}

TEST(VEXOOptionNameTest, CopiesAreNotRegistered) {
  const VEXOString text("XPluginSwitch");
  // Made on the heap so that it can be destroyed while its copy lives on. The copy keeps the text
  // but does not keep the name valid.
  VEXOOptionName* original = new VEXOOptionName(text);
  const VEXOOptionName copy(*original);
  delete original;
  EXPECT_EQ(toUtf8(copy), "XPluginSwitch");
  EXPECT_EQ(VEXOOptionName::IsValid(text), VEXO_RESULT_FAILURE);

  // Assignment changes the text of a registered name, which stays
  // registered under its new text.
  VEXOOptionName registered(VEXOString("XPluginOld"));
  // Only the text is taken over, not the unregistered state of the source. The registry must
  // follow, dropping the old text and accepting the new one.
  registered = copy;
  EXPECT_EQ(VEXOOptionName::IsValid(VEXOString("XPluginOld")), VEXO_RESULT_FAILURE);
  EXPECT_EQ(VEXOOptionName::IsValid(text), VEXO_RESULT_SUCCESS);
  VEXOOptionName unregistered(copy);
  unregistered = VEXOOptionName::FileTolerance;
  EXPECT_EQ(toUtf8(unregistered), "FileTolerance");
}

} // namespace
