/*
 * Exercises a configuration reader that turns text into sections, keys and comma-separated values
 * and answers typed queries on them. Helpers feed it a string through a temporary stream and
 * collect its values and error messages. Syntax errors while loading and values of the wrong type
 * go into one list per file object, and that list decides what later loads return. The tests go
 * from well-formed text through errors, conversions, long lines and odd bytes to file paths and
 * shared copies.
 */
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/options/VEXOCfgFile.h>

#include "OptionsTestSupport.h"

namespace {

// Gathers the recorded messages in the order they were added, so a test can compare the whole list
// at once.
std::vector<std::string> Messages(const VEXOCfgFile& file) {
  std::vector<std::string> messages;
  for (int i = 0; i < file.GetErrorCount(); ++i)
    messages.push_back(file.GetErrorMessage(i));
  return messages;
}

std::vector<std::string> Values(const VEXOCfgFileKey& key) {
  std::vector<std::string> values;
  for (int i = 0; i < key.GetNumValues(); ++i)
    values.push_back(toUtf8(key.GetValue(i)));
  return values;
}

// The stream is closed when this returns, so whatever the tests query later must already have been
// taken from it.
VEXOResult Load(VEXOCfgFile& file, const std::string& bytes) {
  StreamOf stream(bytes);
  return file.Load(stream);
}

std::string SectionMessage(long line, const std::string& text) {
  return "Incorrect syntax: line " + std::to_string(line) + ":" + text + " *** \"[section name]' expected.";
}

// The line number counts from 1, and the quoted text has lost its outer blanks: "  :  " is
// reported as ":".
std::string KeyMessage(long line, const std::string& text) {
  return "Incorrect syntax: line " + std::to_string(line) + ":" + text + " *** \"key=value\" expected";
}

TEST(VEXOCfgFileTest, ReadsSectionsKeysAndValues) {
  VEXOCfgFile file;
  // The first separator, "=" or ":", ends the key, so "url = a:b" has the value "a:b". Comment
  // marks count at the start of a line, after any blanks, but not inside the quoted value, which
  // also keeps its quotes. The carriage return after "top = 1" is dropped.
  const std::string text = "# comment\n"
                           "  ; another comment\n"
                           "\n"
                           "\ttop = 1\r\n"
                           "list = 1, 2,3,\n"
                           "path: C:\\dir\n"
                           "url = a:b\n"
                           "quoted = \"x # y ; z\"\n"
                           "[Main ] trailing\n"
                           "k = 1\n"
                           "k = 2\n"
                           "[ ]\n"
                           "late = yes\n"
                           "[main]\n"
                           "[Main]\n"
                           "more = m\n";
  ASSERT_EQ(Load(file, text), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(file.GetErrorCount(), 0);

  // Keys before any header belong to an unnamed section, which both null and the empty string
  // find.
  const VEXOCfgFileSection* unnamed = file.findSection(nullptr);
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(unnamed, file.findSection(""));
  EXPECT_EQ(unnamed->GetSectionName(), "");
  // Five keys stand before the first header. The sixth, "late", follows "[ ]", whose blank name
  // leads back to the unnamed section.
  ASSERT_EQ(unnamed->GetNumKeys(), 6);
  // Only the blanks around the whole value are removed, so "1, 2,3," splits into "1", " 2", "3"
  // and, after the last comma, an empty fourth value.
  const struct {
    const char* name;
    std::vector<std::string> values;
  } expected[] = {
      {"top", {"1"}},   {"list", {"1", " 2", "3", ""}}, {"path", {"C:\\dir"}},
      {"url", {"a:b"}}, {"quoted", {"\"x # y ; z\""}},  {"late", {"yes"}},
  };
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(expected[i].name);
    ASSERT_NE(unnamed->GetKey(i), nullptr);
    EXPECT_EQ(toUtf8(unnamed->GetKey(i)->GetName()), expected[i].name);
    EXPECT_EQ(Values(*unnamed->GetKey(i)), expected[i].values);
  }
  EXPECT_EQ(unnamed->GetKey(6), nullptr);
  EXPECT_EQ(unnamed->GetKey(-1), nullptr);
  EXPECT_EQ(toUtf8(unnamed->GetKey(1)->GetAllValues()), "1, 2,3,");
  EXPECT_EQ(file.GetArraySize("list"), 4);

  // "[Main ]" and "[Main]" are one section, "[main]" another.
  const VEXOCfgFileSection* main = file.findSection("Main");
  ASSERT_NE(main, nullptr);
  // The two "k" lines stay separate keys and "more" joins them from the second "[Main]" header,
  // which makes three.
  ASSERT_EQ(main->GetNumKeys(), 3);
  EXPECT_EQ(toUtf8(main->GetKey(2)->GetName()), "more");
  ASSERT_NE(file.findSection("main"), nullptr);
  EXPECT_EQ(file.findSection("main")->GetNumKeys(), 0);
  EXPECT_EQ(file.findSection("MAIN"), nullptr);

  int v = 0;
  EXPECT_TRUE(file.GetInt("k", v, 0, "Main"));
  // With two keys of the same name the first one answers, so this is 1 and not 2.
  EXPECT_EQ(v, 1);
  // Without a section argument only the unnamed section is searched, and "k" is in "Main".
  EXPECT_FALSE(file.ExistKey("k"));
  EXPECT_TRUE(file.ExistKey("k", "Main"));
  EXPECT_FALSE(file.ExistKey("K", "Main"));
  EXPECT_FALSE(file.ExistKey("k", "Nowhere"));
  EXPECT_EQ(file.GetArraySize("k", "Nowhere"), 0);
  // Asking for missing keys or sections is not an error and must add no message.
  EXPECT_EQ(file.GetErrorCount(), 0);
}

TEST(VEXOCfgFileTest, SyntaxErrorsAreRecordedAndReadingGoesOn) {
  VEXOCfgFile file;
  const std::string text = "a=1\n"
                           "[Main\n"
                           "after = 2\n"
                           "key =\n"
                           "= value\n"
                           "  no separator  \n"
                           "  :  \n"
                           "[Next]\n"
                           "b=3\n";
  // One bad line makes the whole load fail, yet the good lines around it are kept.
  EXPECT_EQ(Load(file, text), VEXO_RESULT_FAILURE);
  EXPECT_EQ(Messages(file),
            (std::vector<std::string>{SectionMessage(2, "[Main"), KeyMessage(4, "key ="), KeyMessage(5, "= value"),
                                      KeyMessage(6, "no separator"), KeyMessage(7, ":")}));
  // The header without "]" left the unnamed section current.
  EXPECT_TRUE(file.ExistKey("a"));
  EXPECT_TRUE(file.ExistKey("after"));
  EXPECT_TRUE(file.ExistKey("b", "Next"));
  // Five messages have the indices 0 to 4; beyond them the answer is null.
  EXPECT_EQ(file.GetErrorMessage(5), nullptr);
  EXPECT_EQ(file.GetErrorMessage(-1), nullptr);
}

TEST(VEXOCfgFileTest, TypedQueries) {
  VEXOCfgFile file;
  ASSERT_EQ(Load(file, "v = x\n"), VEXO_RESULT_SUCCESS);
  // One row gives the outcome of all four queries for one value. An empty optional means that the
  // query must refuse it.
  const struct {
    const char* text;
    // Integers follow the C prefixes: "010" is octal and gives 8, "0x10" gives 16.
    std::optional<int> asInt;
    // Doubles are read as decimal, so "010" gives 10 here, and hexadecimal text is refused.
    std::optional<double> asDouble;
    std::optional<bool> asBool;
    // Accepts integers equal to 0 or 1, "0x1" included, and the words true and false in any case.
    // "010" is refused because it is 8.
    std::optional<int> asLogical;
  } cases[] = {
      {"1", 1, 1.0, {}, 1},
      {"0", 0, 0.0, {}, 0},
      {"-0", 0, -0.0, {}, 0},
      {"010", 8, 10.0, {}, {}},
      {"0x10", 16, {}, {}, {}},
      {"0x1", 1, {}, {}, 1},
      {"+7", 7, 7.0, {}, {}},
      {"-12", -12, -12.0, {}, {}},
      {"2147483647", INT_MAX, 2147483647.0, {}, {}},
      {"-2147483648", INT_MIN, -2147483648.0, {}, {}},
      // Outside int: refused rather than saturated.
      {"2147483648", {}, 2147483648.0, {}, {}},
      {"-2147483649", {}, -2147483649.0, {}, {}},
      {"0x100000000", {}, {}, {}, {}},
      {"99999999999999999999", {}, 1e20, {}, {}},
      {"4294967297", {}, 4294967297.0, {}, {}},
      {"2.5", {}, 2.5, {}, {}},
      {".5", {}, 0.5, {}, {}},
      {"1e3", {}, 1000.0, {}, {}},
      {"-1.5E-2", {}, -0.015, {}, {}},
      {"true", {}, {}, true, 1},
      {"FALSE", {}, {}, false, 0},
      {"True", {}, {}, true, 1},
      {"yes", {}, {}, {}, {}},
      {"12abc", {}, {}, {}, {}},
      {"abc", {}, {}, {}, {}},
      {"1.", {}, 1.0, {}, {}},
      {"e5", {}, {}, {}, {}},
      {"2", 2, 2.0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    VEXOCfgFile one;
    ASSERT_EQ(Load(one, std::string("v=") + c.text + "\n"), VEXO_RESULT_SUCCESS);
    // The start value -99 appears in no row, so it shows that a refused query leaves the output
    // alone.
    int i = -99;
    EXPECT_EQ(one.GetInt("v", i), c.asInt.has_value());
    EXPECT_EQ(i, c.asInt.value_or(-99));
    double d = -99.0;
    EXPECT_EQ(one.GetDouble("v", d), c.asDouble.has_value());
    EXPECT_EQ(d, c.asDouble.value_or(-99.0));
    bool b = false;
    const bool gotBool = one.GetBool("v", b);
    // For a false value the output looks the same whether or not it was written, so the returned
    // flag carries this check.
    EXPECT_EQ(gotBool, c.asBool.has_value());
    EXPECT_EQ(b, c.asBool.value_or(false));
    int logical = -99;
    EXPECT_EQ(one.GetLogical("v", logical), c.asLogical.has_value());
    EXPECT_EQ(logical, c.asLogical.value_or(-99));
    // Each refused query adds exactly one message. "1" is refused only as a bool, which gives 1;
    // "2147483648" passes only as a double, which gives 3; "yes" is refused by all four.
    const int rejected = !c.asInt + !c.asDouble + !c.asBool + !c.asLogical;
    EXPECT_EQ(one.GetErrorCount(), rejected);
  }
}

TEST(VEXOCfgFileTest, RejectedQueriesRecordTheirMessage) {
  VEXOCfgFile file;
  ASSERT_EQ(Load(file, "list = 1, 2,3,\nword = maybe\n"), VEXO_RESULT_SUCCESS);
  int i = 0;
  // The third argument picks one value of the list, counted from 0, so 2 selects "3".
  EXPECT_TRUE(file.GetInt("list", i, 2));
  EXPECT_EQ(i, 3);
  EXPECT_FALSE(file.GetInt("list", i, 1)); // " 2": the blank stays
  EXPECT_FALSE(file.GetInt("list", i, 3)); // empty
  EXPECT_FALSE(file.GetInt("list", i, 4)); // no such value
  EXPECT_FALSE(file.GetInt("list", i, -1));
  double d = 0;
  EXPECT_FALSE(file.GetDouble("word", d));
  bool b = false;
  EXPECT_FALSE(file.GetBool("word", b));
  EXPECT_FALSE(file.GetLogical("word", i));
  // Missing keys and sections record nothing.
  EXPECT_FALSE(file.GetInt("nothing", i));
  EXPECT_FALSE(file.GetBool("word", b, 0, "Nowhere"));
  // Still the 3 from the one accepted query: the refused ones and the missing key did not touch
  // it.
  EXPECT_EQ(i, 3);

  // Expected four times, for the indices 1, 3, 4 and -1. An index outside the list is reported
  // like a value that is not an integer.
  const std::string intMessage = "Incorrect syntax: key:list *** integer value expected.";
  EXPECT_EQ(
      Messages(file),
      (std::vector<std::string>{
          intMessage, intMessage, intMessage, intMessage, "Incorrect syntax: key:word *** double value expected.",
          "Incorrect syntax: key:word *** bool value \"true\" or \"false\" expected.",
          "Incorrect syntax: key:word *** integer \"0\" or \"1\" or string \"TRUE\" or \"FALSE\" expected."}));

  VEXOString s("unchanged");
  EXPECT_TRUE(file.GetString("list", s, 1));
  EXPECT_EQ(toUtf8(s), " 2");
  // With an existing key GetString succeeds even for an index past the end and writes an empty
  // string, whereas GetInt refuses such an index.
  EXPECT_TRUE(file.GetString("list", s, 9));
  EXPECT_EQ(toUtf8(s), "");
  s = VEXOString("unchanged");
  EXPECT_FALSE(file.GetString("nothing", s));
  EXPECT_EQ(toUtf8(s), "unchanged");
}

TEST(VEXOCfgFileTest, LoadsAccumulate) {
  VEXOCfgFile file;
  ASSERT_EQ(Load(file, "a = 1\n[S]\nb = 2\n"), VEXO_RESULT_SUCCESS);
  // The second file starts in the unnamed section again.
  ASSERT_EQ(Load(file, "c = 3\n[S]\nd = 4\n"), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(file.ExistKey("a") && file.ExistKey("c"));
  EXPECT_TRUE(file.ExistKey("b", "S") && file.ExistKey("d", "S"));
  // The second "[S]" adds to the section from the first load instead of starting another one.
  EXPECT_EQ(file.findSection("S")->GetNumKeys(), 2);

  EXPECT_EQ(Load(file, "broken\n"), VEXO_RESULT_FAILURE);
  // Messages from earlier loads stay in the list, so a load of faultless text still returns
  // failure, although its key is stored.
  EXPECT_EQ(Load(file, "clean = 1\n"), VEXO_RESULT_FAILURE);
  EXPECT_TRUE(file.ExistKey("clean"));

  VEXOCfgFile queried;
  int v = 0;
  ASSERT_EQ(Load(queried, "x = y\n"), VEXO_RESULT_SUCCESS);
  // A refused query writes to the same list, which is why the next load fails although its text is
  // correct.
  EXPECT_FALSE(queried.GetInt("x", v));
  EXPECT_EQ(Load(queried, "z = 1\n"), VEXO_RESULT_FAILURE);
}

TEST(VEXOCfgFileTest, LongLinesAreReadInPieces) {
  VEXOCfgFile file;
  const std::string value(1500, 'v');
  ASSERT_EQ(Load(file, "k=" + value + "\nnext = 1\n"), VEXO_RESULT_FAILURE);
  VEXOString s;
  ASSERT_TRUE(file.GetString("k", s));
  // A piece holds at most 1023 characters. "k=" takes two of them, which leaves 1021 for the
  // value; the other 479 form the next piece.
  EXPECT_EQ(toUtf8(s), value.substr(0, 1021));
  // The rest of the line is a line of its own, numbered 2; the message
  // quotes it whole.
  EXPECT_EQ(Messages(file), (std::vector<std::string>{KeyMessage(2, value.substr(1021))}));
  EXPECT_TRUE(file.ExistKey("next"));

  VEXOCfgFile full;
  const std::string piece(1023, 'x');
  ASSERT_EQ(Load(full, piece + "\n"), VEXO_RESULT_FAILURE);
  EXPECT_EQ(Messages(full), (std::vector<std::string>{KeyMessage(1, piece)}));
}

TEST(VEXOCfgFileTest, ArbitraryBytesAreReadWithoutHarm) {
  const struct {
    const char* what;
    // The lengths are given explicitly because a string built from a bare literal would end at its
    // first NUL byte.
    std::string bytes;
    // Long runs are counted in pieces of 1023: 5000 bytes make 5 pieces, and 1048576 bytes make
    // 1025 full ones plus a single byte, so 1026 messages.
    int messages;
  } cases[] = {
      {"only =", std::string(5000, '='), 5},
      {"NUL bytes", std::string("a=1\0zz\nb\0=2\n\0\0\0\n", 16), 1},
      {"binary", std::string("\x01\xff\xfe=\x80\n[\xc3\x28]\n\x7f:\x00", 13), 1},
      {"one megabyte line", std::string(1 << 20, 'q'), 1026},
      {"no line end", "a=1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VEXOCfgFile file;
    EXPECT_EQ(Load(file, c.bytes), c.messages > 0 ? VEXO_RESULT_FAILURE : VEXO_RESULT_SUCCESS);
    EXPECT_EQ(file.GetErrorCount(), c.messages);
  }

  // The text before a NUL byte is the line.
  VEXOCfgFile nul;
  Load(nul, std::string("a=1\0zz\nb\0=2\n", 12));
  int v = 0;
  EXPECT_TRUE(nul.GetInt("a", v));
  // The "=2" after the NUL byte in the second line is lost, so only "b" remains, which has no
  // separator.
  EXPECT_EQ(Messages(nul), (std::vector<std::string>{KeyMessage(2, "b")}));

  // Switches 20000 times between two sections that already exist after the first round. Each
  // switch must find the old section again, so "T" collects all the keys and "S" stays empty.
  std::string sections;
  for (int i = 0; i < 20000; ++i)
    sections += "[S]\n[T]\nk = " + std::to_string(i) + "\n";
  VEXOCfgFile repeated;
  ASSERT_EQ(Load(repeated, sections), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(repeated.findSection("T")->GetNumKeys(), 20000);
  EXPECT_EQ(repeated.findSection("S")->GetNumKeys(), 0);
}

TEST(VEXOCfgFileTest, LoadFromPath) {
  VEXOCfgFile file;
  EXPECT_EQ(file.Load(VEXOFilePath()), VEXO_RESULT_INVALID_ARGUMENT);
  // A missing file and a directory give the same open error, while an empty path counts as an
  // invalid argument.
  EXPECT_EQ(file.Load(VEXOFilePath("/nonexistent/vexo/options.ini")), VEXO_RESULT_FILE_OPEN_ERROR);
  EXPECT_EQ(file.Load(VEXOFilePath("/tmp")), VEXO_RESULT_FILE_OPEN_ERROR);
  // The cast selects the overload that takes a stream.
  EXPECT_EQ(file.Load(static_cast<std::FILE*>(nullptr)), VEXO_RESULT_INVALID_ARGUMENT);
  // None of the failed loads may have created a section, not even the unnamed one.
  EXPECT_EQ(file.findSection(nullptr), nullptr);

  const ScratchFile ini("[Units]\nlength = mm\n");
  ASSERT_EQ(file.Load(VEXOFilePath(ini.Name().c_str())), VEXO_RESULT_SUCCESS);
  VEXOString unit;
  EXPECT_TRUE(file.GetString("length", unit, 0, "Units"));
  EXPECT_EQ(toUtf8(unit), "mm");
}

TEST(VEXOCfgFileTest, AssignmentSharesAndDeletesOnce) {
  VEXOCfgFile copy;
  {
    // Lives only in this inner block, so that the copy outlives the object it was assigned from.
    VEXOCfgFile file;
    ASSERT_EQ(Load(file, "a = 1\n[S]\nb = 2\n"), VEXO_RESULT_SUCCESS);
    copy = file;
    EXPECT_TRUE(copy.ExistKey("b", "S"));
    // One list: a load through either is seen by both.
    ASSERT_EQ(Load(copy, "[T]\nc = 3\n"), VEXO_RESULT_SUCCESS);
    EXPECT_TRUE(file.ExistKey("c", "T"));
  }
  // The sections went with the file; their slots are skipped.
  EXPECT_EQ(copy.findSection("S"), nullptr);
  EXPECT_FALSE(copy.ExistKey("a"));
  // The copy can still be loaded after that; the unnamed section is created afresh.
  ASSERT_EQ(Load(copy, "d = 4\n"), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(copy.ExistKey("d"));

  VEXOCfgFileSection section("S");
  // createKey adds a new key even when the name exists, and findKey returns the first, whose value
  // is "1".
  section.createKey("k")->AppendValue("1");
  section.createKey("k")->AppendValue("2");
  EXPECT_EQ(section.GetNumKeys(), 2);
  EXPECT_EQ(toUtf8(section.findKey("k")->GetValue(0)), "1");
  EXPECT_EQ(section.findKey("K"), nullptr);
  // A key without values answers with empty strings, also for index 0, which does not exist.
  VEXOCfgFileKey empty("e");
  EXPECT_EQ(toUtf8(empty.GetAllValues()), "");
  EXPECT_EQ(toUtf8(empty.GetValue(0)), "");
}

} // namespace
