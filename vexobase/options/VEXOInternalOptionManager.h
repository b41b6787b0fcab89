#ifndef VEXOBASE_OPTIONS_VEXOINTERNALOPTIONMANAGER_H
#define VEXOBASE_OPTIONS_VEXOINTERNALOPTIONMANAGER_H

#include <vexobase/containers/VEXOHashMap.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/options/VEXOOption.h>
#include <vexobase/text/VEXOString.h>

class VEXOOptions;

// The options that the translator components keep for themselves, outside
// the option sets handed in by the caller: one process-wide registry, each
// option once under its full name (names compare ignoring case), created on
// first use and kept until the library is unloaded, so that the pointers it
// hands out stay valid until then.
//
// Components that name their options "/Component/rest" can copy one
// component's values onto the options of the same rest under another:
// SynchOptionsBetweenComponents("/XStep", "/XIges") copies the value of
// "/XStep/Write/UnitFactor" onto "/XIges/Write/UnitFactor" when that option
// exists.
//
// Not synchronised: components that use it from several threads need a lock
// of their own.
class VEXOBASE_API VEXOInternalOptionManager {
public:
  // Option name to owned option. The map deletes its options when it is
  // destroyed, and so is not copied: a copy would share them.
  class VEXOBASE_API VEXOInternalOptionsMap : public VEXOHashMap<VEXOString, VEXOOption*> {
  public:
    VEXOInternalOptionsMap();
    virtual ~VEXOInternalOptionsMap();
    VEXOInternalOptionsMap(const VEXOInternalOptionsMap&) = delete;
    VEXOInternalOptionsMap& operator=(const VEXOInternalOptionsMap&) = delete;
  };

  // The option of that name, made when missing, with the value set by the
  // option's own rules: the first value fixes its type, a value of another
  // type is refused and logged. Null only once the registry is gone at
  // unload.
  static VEXOOption* AddOption(const VEXOString& name, const VEXOString& value);
  static VEXOOption* AddOption(const VEXOString& name, int value);
  static VEXOOption* AddOption(const VEXOString& name, double value);
  static VEXOOption* AddOption(const VEXOString& name, bool value);
  // 8-bit text in the default code page; without this form a literal
  // would be taken as the bool true.
  static VEXOOption* AddOption(const VEXOString& name, const char* value);

  // The option of that name, or null; never creates one.
  static VEXOOption* GetOption(const VEXOString& name);

  // Copies the value of every option whose name starts with from (case
  // included) onto the existing option named to followed by the part of
  // that name from its second "/" on.
  static void SynchOptionsBetweenComponents(const VEXOString& from, const VEXOString& to);

private:
  // The registry, built on first use; null once it is destroyed.
  static VEXOInternalOptionsMap* Options();
  static VEXOOption* Fetch(const VEXOString& name, bool create);
  static void FetchAllComponentOptions(const VEXOString& prefix, VEXOOptions& out);
  static void SetComponentOptionsFor(const VEXOString& prefix, VEXOOptions& options);
  template <class T>
  static VEXOOption* Set(const VEXOString& name, const T& value);
};

#endif
