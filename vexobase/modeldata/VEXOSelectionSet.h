#ifndef VEXOBASE_MODELDATA_VEXOSELECTIONSET_H
#define VEXOBASE_MODELDATA_VEXOSELECTIONSET_H

#include <cstdint>

#include <vexobase/containers/VEXOHashList.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>

// A named set of entities, kept by pointer, with a current flag. The set
// never owns its members. Members are visited in the slot order of the set,
// not in the order they were added:
//
//   VEXOSelectionSet::Iterator_t it = set.GetIterator();
//   while (void* member = it.Next())
//     ...
//
// Copies share the member storage, each with its own count: once one of
// them changes, keep using that one only.
class VEXOBASE_API VEXOSelectionSet : public VEXOAllocated {
public:
  // A walk over the members from slot index 0. It reads the set it was
  // made from, which must outlive it and not change during the walk.
  class VEXOBASE_API Iterator_t {
  public:
    explicit Iterator_t(const VEXOHashList<void*>* members, int slot = 0) : slot(slot), members(members) {}

    // The next member, or null when every member was visited.
    void* Next();
    int GetSlot() const { return slot; }

  private:
    std::int32_t slot;
    const VEXOHashList<void*>* members;
  };

  VEXOSelectionSet(const VEXOString& name, bool current);
  VEXOSelectionSet(const VEXOSelectionSet& other);
  VEXOSelectionSet& operator=(const VEXOSelectionSet& other);
  virtual ~VEXOSelectionSet();

  // VEXO_RESULT_FAILURE for null; a member already present stays once.
  VEXOResult AddMember(void* member);
  bool IsMember(void* member) const;
  int SelectionSetLength() const;

  VEXOString GetName() const;
  bool IsCurrent() const;

  Iterator_t GetIterator() const;

private:
  VEXOString name;
  bool current;
  VEXOHashList<void*> members;
};

#endif
