/*
 * Builds graphs of nodes linked in both directions, walks them depth first and frees them by
 * ownership. Child links drive the walk, while parent links let ReleaseChildren see which nodes
 * someone else still needs, so both sides of a link must be kept in step. Trees share a root
 * through a common count, and the last one to be destroyed or reassigned deletes it. Counting,
 * searching and dumping handle their starting node first and leave the rest to a fresh iterator.
 */
#include <vexobase/containers/VEXOTree.h>

#include <atomic>
#include <cstdio>

using Node = VEXOTree::VEXOTreeNode;
using NodeIterator = Node::VEXOTreeNodeIterator;

namespace {

// Relaxed order is enough, as only distinct numbers are needed. Ids are still not unique: copies
// keep their source's id, and nodes made without an object share 0 with the first counted node.
std::atomic<std::int32_t> nextId{0};

// The walk's notion of one node: the object it carries. The hash is taken
// over the object too, so that two nodes carrying one object always meet
// in the probe of the visited set.
std::uint32_t HashByObject(Node* const& node) { return VEXOHashPointer(node->GetObjectPtr()); }
// Nodes that both carry a null object also count as the same, so a walk returns just the first of
// them.
bool SameObject(Node* const& a, Node* const& b) {
  return a != nullptr && b != nullptr && a->GetObjectPtr() == b->GetObjectPtr();
}

// Removes every entry of array that is in set.
void RemoveAll(VEXODynamicArray<Node*>& array, const VEXOHashList<Node*>& set, const VEXOHashList<Node*>& except) {
  // Runs backwards so that a removal shifts only entries already examined.
  for (int i = array.size() - 1; i >= 0; --i) {
    if (set.Contains(array[i]) && !except.Contains(array[i]))
      array.removeAt(i);
  }
}

} // namespace

// ---------------------------------------------------------------------------
// Nodes

Node::VEXOTreeNode() : id(0), parents(), children(), object(nullptr) {}

Node::VEXOTreeNode(void* object) : id(nextId.fetch_add(1, std::memory_order_relaxed)), object(object) {}

Node::VEXOTreeNode(const VEXOTreeNode& other)
    : VEXOAllocated(), id(other.id), parents(other.parents.copy()), children(other.children.copy()),
      object(other.object) {
  AdoptChildren();
}

Node& Node::operator=(const VEXOTreeNode& other) {
  if (this != &other) {
    // The copy keeps other's children alive while this node lets go of its
    // own, which may take other with them.
    const VEXOTreeNode held(other);
    ReleaseChildren();
    id = held.id;
    object = held.object;
    parents = held.parents.copy();
    children = held.children.copy();
    // Adoption has to come before held is destroyed, because held's destructor releases the same
    // children and looks for parents outside the part it reaches.
    AdoptChildren();
  }
  return *this;
}

Node::~VEXOTreeNode() { ReleaseChildren(); }

Node* Node::AddChild(void* value) {
  if (value == nullptr)
    return nullptr;
  VEXOTreeNode* child = new VEXOTreeNode(value);
  children.add(child);
  // The back link is what ReleaseChildren consults; without it, another parent's release would
  // delete the child while it is still listed here.
  child->AddParent(this);
  return child;
}

Node* Node::AddChildPtr(VEXOTreeNode* node) {
  children.add(node);
  if (node != nullptr)
    node->AddParent(this);
  return node;
}

void Node::AddParent(VEXOTreeNode* parent) { parents.add(parent); }

void Node::AdoptChildren() {
  for (int i = 0; i < children.size(); ++i) {
    if (children[i] != nullptr)
      children[i]->AddParent(this);
  }
}

