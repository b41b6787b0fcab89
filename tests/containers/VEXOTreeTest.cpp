/*
 * Checks a tree whose nodes may have several parents and may even form cycles. A walk goes depth
 * first below its start and passes over any object it has already returned. The tests link nodes,
 * compare walks with literal lists and count live nodes to see who owns what: a tree deletes its
 * nodes once, spares those that an outside parent still holds, and shares them with its copies
 * until the last one goes. A root that was replaced or cleared belongs to the caller again.
 */
#include <vexobase/containers/VEXOTree.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Node = VEXOTree::VEXOTreeNode;
using Walk = Node::VEXOTreeNodeIterator;

int objects[16];
void* object(int i) { return &objects[i]; }

// A node that counts the live instances, to see what deletion reaches.
struct Counted : Node {
  // Only this constructor counts. Copying a Counted would lower live at the end without having
  // raised it, so the tests copy plain nodes only.
  explicit Counted(void* object) : Node(object) { ++live; }
  ~Counted() override { --live; }
  // Shared by all the tests, so each one that reads it first sets it to 0.
  static int live;
};
int Counted::live = 0;

// Collects the objects below start in walk order. The start itself appears only if a cycle leads
// back to it.
std::vector<void*> walk(Node* start) {
  std::vector<void*> objects;
  Walk it(start);
  while (Node* node = it.GetNextNode())
    objects.push_back(node->GetObjectPtr());
  return objects;
}

bool sameObject(void* key, void* candidate) { return key == candidate; }
bool anything(void*, void*) { return true; }

TEST(VEXOTreeTest, ANodeWithTwoParentsIsWalkedOnceAndDeletedOnce) {
  Counted::live = 0;
  {
    VEXOTree tree(object(0));
    Node* root = tree.GetRoot();
    Node* b = root->AddChildPtr(new Counted(object(1)));
    Node* c = root->AddChildPtr(new Counted(object(2)));
    // c now hangs under both root and b. The walk reaches it through b first and skips it as
    // root's second child.
    b->AddChildPtr(c);
    EXPECT_EQ(walk(root), (std::vector<void*>{object(1), object(2)}));
    // The expected counts fit a count that includes the starting node: objects 0, 1 and 2 make 3.
    EXPECT_EQ(tree.GetChildCount(), 3);
    EXPECT_EQ(c->GetParents().size(), 2);
    // Only b and c are Counted; the tree made the root as a plain node.
    EXPECT_EQ(Counted::live, 2);
  }
  EXPECT_EQ(Counted::live, 0);
}

TEST(VEXOTreeTest, ANodeCarryingAnObjectAlreadyReturnedIsSkippedWithItsOwnPart) {
  VEXOTree tree(object(0));
  Node* root = tree.GetRoot();
  Node* first = root->AddChild(object(1));
  first->AddChild(object(2));
  // Another node with an object that first already carries. The walk compares objects, not nodes,
  // so it skips twin and never gets to object 3 below it.
  Node* twin = root->AddChild(object(1));
  twin->AddChild(object(3));
  Node* last = root->AddChild(object(4));
  EXPECT_EQ(walk(root), (std::vector<void*>{object(1), object(2), object(4)}));
  EXPECT_EQ(tree.GetChildCount(), 4);
  EXPECT_EQ(tree.GetChildCount(object(1)), 2);
  EXPECT_EQ(tree.GetChildCount(object(4)), 1);
  // Object 3 hangs only under the skipped twin, so the search does not find it.
  EXPECT_EQ(tree.GetChildCount(object(3)), 0);
  EXPECT_EQ(tree.GetChildCount(object(0)), 4);
  // No node is made for a null object.
  EXPECT_EQ(root->AddChild(nullptr), nullptr);
  EXPECT_EQ(last->GetParents()[0], root);
}

TEST(VEXOTreeTest, TheWalkComesBackUpThroughEveryLevel) {
  VEXOTree tree(object(0));
  Node* a = tree.GetRoot()->AddChild(object(1));
  Node* b = a->AddChild(object(2));
  b->AddChild(object(3));
  b->AddChild(object(4));
  // To reach this node after object 4 the walk must climb from b to a, and to reach object 6 it
  // must climb on to the root.
  a->AddChild(object(5));
  tree.GetRoot()->AddChild(object(6));
  EXPECT_EQ(walk(tree.GetRoot()),
            (std::vector<void*>{object(1), object(2), object(3), object(4), object(5), object(6)}));

  Walk it(tree.GetRoot());
  EXPECT_EQ(it.GetCurrentNode(), tree.GetRoot());
  EXPECT_EQ(it.GetNextObject(), object(1));
  EXPECT_EQ(it.GetCurrentObject(), object(1));
  // Starts again at b. The walk then ends with b's own children and does not climb to object 5.
  it.SetNode(b);
  EXPECT_EQ(it.GetNextObject(), object(3));
  EXPECT_EQ(it.GetNextObject(), object(4));
  EXPECT_EQ(it.GetNextObject(), nullptr);
  EXPECT_EQ(it.GetNextNode(), nullptr);
  it.Clear();
  EXPECT_EQ(it.GetCurrentNode(), nullptr);
  EXPECT_EQ(it.GetNextNode(), nullptr);
  Walk empty;
  EXPECT_EQ(empty.GetNextNode(), nullptr);
  empty.SetNode(a);
  EXPECT_EQ(empty.GetNextObject(), object(2));
}

