/*
 * Turns the type and subtype texts of an annotation into a numbered identifier. A constant table
 * holds one rule per category, and the Is... tests hand their rule to one shared matcher.
 * CreateMechanicalPMIId runs these tests in turn, raises the counter of the category found, or the
 * one for unknown annotations, and builds the text from it. The identifier map is separate:
 * CreateMechanicalPMIId neither reads nor fills it, so a caller stores and looks up replacements
 * itself. FinalizeData resets both the counters and the map.
 */
#include <vexobase/modeldata/VEXOPMIUtils.h>

#include <cstring>

#include <vexobase/text/VEXOStringUtil.h>

namespace {

// How one category is recognised. Any of the three forms decides.
struct Rule {
  // Source types that match, with sourceSubtype (null: any subtype).
  const char* sourceTypes[4];
  // Applies to every entry of sourceTypes alike; a category that needs different subtypes for
  // different types does not fit in one rule.
  const char* sourceSubtype;
  // The subtype that matches under the type "SRCANN_NonSemantic" (null:
  // that form does not apply).
  const char* nonSemanticSubtype;
  // The library's neutral type, whatever the subtype.
  const char* libraryType;
};

// Unfilled places in sourceTypes are null and are skipped by the matcher. This type is shared with
// kDatumTarget, so the subtype tells them apart: SRCANN_Datum with any other subtype matches
// neither and is counted as unknown.
constexpr Rule kDatum = {
    {"SRCANN_Datum"}, "SRCANN_SUBTYPE_DatumSimple", "SRCANN_SUBTYPE_DatumSimple", "VEXO_DatumFeature"};
constexpr Rule kDatumTarget = {
    {"SRCANN_Datum"}, "SRCANN_SUBTYPE_DatumTarget", "SRCANN_SUBTYPE_DatumTarget", "VEXO_DatumTarget"};
// With a null source subtype, SRCANN_SizeAndDimension is enough by itself, whatever the subtype
// says.
constexpr Rule kDimension = {
    {"SRCANN_SizeAndDimension"}, nullptr, "SRCANN_SUBTYPE_CoordinateDimension", "VEXO_Dimension"};
// Only the library type can match here, since there are no source types and no non-semantic
// subtype.
constexpr Rule kVisuDimension = {{}, nullptr, nullptr, "VEXO_VisuDimension"};
// Fills all four places of sourceTypes; a fifth type needs a larger array in Rule.
constexpr Rule kGDT = {{"SRCANN_Form", "SRCANN_Orientation", "SRCANN_Position", "SRCANN_RunOut"},
                       nullptr,
                       "SRCANN_SUBTYPE_GeometricalTolerance",
                       "VEXO_GDT"};
constexpr Rule kRoughness = {{}, nullptr, "SRCANN_SUBTYPE_Roughness", "VEXO_Rough"};
constexpr Rule kNote = {{}, nullptr, "SRCANN_SUBTYPE_Text", "VEXO_Text"};
constexpr Rule kFlagNote = {{}, nullptr, "SRCANN_SUBTYPE_FlagNote", "VEXO_FlagNote"};
constexpr Rule kNOA = {{}, nullptr, "SRCANN_SUBTYPE_Noa", "VEXO_NOA"};
constexpr Rule kWeld = {{}, nullptr, "SRCANN_SUBTYPE_Weld", "VEXO_Welding"};
// The null third field switches off the non-semantic form, so SRCANN_NonSemantic with the view
// subtype is not a view.
constexpr Rule kView = {{"SRCANN_View"}, "SRCANN_SUBTYPE_View", nullptr, "VEXOPMITypeAnnotationView"};
constexpr Rule kCapture = {{}, nullptr, "SRCANN_SUBTYPE_Group", "VEXOPMITypeCapture"};

// Exact, case-sensitive equality with an ASCII name, without building a
// string for it.
bool is(const VEXOString& text, const char* name) {
  // Comparing lengths first rules out a mere prefix and keeps charAt within the text: SRCANN_Datum
  // has 12 characters, so SRCANN_DatumX with 13 fails before any character is read.
  const int length = static_cast<int>(std::strlen(name));
  if (text.length() != length)
    return false;
  for (int i = 0; i < length; ++i) {
    // The cast keeps a byte above 127 from turning negative where char is signed.
    if (text.charAt(i) != static_cast<unsigned char>(name[i]))
      return false;
  }
  return true;
}

// Tries the source form, then the non-semantic form, then the library type. For example,
// SRCANN_NonSemantic with SRCANN_SUBTYPE_Weld fails the first form of kWeld, which has no source
// types, and matches by the second; VEXO_Welding matches by the third with any subtype.
bool matches(const Rule& rule, const VEXOString& type, const VEXOString& subtype) {
  for (const char* source : rule.sourceTypes) {
    if (source != nullptr && is(type, source) &&
        (rule.sourceSubtype == nullptr || is(subtype, rule.sourceSubtype)))
      return true;
  }
  if (rule.nonSemanticSubtype != nullptr && is(type, "SRCANN_NonSemantic") && is(subtype, rule.nonSemanticSubtype))
    return true;
  return is(type, rule.libraryType);
}

constexpr int kExpectedEntries = 12;

} // namespace

std::int32_t VEXOPMIUtils::_nDatumCount = 0;
std::int32_t VEXOPMIUtils::_nDatumTgtCount = 0;
std::int32_t VEXOPMIUtils::_nDimCount = 0;
std::int32_t VEXOPMIUtils::_nVisuDimCount = 0;
std::int32_t VEXOPMIUtils::_nGDTCount = 0;
std::int32_t VEXOPMIUtils::_nRoughnessCount = 0;
std::int32_t VEXOPMIUtils::_nLabelCount = 0;
std::int32_t VEXOPMIUtils::_nFlagNoteCount = 0;
std::int32_t VEXOPMIUtils::_nNoaCount = 0;
std::int32_t VEXOPMIUtils::_nWeldCount = 0;
std::int32_t VEXOPMIUtils::_nViewCount = 0;
std::int32_t VEXOPMIUtils::_nCaptureCount = 0;
std::int32_t VEXOPMIUtils::_nUnknownPMICount = 0;