// The part of the graph this node owns alone: the nodes reachable through
// children, less those that a node outside that part lists as a child
// (another parent, a copy of a node) and everything reachable from them.
// Each owned node is deleted once, after its links have been cut so that
// its own destructor does nothing more; the nodes kept lose the deleted
// nodes (and this one) from their parents.
void Node::ReleaseChildren() {
  if (children.size() == 0)
    return;
  VEXOHashList<VEXOTreeNode*> reached;
  VEXODynamicArray<VEXOTreeNode*> order;
  // Entering this node first keeps a cycle from queuing it for deletion. In the loop, -1 stands
  // for its own children, and order grows while it is being read, so the scan goes on until no new
  // node turns up.
  reached.Insert(this);
  for (int i = -1; i < order.size(); ++i) {
    const VEXODynamicArray<VEXOTreeNode*>& next = i < 0 ? children : order[i]->children;
    for (int c = 0; c < next.size(); ++c) {
      if (next[c] != nullptr && reached.Insert(next[c]))
        order.add(next[c]);
    }
  }

  // Example: this node has children A and B, A has child C, and an outside node X also lists C. C
  // has a parent that was not reached, so it is kept together with all below it, while A and B are
  // deleted.
  VEXOHashList<VEXOTreeNode*> kept;
  VEXODynamicArray<VEXOTreeNode*> pending;
  for (int i = 0; i < order.size(); ++i) {
    const VEXODynamicArray<VEXOTreeNode*>& owners = order[i]->parents;
    for (int p = 0; p < owners.size(); ++p) {
      if (!reached.Contains(owners[p])) {
        kept.Insert(order[i]);
        pending.add(order[i]);
        break;
      }
    }
  }
  while (pending.size() > 0) {
    VEXOTreeNode* node = pending[pending.size() - 1];
    pending.removeAt(pending.size() - 1);
    for (int c = 0; c < node->children.size(); ++c) {
      VEXOTreeNode* child = node->children[c];
      // This node must stay out of kept: RemoveAll spares kept nodes, so the survivors would go on
      // listing it as a parent.
      if (child != nullptr && child != this && reached.Contains(child) && kept.Insert(child))
        pending.add(child);
    }
  }

  // Survivors keep parents that survive too; in the example C loses A but still has X.
  for (int i = 0; i < order.size(); ++i) {
    if (kept.Contains(order[i]))
      RemoveAll(order[i]->parents, reached, kept);
  }
  for (int i = 0; i < order.size(); ++i) {
    if (!kept.Contains(order[i])) {
      order[i]->children.clear();
      order[i]->parents.clear();
      delete order[i];
    }
  }
  children.clear();
}

// ---------------------------------------------------------------------------
// The walk

struct NodeIterator::Step : public VEXOAllocated {
  Step(VEXOTreeNode* parent, int child) : parent(parent), child(child) {}
  VEXOTreeNode* parent;
  int child;
};

NodeIterator::VEXOTreeNodeIterator() : VEXOTreeNodeIterator(nullptr) {}

NodeIterator::VEXOTreeNodeIterator(VEXOTreeNode* start)
    : current(start), start(start), visited(12, HashByObject, SameObject), path() {}

NodeIterator::~VEXOTreeNodeIterator() { ForgetPath(); }

void NodeIterator::ForgetPath() {
  // The list holds untyped pointers, so the steps must be deleted through their real type before
  // it is emptied.
  for (void* step : path)
    delete static_cast<Step*>(step);
  path.Clear();
}

void NodeIterator::Clear() {
  ForgetPath();
  visited.Reset();
  current = nullptr;
}

void NodeIterator::SetNode(VEXOTreeNode* node) {
  Clear();
  current = node;
  if (start == nullptr)
    start = node;
}

// Each step records the parent and the child index taken, so the walk can resume between calls.
// For a root with children A and B, where A has child C: the first call pushes (root, 0) and
// returns A, the second pushes (A, 0) and returns C. The third pops both steps, goes on at root's
// index 1 and returns B.
Node* NodeIterator::GetNextNode() {
  if (current == nullptr)
    return nullptr;
  int from = 0;
  for (;;) {
    const VEXODynamicArray<VEXOTreeNode*>& children = current->children;
    for (int i = from; i < children.size(); ++i) {
      VEXOTreeNode* child = children[i];
      // Insert both tests and marks: it fails when the child's object was seen before. The null
      // test must come first, because the hash reads through the node.
      if (child == nullptr || !visited.Insert(child))
        continue;
      path.PushBack(new Step(current, i));
      current = child;
      return child;
    }
    if (path.IsEmpty()) {
      // With current null, later calls keep returning null until SetNode is called.
      current = nullptr;
      return nullptr;
    }
    Step* step = static_cast<Step*>(path.GetBack());
    path.PopBack();
    current = step->parent;
    from = step->child + 1;
    delete step;
  }
}

// A loop that ends on null also stops at a node without an object; GetNextNode tells the two cases
// apart.
void* NodeIterator::GetNextObject() {
  VEXOTreeNode* node = GetNextNode();
  return node != nullptr ? node->object : nullptr;
}

// ---------------------------------------------------------------------------
// The tree

struct VEXOTree::Owners : public VEXOAllocated {
  int count = 1;
};

