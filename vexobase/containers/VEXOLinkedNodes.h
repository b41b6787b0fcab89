#ifndef VEXOBASE_CONTAINERS_VEXOLINKEDNODES_H
#define VEXOBASE_CONTAINERS_VEXOLINKEDNODES_H

#include <cstdint>
#include <type_traits>

#include <vexobase/core/VEXOMemoryManager.h>

// The doubly linked sequence under VEXOList and VEXOMap, and the iterators
// both hand out. Node is a class with `value`, `next` and `prev` members
// (and `key` for the map). The sequence owns its nodes, never what their
// values point to.

// One position in a sequence: a node pointer, null at the end. A forward
// iterator moves along `next`, a backward one (Backward true) along `prev`.
// Node is const-qualified for the constant iterators; a mutable iterator
// converts to the constant one.
//
// *it is the node's value; GetNode() gives the node itself, GetKey() the key
// of a map node. The containers' begin()/end() make the forward iterators
// usable in range-for loops.
template <class Node, bool Backward>
class VEXOLinkIterator {
public:
  using Value = std::conditional_t<std::is_const<Node>::value, void* const, void*>;

  VEXOLinkIterator(Node* node = nullptr) : node_(node) {}
  template <class Other,
            std::enable_if_t<std::is_same<const Other, Node>::value && !std::is_same<Other, Node>::value, int> = 0>
  VEXOLinkIterator(const VEXOLinkIterator<Other, Backward>& other) : node_(other.GetNode()) {}

  Value& operator*() const { return node_->value; }
  Node* GetNode() const { return node_; }
  Value& GetValue() const { return node_->value; }
  // Only for map nodes.
  template <class N = Node>
  long GetKey() const {
    return static_cast<N*>(node_)->key;
  }

  VEXOLinkIterator& operator++() {
    node_ = Backward ? node_->prev : node_->next;
    return *this;
  }
  VEXOLinkIterator operator++(int) {
    VEXOLinkIterator before = *this;
    ++*this;
    return before;
  }

  // Iterators compare by node, whatever their constness.
  template <class Other>
  bool operator==(const VEXOLinkIterator<Other, Backward>& other) const {
    return node_ == other.GetNode();
  }
  template <class Other>
  bool operator!=(const VEXOLinkIterator<Other, Backward>& other) const {
    return node_ != other.GetNode();
  }

private:
  Node* node_;
};

// What VEXOList and VEXOMap share: the links, the removal rule and the
// iteration. Removing a node other than the last looks for its predecessor
// from the first node, so a node of another sequence (an iterator of
// another container) changes nothing. A copy has its own nodes.
template <class Node>
class VEXOLinkedSequence : public VEXOAllocated {
public:
  using Iterator = VEXOLinkIterator<Node, false>;
  using ConstIterator = VEXOLinkIterator<const Node, false>;
  using ReverseIterator = VEXOLinkIterator<Node, true>;

  VEXOLinkedSequence() = default;
  VEXOLinkedSequence(const VEXOLinkedSequence& other) : VEXOAllocated() { CopyFrom(other); }
  VEXOLinkedSequence& operator=(const VEXOLinkedSequence& other) {
    if (this != &other) {
      Clear();
      CopyFrom(other);
    }
    return *this;
  }
  ~VEXOLinkedSequence() { Clear(); }

  std::uint32_t GetSize() const { return size; }
  bool IsEmpty() const { return head == nullptr; }

  // Nothing when the sequence is empty.
  void PopBack() {
    if (tail != nullptr)
      Unlink(tail->prev, tail);
  }
  void Pop() { PopBack(); }
  void PopFront() {
    if (head != nullptr)
      Unlink(nullptr, head);
  }

  // Values are null when the sequence is empty.
  void* GetFront() const { return head != nullptr ? head->value : nullptr; }
  void* GetBack() const { return tail != nullptr ? tail->value : nullptr; }
  void* GetTop() const { return GetBack(); }

  // The first node with the value, or End().
  Iterator Find(void* const& value) {
    return Iterator(FindFirst([value](const Node& node) { return node.value == value; }));
  }
  // Removes the node of the iterator; nothing for End().
  void Erase(const Iterator& position) {
    const Node* target = position.GetNode();
    if (target != nullptr)
      RemoveFirst([target](const Node& node) { return &node == target; });
  }
  // Removes the first node with the value, if any.
  void Remove(void* const& value) {
    RemoveFirst([value](const Node& node) { return node.value == value; });
  }

  // Removes every node whose value equals that of the node before it,
  // keeping the first of each run: a, a, b, a gives a, b, a.
  void Unique() {
    if (head == nullptr)
      return;
    for (Node* node = head; node->next != nullptr;) {
      if (node->next->value == node->value)
        Unlink(node, node->next);
      else
        node = node->next;
    }
  }

  void Clear() {
    for (Node* node = head; node != nullptr;) {
      Node* next = node->next;
      delete node;
      node = next;
    }
    head = tail = nullptr;
    size = 0;
  }

  Iterator Begin() { return Iterator(head); }
  Iterator End() { return Iterator(); }
  ConstIterator Begin() const { return ConstIterator(head); }
  ConstIterator End() const { return ConstIterator(); }
  ReverseIterator ReverseBegin() { return ReverseIterator(tail); }
  ReverseIterator ReverseEnd() { return ReverseIterator(); }

  // For range-for loops over the values.
  Iterator begin() { return Begin(); }
  Iterator end() { return End(); }
  ConstIterator begin() const { return Begin(); }
  ConstIterator end() const { return End(); }

protected:
  void PushBackNode(Node* node) {
    node->prev = tail;
    node->next = nullptr;
    if (tail != nullptr)
      tail->next = node;
    else
      head = node;
    tail = node;
    ++size;
  }

  void PushFrontNode(Node* node) {
    node->prev = nullptr;
    node->next = head;
    if (head != nullptr)
      head->prev = node;
    else
      tail = node;
    head = node;
    ++size;
  }

  template <class Match>
  Node* FindFirst(Match match) const {
    for (Node* node = head; node != nullptr; node = node->next) {
      if (match(*node))
        return node;
    }
    return nullptr;
  }

  template <class Match>
  Node* FindLast(Match match) const {
    for (Node* node = tail; node != nullptr; node = node->prev) {
      if (match(*node))
        return node;
    }
    return nullptr;
  }

  // Removes the first node for which match(node) holds.
  template <class Match>
  void RemoveFirst(Match match) {
    for (Node *before = nullptr, *node = head; node != nullptr; before = node, node = node->next) {
      if (match(*node)) {
        Unlink(before, node);
        return;
      }
    }
  }

  // First and last node, null when empty, and the number of nodes.
  Node* head = nullptr;
  Node* tail = nullptr;
  std::uint32_t size = 0;

private:
  void CopyFrom(const VEXOLinkedSequence& other) {
    for (const Node* node = other.head; node != nullptr; node = node->next)
      PushBackNode(new Node(*node));
  }

  // Takes node out and deletes it; before is its predecessor (null for the
  // first node).
  void Unlink(Node* before, Node* node) {
    Node* after = node->next;
    if (before != nullptr)
      before->next = after;
    else
      head = after;
    if (after != nullptr)
      after->prev = before;
    else
      tail = before;
    --size;
    delete node;
  }
};

#endif
