#ifndef VEXOBASE_CONTAINERS_VEXOTREE_H
#define VEXOBASE_CONTAINERS_VEXOTREE_H

#include <cstdint>

#include <vexobase/containers/VEXOHashList.h>
#include <vexobase/containers/VEXOList.h>
#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>

// A graph of nodes that each carry an object pointer and may have several
// parents and several children, walked depth first so that each object is
// met once.
//
//   VEXOTree tree(assembly);
//   VEXOTree::VEXOTreeNode* part = tree.GetRoot()->AddChild(partObject);
//   other->AddChildPtr(part);                       // a second parent
//   VEXOTree::VEXOTreeNode::VEXOTreeNodeIterator it(tree.GetRoot());
//   while (void* object = it.GetNextObject()) ...
//
// Ownership. A node owns its children: deleting a node deletes every node
// reachable from it through children that no node outside that part of
// the graph lists as a child. So a node with two parents is deleted once,
// with the last of its parents, and cycles are deleted whole. A copy of a
// node is one more parent of the children it copies. Delete a node
// directly only when no parent lists it (a root, or a node that was never
// added). Objects are never owned.
//
// Copies of a tree share its root; the last of them to go deletes it.
// Not synchronised.
class VEXOBASE_API VEXOTree : public VEXOAllocated {
public:
  class VEXOBASE_API VEXOTreeNode : public VEXOAllocated {
  public:
    // A depth-first, pre-order walk from a start node that returns each
    // object at most once and never the start node itself: a node met again
    // along another path, or a node carrying an object already returned, is
    // skipped with whatever is reachable only through it.
    class VEXOBASE_API VEXOTreeNodeIterator : public VEXOAllocated {
    public:
      VEXOTreeNodeIterator();
      explicit VEXOTreeNodeIterator(VEXOTreeNode* start);
      VEXOTreeNodeIterator(const VEXOTreeNodeIterator&) = delete;
      VEXOTreeNodeIterator& operator=(const VEXOTreeNodeIterator&) = delete;
      virtual ~VEXOTreeNodeIterator();

      // Starts the walk over from node, which also becomes the start when
      // there is none yet.
      void SetNode(VEXOTreeNode* node);
      // Forgets the walk; the next node is then null.
      void Clear();

      // The next node of the walk, or null at its end.
      VEXOTreeNode* GetNextNode();
      // The next node's object, or null at the end (or for a node without
      // object).
      void* GetNextObject();
      // The node last returned and its object.
      VEXOTreeNode* GetCurrentNode() const { return current; }
      void* GetCurrentObject() const { return current != nullptr ? current->object : nullptr; }

    private:
      struct Step;

      void ForgetPath();

      VEXOTreeNode* current;
      VEXOTreeNode* start;
      // The nodes returned; two nodes are the same when they carry the same
      // object.
      VEXOHashList<VEXOTreeNode*> visited;
      // (parent, child index) steps for the way back up, the last on top.
      VEXOList path;
    };

    // Without object: id 0.
    VEXOTreeNode();
    // Takes the next id of the process-wide count (0, 1, 2, ...).
    explicit VEXOTreeNode(void* object);
    // Copy id, object and both arrays; the copy becomes a parent of each of
    // the children.
    VEXOTreeNode(const VEXOTreeNode& other);
    VEXOTreeNode& operator=(const VEXOTreeNode& other);
    virtual ~VEXOTreeNode();

    // A new child carrying object, or null for a null object.
    VEXOTreeNode* AddChild(void* object);
    // Makes an existing node a child of this one (also a second or further
    // parent); returns it. A null node is appended as it is.
    VEXOTreeNode* AddChildPtr(VEXOTreeNode* node);

    const VEXODynamicArray<VEXOTreeNode*>& GetChildren() const { return children; }
    const VEXODynamicArray<VEXOTreeNode*>& GetParents() const { return parents; }
    void* GetObjectPtr() const { return object; }
    void SetObjectPtr(void* value) { object = value; }
    int GetId() const { return id; }

  private:
    void AddParent(VEXOTreeNode* parent);
    // Makes this node a parent of each of its children (for a copy).
    void AdoptChildren();
    // Deletes what this node owns alone (see the ownership rule).
    void ReleaseChildren();

    std::int32_t id;
    // Not owned.
    VEXODynamicArray<VEXOTreeNode*> parents;
    // Owned.
    VEXODynamicArray<VEXOTreeNode*> children;
    void* object;
  };

  // A root without object.
  VEXOTree();
  // A root carrying object.
  explicit VEXOTree(void* object);
  // Share the root.
  VEXOTree(const VEXOTree& other);
  VEXOTree& operator=(const VEXOTree& other);
  // Deletes the root when no copy holds it any more.
  virtual ~VEXOTree();

  VEXOTreeNode* GetRoot() const { return root; }
  // Installs node as root and returns the previous one, which is not
  // deleted: it stays with the copies of this tree that still hold it, and
  // when there are none, the caller owns it.
  VEXOTreeNode* SetRoot(VEXOTreeNode* node);
  // Sets the root's object; a tree without root gets a root carrying it.
  void SetRoot(void* object);
  // Forgets the root without deleting it.
  void ClearRoot();

  // The number of nodes the walk reaches from the root, the root included;
  // 0 without a root.
  int GetChildCount() const;
  // The number of nodes reachable from the first node carrying object (the
  // root, then the nodes of the walk), itself included; 0 when none does.
  int GetChildCount(void* object) const;
  // Appends to found the root and every node of the walk for which
  // match(key, node's object) holds. VEXO_RESULT_INVALID_ARGUMENT for a
  // null match or found; VEXO_RESULT_SUCCESS when found then holds a node,
  // else VEXO_RESULT_NO_ENTITY_TO_TRANSLATE.
  VEXOResult Find(void* key, bool (*match)(void* key, void* object), VEXODynamicArray<VEXOTreeNode*>* found) const;
  // Writes the root and each node of the walk, with the ids of its parents
  // and children, to the standard output.
  void Dump() const;

private:
  struct Owners;

  void LetGo();

  VEXOTreeNode* root;
  // Counts the copies that hold root; null without a root.
  Owners* owners;
};

#endif
