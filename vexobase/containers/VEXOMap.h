#ifndef VEXOBASE_CONTAINERS_VEXOMAP_H
#define VEXOBASE_CONTAINERS_VEXOMAP_H

#include <cstdint>

#include <vexobase/containers/VEXOLinkedNodes.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

// One (key, value) pair of a VEXOMap (VEXOMap::VEXOMapNode).
class VEXOBASE_API VEXOMapNode : public VEXOAllocated {
public:
  using VEXOMapIterator = VEXOLinkIterator<VEXOMapNode, false>;
  using VEXOConstMapIterator = VEXOLinkIterator<const VEXOMapNode, false>;
  using VEXOReverseMapIterator = VEXOLinkIterator<VEXOMapNode, true>;

  VEXOMapNode(long key = 0, void* value = nullptr)
      : key(static_cast<std::int32_t>(key)), value(value), next(nullptr), prev(nullptr) {}

  std::int32_t key;
  void* value;
  VEXOMapNode* next;
  VEXOMapNode* prev;
};

// A doubly linked list of (key, value) pairs with a 32-bit integer key: a
// sequence with key lookup, neither sorted nor hashed. Keys need not be
// unique; each lookup says which of equal keys it finds. The map owns its
// nodes and never what the values point to.
//
//   for (auto it = map.Begin(); it != map.End(); ++it)
//     use(it.GetKey(), *it);
//
// The operations by value and the iterators are those of
// VEXOLinkedSequence; Unique compares values, not keys. Keys are kept in 32
// bits: a `long` beyond that range is cut to its low 32 bits, for storing
// and for looking up alike. A copy has its own nodes. Not synchronised.
class VEXOBASE_API VEXOMap : public VEXOLinkedSequence<VEXOMapNode> {
public:
  using VEXOMapNode = ::VEXOMapNode;
  using VEXOMapIterator = VEXOMapNode::VEXOMapIterator;
  using VEXOConstMapIterator = VEXOMapNode::VEXOConstMapIterator;
  using VEXOReverseMapIterator = VEXOMapNode::VEXOReverseMapIterator;

  VEXOMap() = default;
  VEXOMap(const VEXOMap& other) = default;
  VEXOMap& operator=(const VEXOMap& other) = default;
  virtual ~VEXOMap();

  void PushBack(long key, void* value);
  void Push(long key, void* value) { PushBack(key, value); }
  void Append(long key, void* value) { PushBack(key, value); }
  // On an empty map the new pair is also the last.
  void PushFront(long key, void* value);

  // 0 when the map is empty.
  long GetFrontKey() const { return head != nullptr ? head->key : 0; }
  long GetBackKey() const { return tail != nullptr ? tail->key : 0; }
  long GetTopKey() const { return GetBackKey(); }

  // The value of the last pair with the key (searching from the end), null
  // when there is none.
  void* GetValueByKey(long key) const;
  // The first pair with the key (searching from the front), or End().
  VEXOMapIterator FindByKey(long key);
  // Removes the first pair with the key.
  void RemoveByKey(long key);
};

#endif
