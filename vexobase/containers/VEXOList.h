#ifndef VEXOBASE_CONTAINERS_VEXOLIST_H
#define VEXOBASE_CONTAINERS_VEXOLIST_H

#include <vexobase/containers/VEXOLinkedNodes.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

// One node of a VEXOList (VEXOList::VEXOListNode).
class VEXOBASE_API VEXOListNode : public VEXOAllocated {
public:
  using VEXOListIterator = VEXOLinkIterator<VEXOListNode, false>;
  using VEXOConstListIterator = VEXOLinkIterator<const VEXOListNode, false>;
  using VEXOReverseListIterator = VEXOLinkIterator<VEXOListNode, true>;

  explicit VEXOListNode(void* value = nullptr) : value(value), next(nullptr), prev(nullptr) {}

  void* value;
  VEXOListNode* next;
  VEXOListNode* prev;
};

// A doubly linked list of untyped pointers. The list owns its nodes and
// never what the pointers point to: clearing or destroying it frees the
// nodes only.
//
//   VEXOList list;
//   list.PushBack(a);
//   for (void* p : list) ...
//   for (auto it = list.ReverseBegin(); it != list.ReverseEnd(); ++it) ...
//
// The operations common with VEXOMap (the ends, Find, Erase, Remove, Unique,
// Clear, the iterators) are those of VEXOLinkedSequence. Erase and Remove
// walk from the first node. A copy has its own nodes holding the same
// pointers. Not synchronised.
class VEXOBASE_API VEXOList : public VEXOLinkedSequence<VEXOListNode> {
public:
  using VEXOListNode = ::VEXOListNode;
  using VEXOListIterator = VEXOListNode::VEXOListIterator;
  using VEXOConstListIterator = VEXOListNode::VEXOConstListIterator;
  using VEXOReverseListIterator = VEXOListNode::VEXOReverseListIterator;

  VEXOList() = default;
  VEXOList(const VEXOList& other) = default;
  VEXOList& operator=(const VEXOList& other) = default;
  virtual ~VEXOList();

  void PushBack(void* value);
  void Push(void* value) { PushBack(value); }
  void Append(void* value) { PushBack(value); }
  // On an empty list the new node is also the last.
  void PushFront(void* value);
};

#endif
