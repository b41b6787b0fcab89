/*
 * Checks how type and subtype strings are sorted into PMI categories, how identifiers are numbered
 * within a category, and how a map from identifiers to other texts behaves. The functions are
 * static and share counters and a map across calls, so what one call returns depends on the calls
 * before it. The fixture clears that state around each test, and the tests also reset it midway to
 * see numbering restart and the map empty.
 */
#include <vexobase/modeldata/VEXOPMIUtils.h>

#include <gtest/gtest.h>

#include <string>

#include <support/StringText.h>

namespace {

// Each call uses up a number in its category, so calling it twice with the same arguments gives
// two different identifiers. It also expects success for types that match no category, since those
// still get an identifier.
std::string create(const char* type, const char* subtype = "") {
  VEXOString id;
  EXPECT_EQ(VEXOPMIUtils::CreateMechanicalPMIId(VEXOString(type), VEXOString(subtype), id), VEXO_RESULT_SUCCESS);
  return ascii(id);
}

// Resets on both sides of a test: before it, so that numbers start at 1 whatever ran earlier, and
// after it, so that nothing stays behind for other tests in the same process.
class VEXOPMIUtilsTest : public ::testing::Test {
protected:
  void SetUp() override { VEXOPMIUtils::FinalizeData(); }
  void TearDown() override { VEXOPMIUtils::FinalizeData(); }
};

TEST_F(VEXOPMIUtilsTest, ClassifiesEveryForm) {
  struct Case {
    // Types match exactly: "vexo_gdt" and "VEXO_GDT " with a trailing blank both end up as
    // UNKNOWNPMI.
    const char* type;
    // Some types need a particular subtype, as SRCANN_Datum does, while others ignore it, as
    // "whatever" and "x" show.
    const char* subtype;
    const char* id;
  };
  // Each category's first identifier, by each of its forms in turn after
  // a reset.
  const Case cases[] = {
      {"SRCANN_Datum", "SRCANN_SUBTYPE_DatumSimple", "DATUM_1"},
      {"SRCANN_NonSemantic", "SRCANN_SUBTYPE_DatumSimple", "DATUM_1"},
      {"VEXO_DatumFeature", "anything", "DATUM_1"},
      {"SRCANN_Datum", "SRCANN_SUBTYPE_DatumTarget", "DATUMTARGET_1"},
      {"SRCANN_NonSemantic", "SRCANN_SUBTYPE_DatumTarget", "DATUMTARGET_1"},
      {"VEXO_DatumTarget", "", "DATUMTARGET_1"},
      {"SRCANN_SizeAndDimension", "", "DIMENSION_1"},
      {"SRCANN_SizeAndDimension", "whatever", "DIMENSION_1"},
      {"SRCANN_NonSemantic", "SRCANN_SUBTYPE_CoordinateDimension", "DIMENSION_1"},
      {"VEXO_Dimension", "", "DIMENSION_1"},
      {"VEXO_VisuDimension", "", "VISUDIMENSION_1"},
      {"SRCANN_Form", "", "GDT_1"},
      {"SRCANN_Orientation", "x", "GDT_1"},
      {"SRCANN_Position", "", "GDT_1"},
      {"SRCANN_RunOut", "", "GDT_1"},
      {"SRCANN_NonSemantic", "SRCANN_SUBTYPE_GeometricalTolerance", "GDT_1"},
      {"VEXO_GDT", "", "GDT_1"},
      {"SRCANN_NonSemantic", "SRCANN_SUBTYPE_Roughness", "ROUGHNESS_1"},
      {"VEXO_Rough", "", "ROUGHNESS_1"},
      {"SRCANN_NonSemantic", "SRCANN_SUBTYPE_Text", "LABEL_1"},
      {"VEXO_Text", "", "LABEL_1"},
      {"SRCANN_NonSemantic", "SRCANN_SUBTYPE_FlagNote", "FLAGNOTE_1"},
      {"VEXO_FlagNote", "", "FLAGNOTE_1"},
      {"SRCANN_NonSemantic", "SRCANN_SUBTYPE_Noa", "NOA_1"},
      {"VEXO_NOA", "", "NOA_1"},
      {"SRCANN_NonSemantic", "SRCANN_SUBTYPE_Weld", "WELD_1"},
      {"VEXO_Welding", "", "WELD_1"},
      {"SRCANN_View", "SRCANN_SUBTYPE_View", "VIEW_1"},
      {"VEXOPMITypeAnnotationView", "", "VIEW_1"},
      {"SRCANN_NonSemantic", "SRCANN_SUBTYPE_Group", "CAPTURE_1"},
      {"VEXOPMITypeCapture", "", "CAPTURE_1"},
      // Forms that do not exist, wrong case, wrong subtype.
      {"SRCANN_Datum", "SRCANN_SUBTYPE_Other", "UNKNOWNPMI_1"},
      {"SRCANN_View", "", "UNKNOWNPMI_1"},
      {"SRCANN_NonSemantic", "SRCANN_SUBTYPE_View", "UNKNOWNPMI_1"},
      {"SRCANN_Roughness", "", "UNKNOWNPMI_1"},
      {"SRCANN_NonSemantic", "", "UNKNOWNPMI_1"},
      {"vexo_gdt", "", "UNKNOWNPMI_1"},
      {"VEXO_GDT ", "", "UNKNOWNPMI_1"},
      {"", "", "UNKNOWNPMI_1"},
  };
  for (const Case& c : cases) {
    // Without this reset the second datum case would yield DATUM_2 instead of DATUM_1.
    VEXOPMIUtils::FinalizeData();
    EXPECT_EQ(create(c.type, c.subtype), c.id) << c.type << " / " << c.subtype;
  }
}

TEST_F(VEXOPMIUtilsTest, NumbersRunPerCategoryAndRestartAfterReset) {
  EXPECT_EQ(create("VEXO_GDT"), "GDT_1");
  EXPECT_EQ(create("VEXO_GDT"), "GDT_2");
  EXPECT_EQ(create("VEXO_GDT"), "GDT_3");
  // Another category begins at 1 although GDT has already reached 3.
  EXPECT_EQ(create("SRCANN_Datum", "SRCANN_SUBTYPE_DatumSimple"), "DATUM_1");
  EXPECT_EQ(create("nothing"), "UNKNOWNPMI_1");
  // SRCANN_Form counts in the same category as VEXO_GDT: three identifiers so far and eight more
  // make 11, so the next is GDT_12.
  for (int i = 0; i < 8; ++i)
    create("SRCANN_Form");
  EXPECT_EQ(create("SRCANN_Form"), "GDT_12");
  // The number follows on from the datum made above through a different type, because the counter
  // belongs to the category and not to the type string.
  EXPECT_EQ(create("VEXO_DatumFeature"), "DATUM_2");

  // Constructing an object restarts the numbering just as FinalizeData does, which takes GDT from
  // 12 back to 1.
  const VEXOPMIUtils reset;
  EXPECT_EQ(create("VEXO_GDT"), "GDT_1");
  EXPECT_EQ(create("VEXO_DatumFeature"), "DATUM_1");
  EXPECT_EQ(create("nothing"), "UNKNOWNPMI_1");
}

TEST_F(VEXOPMIUtilsTest, IdMapKeepsTheFirstValueWhateverTheCase) {
  EXPECT_EQ(VEXOPMIUtils::UpdateMechanicalPMIIdMap(VEXOString("UNKNOWNPMI_1"), VEXOString("Note A")),
            VEXO_RESULT_SUCCESS);
  // The key differs from the first only in case, so it names the same entry. The call reports
  // success but "Note A" stays.
  EXPECT_EQ(VEXOPMIUtils::UpdateMechanicalPMIIdMap(VEXOString("unknownpmi_1"), VEXOString("Note B")),
            VEXO_RESULT_SUCCESS);
  VEXOString id;
  EXPECT_EQ(VEXOPMIUtils::GetMechanicalPMIId(VEXOString("UnknownPMI_1"), id), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(ascii(id), "Note A");
  EXPECT_EQ(VEXOPMIUtils::GetMechanicalPMIId(VEXOString("unknownpmi_1"), id), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(ascii(id), "Note A");

  // A failed lookup must leave the caller's string as it was, so the string gets a recognisable
  // value first.
  id = VEXOString("kept");
  EXPECT_EQ(VEXOPMIUtils::GetMechanicalPMIId(VEXOString("UNKNOWNPMI_2"), id), VEXO_RESULT_FAILURE);
  EXPECT_EQ(ascii(id), "kept");
}

TEST_F(VEXOPMIUtilsTest, IdMapGrowsAndEmptiesOnReset) {
  for (int i = 1; i <= 40; ++i) {
    const std::string key = "UNKNOWNPMI_" + std::to_string(i);
    const std::string value = "target" + std::to_string(i);
    VEXOPMIUtils::UpdateMechanicalPMIIdMap(VEXOString(key.c_str()), VEXOString(value.c_str()));
  }
  for (int i = 1; i <= 40; ++i) {
    // Entries were stored under upper-case keys and are read back in lower case, so matching
    // without regard to case must also hold once the map has grown.
    const std::string key = "unknownpmi_" + std::to_string(i);
    VEXOString id;
    // Stops at the first missing entry and names its key, since the value check after it would
    // mean nothing.
    ASSERT_EQ(VEXOPMIUtils::GetMechanicalPMIId(VEXOString(key.c_str()), id), VEXO_RESULT_SUCCESS) << key;
    EXPECT_EQ(ascii(id), "target" + std::to_string(i));
  }
  VEXOPMIUtils::FinalizeData();
  VEXOString id;
  EXPECT_EQ(VEXOPMIUtils::GetMechanicalPMIId(VEXOString("UNKNOWNPMI_1"), id), VEXO_RESULT_FAILURE);
}

} // namespace
