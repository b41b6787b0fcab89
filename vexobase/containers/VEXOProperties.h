#ifndef VEXOBASE_CONTAINERS_VEXOPROPERTIES_H
#define VEXOBASE_CONTAINERS_VEXOPROPERTIES_H

#include <vexobase/containers/VEXOHashMap.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>
#include <vexobase/values/VEXOValue.h>

class VEXOStreamFormatter;

// A shared set of named values: name=value settings such as a translator's
// options or the process environment.
//
// Names compare ignoring case ("Units" and "UNITS" are one property); a
// property keeps the spelling its name had when it was first set. Entries
// sit in a hash map built for 12 entries, so walking them by index gives
// the order of the map's slots, not that of insertion or of the names.
//
// A copy shares the map's slot arrays with its source (as dynamic arrays
// share their storage): changing a value through one is seen by both, as
// long as neither adds enough entries to grow its map. Not synchronised;
// the reference count is atomic.
class VEXOBASE_API VEXOProperties : public VEXOReferenceCount {
public:
  VEXOProperties();
  VEXOProperties(const VEXOProperties& other);
  ~VEXOProperties() override;

  // The entry at position index of the walk over the used slots; failure,
  // outputs untouched, for an index below 0 or at least GetCount().
  virtual VEXOResult Get(int index, VEXOString& name, VEXOValue& value) const;
  // The value of the property whose name equals name ignoring case; failure,
  // value untouched, when there is none.
  virtual VEXOResult Get(const VEXOString& name, VEXOValue& value) const;
  // "name=value": splits at the first "=", which must not be the first
  // character, and sets name to the string value of the rest ("a=b=c" sets
  // a to "b=c"). Without such a "=" nothing changes and the result is
  // failure.
  virtual VEXOResult Set(const VEXOString& assignment);
  // Replaces the value of an existing property (keeping its stored name) or
  // adds a new one.
  virtual VEXOResult Set(const VEXOString& name, const VEXOValue& value);
  virtual int GetCount() const;

private:
  VEXOProperties& operator=(const VEXOProperties&) = delete;

  VEXOHashMap<VEXOString, VEXOValue> map_;
};

// One line name=value per property with a non-empty name, sorted by name in
// code point order (case-sensitive), numbers written with "." as decimal
// separator whatever the C locale. No margin is written.
VEXOBASE_API VEXOStreamFormatter& operator<<(VEXOStreamFormatter& f, const VEXOProperties& properties);

#endif
