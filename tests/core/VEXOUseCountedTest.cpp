/*
 * Checks an intrusive use count whose Release deletes the object at zero, and the holder that
 * calls it on the owner's behalf. Counted increments an int of the test when destroyed, which
 * shows how many objects have died.
 */
#include <vexobase/core/VEXOUseCounted.h>

#include <gtest/gtest.h>

namespace {

class Counted : public VEXOUseCounted {
public:
  explicit Counted(int* destroyed) : destroyed_(destroyed) {}

protected:
  // Protected, so tests cannot delete a Counted or put one on the stack; it has to come from new
  // and die through Release.
  ~Counted() override { ++*destroyed_; }

private:
  int* destroyed_;
};

TEST(VEXOUseCountedTest, ReleaseToZeroDeletes) {
  int destroyed = 0;
  Counted* object = new Counted(&destroyed);
  EXPECT_EQ(object->GetCount(), 0);
  object->AddRef();
  object->AddRef();
  EXPECT_EQ(object->GetCount(), 2);
  object->Release();
  EXPECT_EQ(destroyed, 0);
  object->Release();
  EXPECT_EQ(destroyed, 1);
}

TEST(VEXOUseCountedTest, CopiesTakeTheCountOfTheOther) {
  int destroyed = 0;
  Counted* a = new Counted(&destroyed);
  a->AddRef();
  a->AddRef();
  Counted* b = new Counted(*a);
  // The count is copied along with the rest, so b starts at 2 although nobody holds it, and needs
  // two releases like a.
  EXPECT_EQ(b->GetCount(), 2);
  Counted* c = new Counted(&destroyed);
  *c = *a;
  EXPECT_EQ(c->GetCount(), 2);
  for (Counted* object : {a, b, c}) {
    object->Release();
    object->Release();
  }
  EXPECT_EQ(destroyed, 3);
}

TEST(VEXOUseCountedHolderTest, HoldersShareAndTheLastReleases) {
  int destroyed = 0;
  Counted* object = new Counted(&destroyed);
  {
    VEXOUseCountedHolder first(object);
    EXPECT_EQ(object->GetCount(), 1);
    VEXOUseCountedHolder second(first);
    EXPECT_EQ(object->GetCount(), 2);
    second = first;
    const VEXOUseCountedHolder& itself = second;
    second = itself;
    EXPECT_EQ(object->GetCount(), 2);
    second.SetImpl(object);
    // Setting the object already held must leave the count balanced, with one use for each holder.
    EXPECT_EQ(object->GetCount(), 2);
    EXPECT_EQ(second.GetImpl(), object);
    const VEXOUseCountedHolder& constant = second;
    EXPECT_EQ(constant.GetImpl(), object);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(VEXOUseCountedHolderTest, SetImplAndAssignmentSwitchObjects) {
  int destroyed = 0;
  Counted* a = new Counted(&destroyed);
  Counted* b = new Counted(&destroyed);
  VEXOUseCountedHolder holder(a);
  holder.SetImpl(b);
  // The holder was the one user of a, so switching to b deletes a and takes b to 1.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(b->GetCount(), 1);

  VEXOUseCountedHolder empty;
  EXPECT_EQ(empty.GetImpl(), nullptr);
  holder = empty;
  // Assigning an empty holder releases b just as switching to another object would.
  EXPECT_EQ(destroyed, 2);
  holder.SetImpl(nullptr);
  EXPECT_EQ(holder.GetImpl(), nullptr);
}

} // namespace
