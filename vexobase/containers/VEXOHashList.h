#ifndef VEXOBASE_CONTAINERS_VEXOHASHLIST_H
#define VEXOBASE_CONTAINERS_VEXOHASHLIST_H

#include <cstdint>

#include <vexobase/containers/VEXOHashMap.h>
#include <vexobase/core/VEXOMemoryManager.h>

// A set of elements by open addressing with linear probing: a VEXOHashMap
// whose values carry nothing, so that both share one probing, growth and
// removal rule (17 slots for the 12 expected entries by default, doubling
// past a load of 0.75, removal by re-insertion of the run).
//
// The default hash and equality are those of VEXOHashTraits<T>: the pointer
// mix and pointer identity for pointers. The set never owns what element
// pointers point to. Copies share the slot arrays.
template <class T>
class VEXOHashList : public VEXOAllocated {
public:
  using HashFunction = std::uint32_t (*)(const T&);
  using EqualFunction = bool (*)(const T&, const T&);

  explicit VEXOHashList(int expected = 12, HashFunction hash = VEXOHashDefaults<T>::Hash(),
                        EqualFunction equal = VEXOHashDefaults<T>::Equal())
      : map_(expected, hash, equal) {}

  // True when the element was new.
  bool Insert(const T& element) { return map_.Insert(element, Nothing()); }
  // The slot of the element, -1 when absent.
  int Find(const T& element) const { return map_.Find(element); }
  bool Contains(const T& element) const { return map_.Find(element) >= 0; }
  // True when the element was present.
  bool Remove(const T& element) { return map_.Remove(element); }
  void Reset(int expected = 12) { map_.Reset(expected); }

  int GetCount() const { return map_.GetCount(); }
  int GetSlotCount() const { return map_.GetSlotCount(); }
  bool IsUsed(int slot) const { return map_.IsUsed(slot); }
  const T& GetElement(int slot) const { return map_.GetKey(slot); }

private:
  struct Nothing {};

  VEXOHashMap<T, Nothing> map_;
};

#endif
