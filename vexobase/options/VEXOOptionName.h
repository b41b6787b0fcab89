#ifndef VEXOBASE_OPTIONS_VEXOOPTIONNAME_H
#define VEXOBASE_OPTIONS_VEXOOPTIONNAME_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/options/VEXOOptionNameTable.h>
#include <vexobase/text/VEXOString.h>

// The registered name of a translator switch.
//
// Every name built from text is entered in one process-wide registry, in
// the order in which the names are built, and leaves it when it is
// destroyed; copies are not registered. The library registers the whole
// table of VEXOOptionNameTable.h at load, one static constant member per
// row (VEXOOptionName::EnableMultiThreading, VEXOOptionName::XStep_Write_
// UnitFactor, ...), so that a translator can name a switch by a typed
// constant and a host can check the keys of an option file with IsValid.
// The registry is a check list only: options may carry any name.
//
// The static members and the registry are built before any static
// initialiser of a library that links this one, and before the default
// initialisers of the program that this library is linked into.
//
// Registration is not synchronised: names built from text at run time must
// be built while no other thread uses the registry. Once loading is done,
// IsValid and Match may run in several threads at once.
class VEXOBASE_API VEXOOptionName : public VEXOAllocated {
public:
  // Copies the name and registers this object.
  VEXOOptionName(const VEXOString& name);
  // A copy holds the same text and is not registered.
  VEXOOptionName(const VEXOOptionName& other);
  // Takes the other's text; this object stays registered (or not) as it was.
  VEXOOptionName& operator=(const VEXOOptionName& other);
  // A registered name leaves the registry.
  ~VEXOOptionName();

  operator VEXOString() const { return name_; }

  // VEXO_RESULT_SUCCESS when the candidate matches at least one registered
  // name (Match gives a score other than 0xFFFF), else VEXO_RESULT_FAILURE.
  static VEXOResult IsValid(const VEXOString& candidate);

  // The score of a pattern against a name: 0 when they are equal ignoring
  // case; otherwise both are split at every "." and, if they have as many
  // pieces, a pattern piece "*" matches any one piece and sets bit i of the
  // score (i counts pieces from 0), other pieces must be equal ignoring
  // case. 0xFFFF when they do not match. Always VEXO_RESULT_SUCCESS.
  static VEXOResult Match(const VEXOString& name, const VEXOString& pattern, int& score);

  // The score of a pattern that matches nothing.
  static constexpr int kNoMatch = 0xFFFF;

#define VEXO_DECLARE_OPTION_NAME(member, text) static const VEXOOptionName member;
  VEXO_OPTION_NAME_TABLE(VEXO_DECLARE_OPTION_NAME)
#undef VEXO_DECLARE_OPTION_NAME

private:
  class Registry;

  VEXOString name_;
  bool registered_;
};

#endif
