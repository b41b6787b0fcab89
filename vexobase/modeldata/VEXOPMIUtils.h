#ifndef VEXOBASE_MODELDATA_VEXOPMIUTILS_H
#define VEXOBASE_MODELDATA_VEXOPMIUTILS_H

#include <cstdint>

#include <vexobase/containers/VEXOHashMap.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>

// Stable, readable identifiers for product manufacturing information.
//
// An annotation is classified from its type and subtype texts (a source
// format's "SRCANN_" names or the library's neutral "VEXO_" and
// "VEXOPMIType" names, compared exactly, case included) into one of twelve
// categories, or none; its identifier is the category's name, "_" and a
// running number per category: DATUM_1, GDT_12, UNKNOWNPMI_3.
//
// A second service maps the identifiers of unclassified annotations to the
// identifiers a translator chose for them; keys are compared ignoring case
// and the first value stored for a key stays.
//
// All state is process-wide and unsynchronised: use it from one thread at a
// time. Constructing an object or calling FinalizeData resets the counters
// and empties the map, so that identifiers restart at 1.
class VEXOBASE_API VEXOPMIUtils : public VEXOAllocated {
public:
  VEXOPMIUtils();

  static void FinalizeData();

  static VEXOResult CreateMechanicalPMIId(VEXOString type, VEXOString subtype, VEXOString& id);
  static VEXOResult UpdateMechanicalPMIIdMap(VEXOString key, VEXOString value);
  // VEXO_RESULT_FAILURE, id unchanged, when the key is absent.
  static VEXOResult GetMechanicalPMIId(VEXOString key, VEXOString& id);

private:
  static bool IsDatum(const VEXOString& type, const VEXOString& subtype);
  static bool IsDatumTarget(const VEXOString& type, const VEXOString& subtype);
  static bool IsDimension(const VEXOString& type, const VEXOString& subtype);
  static bool IsVisuDimension(const VEXOString& type, const VEXOString& subtype);
  static bool IsGDT(const VEXOString& type, const VEXOString& subtype);
  static bool IsRoughness(const VEXOString& type, const VEXOString& subtype);
  static bool IsNote(const VEXOString& type, const VEXOString& subtype);
  static bool IsFlagNote(const VEXOString& type, const VEXOString& subtype);
  static bool IsNOA(const VEXOString& type, const VEXOString& subtype);
  static bool IsWeld(const VEXOString& type, const VEXOString& subtype);
  static bool IsView(const VEXOString& type, const VEXOString& subtype);
  static bool IsCapture(const VEXOString& type, const VEXOString& subtype);

  // Built on first use, so that callers' static initialisers may use it.
  static VEXOHashMap<VEXOString, VEXOString>& _annotIUnknownPMIIdMap();

  static std::int32_t _nDatumCount;
  static std::int32_t _nDatumTgtCount;
  static std::int32_t _nDimCount;
  static std::int32_t _nVisuDimCount;
  static std::int32_t _nGDTCount;
  static std::int32_t _nRoughnessCount;
  static std::int32_t _nLabelCount;
  static std::int32_t _nFlagNoteCount;
  static std::int32_t _nNoaCount;
  static std::int32_t _nWeldCount;
  static std::int32_t _nViewCount;
  static std::int32_t _nCaptureCount;
  static std::int32_t _nUnknownPMICount;
};

#endif
