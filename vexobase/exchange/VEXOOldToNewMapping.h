#ifndef VEXOBASE_EXCHANGE_VEXOOLDTONEWMAPPING_H
#define VEXOBASE_EXCHANGE_VEXOOLDTONEWMAPPING_H

#include <cstdint>

#include <vexobase/containers/VEXOHashMap.h>
#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

// For each entity a translator replaces (merging, healing, re-creating), the
// entity that replaces it, so that references to the old entities can be
// redirected: a hash map from one opaque pointer to another, hashed by the
// pointer mix. Neither pointer is owned.
//
//   VEXOOldToNewMapping mapping;
//   mapping.Add(oldFace, newFace);
//   void* replacement;
//   if (mapping.Get(oldFace, replacement)) ...
//
// A mapping built for n expected entries has n * 4 / 3 + 1 slots (17 for
// the default 12) and doubles when one more pair would fill more than 0.75
// of them. Copies are independent. Not synchronised.
class VEXOBASE_API VEXOOldToNewMapping : public VEXOAllocated {
public:
  class EntityReplacementCallback_t;

  // One replacement handed to an object: object is told, and receives the
  // record with whatever data the translator put beside it (typically the
  // new entity).
  struct ReplacementData_t {
    EntityReplacementCallback_t* object;
    void* data;
  };

  // A walk over the pairs in slot order (an order of the table, not that of
  // insertion). A walk over a mapping that changes meanwhile meets each
  // slot at most once and stays inside the table.
  class VEXOBASE_API Iterator_t {
  public:
    explicit Iterator_t(const VEXOOldToNewMapping& mapping) : mapping(&mapping), position(0) {}

    // The next pair; false when every pair has been met.
    bool GetNext(void*& oldEntity, void*& newEntity);
    // Back to the first slot.
    void Reset() { position = 0; }

  private:
    const VEXOOldToNewMapping* mapping;
    std::int32_t position;
  };

  // An object that follows replacements: translators implement it for the
  // entities that refer to replaced entities.
  class VEXOBASE_API EntityReplacementCallback_t {
  public:
    virtual ~EntityReplacementCallback_t();

    // One replacement that concerns this object (Replace calls it).
    virtual void ReplaceEntity(const ReplacementData_t& replacement) = 0;
    // Redirects every reference of this object through a mapping.
    virtual void ReplaceEntities(const VEXOOldToNewMapping& mapping) = 0;
    // Whether this object refers to entity, and so must be told when it is
    // replaced.
    virtual bool RefersTo(void* entity) const = 0;
    // Every replacement has been handed over; the object may rebuild what
    // depends on its references.
    virtual void ReplacementsDone() = 0;

    // Hands each record whose object is not null, in order, to that
    // object's ReplaceEntity, unchanged.
    void Replace(const VEXODynamicArray<ReplacementData_t>& replacements);
  };

  explicit VEXOOldToNewMapping(int expected = 12);
  VEXOOldToNewMapping(const VEXOOldToNewMapping& other);
  VEXOOldToNewMapping& operator=(const VEXOOldToNewMapping& other);
  virtual ~VEXOOldToNewMapping();

  // Inserts the pair; an old entity already present keeps its pair (false).
  bool Add(void* oldEntity, void* newEntity);
  // The new entity of a present old entity; false (newEntity untouched)
  // otherwise.
  bool Get(void* oldEntity, void*& newEntity) const;
  // Replaces the new entity of a present old entity; false, and nothing
  // inserted, when it is absent.
  bool Set(void* oldEntity, void* newEntity);
  // Removes the pair of the old entity; the other pairs of its run of
  // slots stay reachable. False when it was absent.
  bool Remove(void* oldEntity);
  // Discards every pair and rebuilds the table empty with room for expected
  // pairs: (int)(expected / 0.75) + 1 slots.
  void Reserve(int expected);

  Iterator_t GetIterator() const { return Iterator_t(*this); }
  int GetCount() const { return table.GetCount(); }
  int GetSlotCount() const { return table.GetSlotCount(); }

private:
  VEXOHashMap<void*, void*> table;
};

#endif