namespace {

// The nodes the walk reaches from node, node included.
int CountFrom(Node* node) {
  NodeIterator walk(node);
  int count = 1;
  while (walk.GetNextNode() != nullptr)
    ++count;
  return count;
}

} // namespace

VEXOTree::VEXOTree() : root(new VEXOTreeNode()), owners(new Owners) {}

VEXOTree::VEXOTree(void* object) : root(new VEXOTreeNode(object)), owners(new Owners) {}

VEXOTree::VEXOTree(const VEXOTree& other) : VEXOAllocated(), root(other.root), owners(other.owners) {
  if (owners != nullptr)
    ++owners->count;
}

VEXOTree& VEXOTree::operator=(const VEXOTree& other) {
  if (owners != other.owners || root != other.root) {
    // Example: assigning from a tree whose count is 1 raises it to 2; if this tree alone held its
    // old root, that count drops from 1 to 0 and the old root is deleted.
    if (other.owners != nullptr)
      ++other.owners->count;
    VEXOTreeNode* oldRoot = root;
    Owners* oldOwners = owners;
    root = other.root;
    owners = other.owners;
    if (oldOwners != nullptr && --oldOwners->count == 0) {
      delete oldOwners;
      delete oldRoot;
    }
  }
  return *this;
}

VEXOTree::~VEXOTree() {
  if (owners != nullptr && --owners->count == 0) {
    delete owners;
    delete root;
  }
}

// Unlike the destructor, this frees only the counter when the last share goes. The root survives,
// so a caller who wants it deleted must hold a pointer to it.
void VEXOTree::LetGo() {
  if (owners != nullptr && --owners->count == 0)
    delete owners;
  owners = nullptr;
  root = nullptr;
}

Node* VEXOTree::SetRoot(VEXOTreeNode* node) {
  VEXOTreeNode* previous = root;
  // Going on with the same node would start a second count for a root that copies may still share,
  // and it would be deleted twice.
  if (node == previous)
    return previous;
  LetGo();
  root = node;
  // The new count starts at 1, so node must not already be the root of another tree with its own
  // count.
  owners = node != nullptr ? new Owners : nullptr;
  return previous;
}

void VEXOTree::SetRoot(void* object) {
  // Copies that share the root see the new object as well.
  if (root != nullptr)
    root->SetObjectPtr(object);
  else
    SetRoot(new VEXOTreeNode(object));
}

void VEXOTree::ClearRoot() { LetGo(); }

int VEXOTree::GetChildCount() const { return root != nullptr ? CountFrom(root) : 0; }

int VEXOTree::GetChildCount(void* object) const {
  if (root == nullptr)
    return 0;
  if (root->GetObjectPtr() == object)
    return CountFrom(root);
  NodeIterator walk(root);
  while (VEXOTreeNode* node = walk.GetNextNode()) {
    if (node->GetObjectPtr() == object)
      return CountFrom(node);
  }
  return 0;
}

VEXOResult VEXOTree::Find(void* key, bool (*match)(void* key, void* object),
                          VEXODynamicArray<VEXOTreeNode*>* found) const {
  if (match == nullptr || found == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  // Earlier entries in found do not count as success: with 3 before and no match, 3 > 3 is false.
  const int before = found->size();
  NodeIterator walk(root);
  for (VEXOTreeNode* node = root; node != nullptr; node = walk.GetNextNode()) {
    if (match(key, node->GetObjectPtr()))
      found->add(node);
  }
  return found->size() > before ? VEXO_RESULT_SUCCESS : VEXO_RESULT_NO_ENTITY_TO_TRANSLATE;
}

void VEXOTree::Dump() const {
  if (root == nullptr) {
    std::printf("No Root Node found.\n");
    return;
  }
  std::printf("\n\n");
  NodeIterator walk(root);
  for (VEXOTreeNode* node = root; node != nullptr; node = walk.GetNextNode()) {
    const VEXODynamicArray<VEXOTreeNode*>& parents = node->GetParents();
    // The printed totals include null entries, while the id lists skip them.
    std::printf("%d # Parents %d: ", node->GetId(), parents.size());
    for (int i = 0; i < parents.size(); ++i) {
      if (parents[i] != nullptr)
        std::printf("%d ", parents[i]->GetId());
    }
    const VEXODynamicArray<VEXOTreeNode*>& children = node->GetChildren();
    std::printf("\n%d # Children %d: ", node->GetId(), children.size());
    for (int i = 0; i < children.size(); ++i) {
      if (children[i] != nullptr)
        std::printf("%d ", children[i]->GetId());
    }
    std::printf("\n");
  }
}