TEST(VEXOTreeTest, CyclesEndTheWalkAndAreDeletedWhole) {
  Counted::live = 0;
  {
    VEXOTree tree(object(0));
    Node* a = tree.GetRoot()->AddChildPtr(new Counted(object(1)));
    Node* b = a->AddChildPtr(new Counted(object(2)));
    b->AddChildPtr(a);
    b->AddChildPtr(tree.GetRoot());
    // The root's object comes last: it was the start, so it had not been returned yet when b led
    // back to it. The links back to a add nothing, since object 1 was already out.
    EXPECT_EQ(walk(tree.GetRoot()), (std::vector<void*>{object(1), object(2), object(0)}));
  }
  EXPECT_EQ(Counted::live, 0);
}

TEST(VEXOTreeTest, DeletingATreeKeepsNodesThatAParentOutsideItStillHolds) {
  Counted::live = 0;
  Node* outside = new Node(object(7));
  Node* shared = nullptr;
  {
    VEXOTree tree(object(0));
    Node* left = tree.GetRoot()->AddChildPtr(new Counted(object(1)));
    shared = left->AddChildPtr(new Counted(object(2)));
    shared->AddChildPtr(new Counted(object(3)));
    left->AddChildPtr(new Counted(object(4)));
    // shared now has two parents, left inside the tree and outside beyond it.
    outside->AddChildPtr(shared);
    EXPECT_EQ(Counted::live, 4);
  }
  // left and the node of object 4 are gone, while shared and its child with object 3 live on.
  EXPECT_EQ(Counted::live, 2);
  // The link back to left must go with left, or it would point to a deleted node.
  ASSERT_EQ(shared->GetParents().size(), 1);
  EXPECT_EQ(shared->GetParents()[0], outside);
  EXPECT_EQ(walk(outside), (std::vector<void*>{object(2), object(3)}));
  delete outside;
  EXPECT_EQ(Counted::live, 0);
}

TEST(VEXOTreeTest, ACopiedNodeSharesTheChildrenUntilTheLastOwnerGoes) {
  Counted::live = 0;
  Node* original = new Node(object(0));
  // AddChildPtr returns the node it added, so the second call hangs object 2 under object 1.
  original->AddChildPtr(new Counted(object(1)))->AddChildPtr(new Counted(object(2)));
  // The copy takes over the id and the object, and uses the same children instead of cloning them.
  Node* copy = new Node(*original);
  EXPECT_EQ(copy->GetId(), original->GetId());
  EXPECT_EQ(copy->GetObjectPtr(), object(0));
  EXPECT_EQ(walk(copy), (std::vector<void*>{object(1), object(2)}));
  delete original;
  EXPECT_EQ(Counted::live, 2);
  EXPECT_EQ(walk(copy), (std::vector<void*>{object(1), object(2)}));

  Node assigned;
  assigned = *copy;
  // assigned is now the last owner and keeps both children alive.
  delete copy;
  EXPECT_EQ(Counted::live, 2);
  // Taking over a node without children drops the last hold on the old ones, so they are deleted
  // during the assignment.
  assigned = Node(object(9));
  EXPECT_EQ(Counted::live, 0);
  EXPECT_EQ(assigned.GetObjectPtr(), object(9));
}

TEST(VEXOTreeTest, IdsCountNodesBuiltWithAnObject) {
  Node plain;
  // A node built without an object keeps id 0 and uses up no number.
  EXPECT_EQ(plain.GetId(), 0);
  Node first(object(1));
  Node second(object(2));
  // Compared with the first id because the numbering runs on through the whole process.
  EXPECT_EQ(second.GetId(), first.GetId() + 1);
  Node* child = first.AddChild(object(3));
  EXPECT_EQ(child->GetId(), second.GetId() + 1);
}

