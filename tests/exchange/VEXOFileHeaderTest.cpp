/*
 * Checks a file header that keeps rows of key and value in numbered models, one of them selected
 * at a time. Tests fill rows with Set and AddSection, then read them back by key, by position, or
 * as text through dump. Reading, writing, counting and dumping act on the selected model alone, so
 * the order of the SelectModel calls decides what a test sees.
 */
#include <vexobase/exchange/VEXOFileHeader.h>

#include <gtest/gtest.h>

#include <string>

#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

#include <exchange/StreamTestSupport.h>

namespace {

std::string dump(const VEXOFileHeader& header) {
  VEXOStringOutputStream stream;
  {
    // The inner block destroys the formatter before the stream is read, so the text is taken only
    // once the formatter is done with it.
    VEXOStreamFormatter f(&stream);
    f << header;
  }
  return stream.contents();
}

// Read by a static initialiser of this test program, which runs after the
// library's own.
const std::string authorAtLoad = ascii(VEXOFileHeader::AUTHOR);

TEST(VEXOFileHeaderTest, PredefinedKeysHoldTheirTextsFromLoad) {
  EXPECT_EQ(authorAtLoad, "Author");
  // Holds addresses, so the loop compares the static keys themselves and not copies made here.
  const std::pair<const VEXOString*, const char*> keys[] = {
      {&VEXOFileHeader::FILE_NAME, "File Name"},
      {&VEXOFileHeader::MODIFICATION_DATE, "Modification Date"},
      {&VEXOFileHeader::AUTHOR, "Author"},
      {&VEXOFileHeader::ORGANIZATION, "Organization"},
      {&VEXOFileHeader::SOURCE_SYSTEM, "Source System"},
      {&VEXOFileHeader::VERSION, "Version"},
      {&VEXOFileHeader::UNITS, "Units"},
      {&VEXOFileHeader::COMMENT, "Comment"},
      {&VEXOFileHeader::TOLERANCE, "Tolerance"},
      {&VEXOFileHeader::DOCUMENT_TYPE, "Document Type"},
      {&VEXOFileHeader::FORMAT_TYPE, "Format Type"},
      {&VEXOFileHeader::CONFIGURATIONS_COUNT, "Configurations Count"},
      {&VEXOFileHeader::ACTIVE_CONFIGURATION, "Active Configuration"},
      {&VEXOFileHeader::CONFIGURATIONS, "Configurations"},
  };
  for (const auto& key : keys)
    EXPECT_EQ(ascii(*key.first), key.second);
}

TEST(VEXOFileHeaderTest, ANewHeaderHasOneEmptyModelAndDumpsNothing) {
  VEXOFileHeader header;
  EXPECT_EQ(header.GetModelsCount(), 1);
  EXPECT_EQ(header.GetCount(), 0);
  EXPECT_EQ(dump(header), "");
}

TEST(VEXOFileHeaderTest, KeysAreReplacedAndHeadingsAppended) {
  VEXOFileHeader header;
  header.Set(VEXOFileHeader::AUTHOR, "Ann");
  header.Set(VEXOFileHeader::AUTHOR, VEXOString("Bob"));
  header.AddSection("General");
  header.AddSection("General");
  header.Set(VEXOFileHeader::TOLERANCE, VEXOValue(0.01));
  // One Author row, since the second Set replaced the first, two equal headings and one Tolerance
  // row: 1 + 2 + 1 = 4.
  EXPECT_EQ(header.GetCount(), 4);

  VEXOString text;
  ASSERT_EQ(header.Get(VEXOFileHeader::AUTHOR, text), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(ascii(text), "Bob");
  VEXOValue value;
  ASSERT_EQ(header.Get(VEXOFileHeader::TOLERANCE, value), VEXO_RESULT_SUCCESS);
  EXPECT_TRUE(value == VEXOValue(0.01));
  // The same row read into a string gives the number as text.
  ASSERT_EQ(header.Get(VEXOFileHeader::TOLERANCE, text), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(ascii(text), "0.01");
  // A failed lookup must leave the output argument alone; the preset text shows it.
  VEXOString untouched("same");
  EXPECT_EQ(header.Get(VEXOFileHeader::UNITS, untouched), VEXO_RESULT_FAILURE);
  EXPECT_EQ(ascii(untouched), "same");
}

TEST(VEXOFileHeaderTest, RowsByPosition) {
  VEXOFileHeader header;
  header.AddSection("General");
  header.Set(VEXOFileHeader::FILE_NAME, "part.stp");
  VEXOString key;
  VEXOValue value;
  // A heading has a value but no key. Reading it answers a failure code and still fills in the
  // value, so a caller walking the rows cannot take failure to mean that nothing is there.
  EXPECT_TRUE(header.Get(0, key, value).IsFailure());
  EXPECT_EQ(key.length(), 0);
  EXPECT_TRUE(value == VEXOValue("General"));
  ASSERT_EQ(header.Get(1, key, value), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(ascii(key), "File Name");
  EXPECT_TRUE(value == VEXOValue("part.stp"));
  // Two rows make 0 and 1 the valid positions; 2 is the first one past the end.
  EXPECT_EQ(header.Get(2, key, value), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(header.Get(-1, key, value), VEXO_RESULT_INVALID_ARGUMENT);
}

TEST(VEXOFileHeaderTest, ModelsAreSelectedAndGrownOnDemand) {
  VEXOFileHeader header;
  header.Set(VEXOFileHeader::AUTHOR, "Ann");
  // Index 3 is past the single model, so models 1 to 3 are added, and the selected one starts
  // without rows.
  ASSERT_EQ(header.SelectModel(3), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(header.GetModelsCount(), 4);
  EXPECT_EQ(header.GetCount(), 0);
  VEXOString text;
  EXPECT_EQ(header.Get(VEXOFileHeader::AUTHOR, text), VEXO_RESULT_FAILURE);
  header.Set(VEXOFileHeader::AUTHOR, "Cy");

  // A refused index adds no model and keeps the selection: the lookup below still finds the row of
  // model 3.
  EXPECT_EQ(header.SelectModel(-1), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(header.GetModelsCount(), 4);
  ASSERT_EQ(header.Get(VEXOFileHeader::AUTHOR, text), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(ascii(text), "Cy");

  ASSERT_EQ(header.SelectModel(0), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(header.GetModelsCount(), 4);
  ASSERT_EQ(header.Get(VEXOFileHeader::AUTHOR, text), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(ascii(text), "Ann");
}

TEST(VEXOFileHeaderTest, CopiesAreDeep) {
  VEXOFileHeader header;
  header.Set(VEXOFileHeader::AUTHOR, "Ann");
  header.SelectModel(1);
  VEXOFileHeader copy(header);
  EXPECT_EQ(copy.GetModelsCount(), 2);
  copy.Set(VEXOFileHeader::UNITS, "mm");
  // The header still has its empty model 1 selected, so 0 shows that the Units row of the copy did
  // not arrive there.
  EXPECT_EQ(header.GetCount(), 0);
  copy.SelectModel(0);
  copy.Set(VEXOFileHeader::AUTHOR, "Bob");
  header.SelectModel(0);
  VEXOString text;
  header.Get(VEXOFileHeader::AUTHOR, text);
  EXPECT_EQ(ascii(text), "Ann");

  VEXOFileHeader assigned;
  assigned = copy;
  VEXOFileHeader& same = assigned;
  // Self-assignment must keep the rows and both models.
  assigned = same;
  assigned.Get(VEXOFileHeader::AUTHOR, text);
  EXPECT_EQ(ascii(text), "Bob");
  EXPECT_EQ(assigned.GetModelsCount(), 2);
}

TEST(VEXOFileHeaderTest, DumpPadsKeysAndWritesHeadingsAlone) {
  VEXOFileHeader header;
  header.AddSection("General");
  header.Set(VEXOFileHeader::FILE_NAME, "part.stp");
  header.Set(VEXOFileHeader::TOLERANCE, VEXOValue(0.5));
  // "Größe", with two letters outside US-ASCII.
  const unsigned short size[] = {'G', 'r', 0xF6, 0xDF, 'e', 0};
  // Each of the two letters becomes one asterisk, in the key and in the value. Padding counts the
  // written characters, so "Gr**e" gets four more blanks than "File Name" and the colons line up.
  header.Set(VEXOString(size), VEXOString(size));
  // Puts a row in another model, which must not appear in the dump once model 0 is selected again.
  header.SelectModel(1);
  header.Set(VEXOFileHeader::AUTHOR, "Other model");
  header.SelectModel(0);
  EXPECT_EQ(dump(header), "General\n"
                          "File Name                : part.stp\n"
                          "Tolerance                : 0.5\n"
                          "Gr**e                    : Gr**e\n");
}

} // namespace