// Creating an object has a process-wide effect: numbering restarts for all users, so an object
// made halfway through a translation leads to repeated identifiers.
VEXOPMIUtils::VEXOPMIUtils() { FinalizeData(); }

VEXOHashMap<VEXOString, VEXOString>& VEXOPMIUtils::_annotIUnknownPMIIdMap() {
  static VEXOHashMap<VEXOString, VEXOString> map(kExpectedEntries);
  return map;
}

void VEXOPMIUtils::FinalizeData() {
  // A counter added to the class must also be listed here, or its numbers carry on after a reset
  // while the others restart.
  for (std::int32_t* counter : {&_nDatumCount, &_nDatumTgtCount, &_nDimCount, &_nVisuDimCount, &_nGDTCount,
                                &_nRoughnessCount, &_nLabelCount, &_nFlagNoteCount, &_nNoaCount, &_nWeldCount,
                                &_nViewCount, &_nCaptureCount, &_nUnknownPMICount})
    *counter = 0;
  // The map is emptied in place, so references returned earlier by the accessor still name the
  // same object.
  _annotIUnknownPMIIdMap().Reset(kExpectedEntries);
}

VEXOResult VEXOPMIUtils::CreateMechanicalPMIId(VEXOString type, VEXOString subtype, VEXOString& id) {
  struct Category {
    bool (*test)(const VEXOString&, const VEXOString&);
    const char* prefix;
    // Points at the static counter itself, so the increment below outlives this local table.
    std::int32_t* counter;
  };
  // In the order of precedence: the first test that holds decides.
  const Category categories[] = {
      {IsDatum, "DATUM", &_nDatumCount},
      {IsDatumTarget, "DATUMTARGET", &_nDatumTgtCount},
      {IsDimension, "DIMENSION", &_nDimCount},
      {IsVisuDimension, "VISUDIMENSION", &_nVisuDimCount},
      {IsGDT, "GDT", &_nGDTCount},
      {IsRoughness, "ROUGHNESS", &_nRoughnessCount},
      {IsNote, "LABEL", &_nLabelCount},
      {IsFlagNote, "FLAGNOTE", &_nFlagNoteCount},
      {IsNOA, "NOA", &_nNoaCount},
      {IsWeld, "WELD", &_nWeldCount},
      {IsView, "VIEW", &_nViewCount},
      {IsCapture, "CAPTURE", &_nCaptureCount},
  };
  // These defaults stay in force when no test holds; an unrecognised annotation still gets an
  // identifier and a success result.
  const char* prefix = "UNKNOWNPMI";
  std::int32_t* counter = &_nUnknownPMICount;
  // With the present rules no type and subtype pair fits two categories, so the order matters only
  // once a new rule overlaps an old one.
  for (const Category& category : categories) {
    if (category.test(type, subtype)) {
      prefix = category.prefix;
      counter = category.counter;
      break;
    }
  }
  // Incremented before use, so the first number is 1. Counters are independent: after two datums
  // and one GDT, the next datum is DATUM_3 and the next GDT is GDT_2.
  ++*counter;
  id = VEXOString(prefix) + VEXOString("_") + VEXOStringFromInteger(*counter);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOPMIUtils::UpdateMechanicalPMIIdMap(VEXOString key, VEXOString value) {
  // The result is success even when the key was already present and its first value stays.
  _annotIUnknownPMIIdMap().Insert(key, value);
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOPMIUtils::GetMechanicalPMIId(VEXOString key, VEXOString& id) {
  return _annotIUnknownPMIIdMap().Get(key, id) ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

bool VEXOPMIUtils::IsDatum(const VEXOString& type, const VEXOString& subtype) {
  return matches(kDatum, type, subtype);
}

bool VEXOPMIUtils::IsDatumTarget(const VEXOString& type, const VEXOString& subtype) {
  return matches(kDatumTarget, type, subtype);
}

bool VEXOPMIUtils::IsDimension(const VEXOString& type, const VEXOString& subtype) {
  return matches(kDimension, type, subtype);
}

bool VEXOPMIUtils::IsVisuDimension(const VEXOString& type, const VEXOString& subtype) {
  return matches(kVisuDimension, type, subtype);
}

bool VEXOPMIUtils::IsGDT(const VEXOString& type, const VEXOString& subtype) {
  return matches(kGDT, type, subtype);
}

bool VEXOPMIUtils::IsRoughness(const VEXOString& type, const VEXOString& subtype) {
  return matches(kRoughness, type, subtype);
}

bool VEXOPMIUtils::IsNote(const VEXOString& type, const VEXOString& subtype) {
  return matches(kNote, type, subtype);
}

bool VEXOPMIUtils::IsFlagNote(const VEXOString& type, const VEXOString& subtype) {
  return matches(kFlagNote, type, subtype);
}

bool VEXOPMIUtils::IsNOA(const VEXOString& type, const VEXOString& subtype) {
  return matches(kNOA, type, subtype);
}

bool VEXOPMIUtils::IsWeld(const VEXOString& type, const VEXOString& subtype) {
  return matches(kWeld, type, subtype);
}

bool VEXOPMIUtils::IsView(const VEXOString& type, const VEXOString& subtype) {
  return matches(kView, type, subtype);
}

bool VEXOPMIUtils::IsCapture(const VEXOString& type, const VEXOString& subtype) {
  return matches(kCapture, type, subtype);
}