TEST(VEXOTreeTest, CopiesOfATreeShareTheRootUntilTheLastGoes) {
  Counted::live = 0;
  VEXOTree* tree = new VEXOTree(object(0));
  tree->GetRoot()->AddChildPtr(new Counted(object(1)));
  VEXOTree copy(*tree);
  EXPECT_EQ(copy.GetRoot(), tree->GetRoot());
  delete tree;
  EXPECT_EQ(Counted::live, 1);
  VEXOTree other;
  other = copy;
  VEXOTree& same = copy;
  // Assigning a tree to itself must not release the root it is about to keep.
  copy = same;
  // copy lets go of the first root, but other still holds it, so the counted node lives until
  // other is assigned too.
  copy = VEXOTree(object(5));
  EXPECT_EQ(Counted::live, 1);
  other = copy;
  EXPECT_EQ(Counted::live, 0);
  EXPECT_EQ(other.GetRoot()->GetObjectPtr(), object(5));
}

TEST(VEXOTreeTest, RootsAreInstalledAndForgottenWithoutDeletion) {
  VEXOTree tree;
  EXPECT_EQ(tree.GetRoot()->GetObjectPtr(), nullptr);
  EXPECT_EQ(tree.GetRoot()->GetId(), 0);
  tree.SetRoot(object(1));
  EXPECT_EQ(tree.GetRoot()->GetObjectPtr(), object(1));

  Node* replacement = new Node(object(2));
  // Hands the old root back instead of deleting it, so the caller has to.
  Node* previous = tree.SetRoot(replacement);
  EXPECT_EQ(previous->GetObjectPtr(), object(1));
  delete previous;
  // Installing the current root again returns that same node, which is still in use and must not
  // be deleted as a previous one.
  EXPECT_EQ(tree.SetRoot(replacement), replacement);
  // The tree forgets the root without deleting it, which is why the test deletes replacement at
  // the end.
  tree.ClearRoot();
  EXPECT_EQ(tree.GetRoot(), nullptr);
  EXPECT_EQ(tree.GetChildCount(), 0);
  EXPECT_EQ(tree.GetChildCount(object(2)), 0);
  tree.SetRoot(object(3));
  ASSERT_NE(tree.GetRoot(), nullptr);
  EXPECT_EQ(tree.GetRoot()->GetObjectPtr(), object(3));
  delete replacement;
}

TEST(VEXOTreeTest, FindCollectsEveryMatchingNode) {
  VEXOTree tree(object(0));
  Node* a = tree.GetRoot()->AddChild(object(1));
  Node* b = a->AddChild(object(2));
  VEXODynamicArray<Node*> found;
  EXPECT_EQ(tree.Find(object(9), sameObject, &found), VEXO_RESULT_NO_ENTITY_TO_TRANSLATE);
  EXPECT_EQ(found.size(), 0);
  EXPECT_EQ(tree.Find(object(2), sameObject, &found), VEXO_RESULT_SUCCESS);
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0], b);
  // Find appends to the array and does not empty it, so the root lands at index 1 behind b.
  EXPECT_EQ(tree.Find(object(0), sameObject, &found), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(found[1], tree.GetRoot());
  found.clear();
  // A null key is fine as long as the compare function accepts it; only a missing function or a
  // missing array is refused.
  EXPECT_EQ(tree.Find(nullptr, anything, &found), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(found.size(), 3);
  EXPECT_EQ(tree.Find(nullptr, nullptr, &found), VEXO_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(tree.Find(nullptr, anything, nullptr), VEXO_RESULT_INVALID_ARGUMENT);
}

TEST(VEXOTreeTest, DumpListsParentsAndChildrenOfEachNode) {
  VEXOTree empty;
  Node* forgotten = empty.GetRoot();
  empty.ClearRoot();
  delete forgotten;
  testing::internal::CaptureStdout();
  empty.Dump();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "No Root Node found.\n");

  VEXOTree tree(object(0));
  Node* root = tree.GetRoot();
  Node* a = root->AddChild(object(1));
  Node* b = root->AddChild(object(2));
  a->AddChildPtr(b);
  // Ids depend on how many nodes were built before, so the expected text is put together from the
  // real ones.
  const std::string r = std::to_string(root->GetId());
  const std::string ia = std::to_string(a->GetId());
  const std::string ib = std::to_string(b->GetId());
  testing::internal::CaptureStdout();
  tree.Dump();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n\n" + r + " # Parents 0: \n" + r + " # Children 2: " + ia + " " + ib + " \n" + //
                ia + " # Parents 1: " + r + " \n" + ia + " # Children 1: " + ib + " \n" +     //
                ib + " # Parents 2: " + r + " " + ia + " \n" + ib + " # Children 0: \n");
}

} // namespace
