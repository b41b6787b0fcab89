/*
 * Checks the intrusive reference count and the typed handle built on it. Objects start without
 * owners, handles raise the count when they take an object and lower it when they leave it, and
 * the handle that brings it to zero deletes the object. Shared makes that deletion visible by
 * incrementing an int in the test, so the cases can tell when it happens and that it happens once.
 * A last case copies handles on several threads.
 */
#include <vexobase/core/VEXOReferenceCount.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A shared object that reports its destruction.
class Shared : public VEXOReferenceCount {
public:
  explicit Shared(int* destroyed) : destroyed_(destroyed) {}
  ~Shared() override { ++*destroyed_; }
  const char* GetName() const override { return "Shared"; }

private:
  // Not owned, and must outlive the object. It is a counter and not a flag, so a double deletion
  // would read 2.
  int* destroyed_;
};

// A typed handle declared the way every handle class of the library is.
class SharedHandle : public VEXOTypedHandle<Shared> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

TEST(VEXOReferenceCountTest, CountsStartAtTheGivenValueAndCopiesHaveNoOwners) {
  int destroyed = 0;
  Shared original(&destroyed);
  EXPECT_EQ(original.GetReferenceCount(), 0);
  EXPECT_EQ(original.RaiseReference(), 1);
  EXPECT_TRUE(original.IsLastCall());
  EXPECT_EQ(original.RaiseReference(), 2);
  Shared copy(original);
  EXPECT_EQ(copy.GetReferenceCount(), 0);
  EXPECT_EQ(original.LowerReference(), 1);
  EXPECT_STREQ(original.GetName(), "Shared");

  VEXOReferenceCount plain(5);
  EXPECT_EQ(plain.GetReferenceCount(), 5);
  EXPECT_EQ(plain.GetName(), nullptr);
}

TEST(VEXOReferenceHandleTest, TheLastHandleDeletesTheObjectOnce) {
  int destroyed = 0;
  {
    SharedHandle first(new Shared(&destroyed));
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_TRUE(first.IsLastCall());
    {
      SharedHandle second(first);
      EXPECT_EQ(first->GetReferenceCount(), 2);
      EXPECT_FALSE(second.IsLastCall());
      EXPECT_TRUE(first == second);
    }
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(first.IsLastCall());
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(VEXOReferenceHandleTest, AssignmentMovesOwnership) {
  int destroyedA = 0;
  int destroyedB = 0;
  Shared* a = new Shared(&destroyedA);
  SharedHandle h1(a);
  SharedHandle h2(h1);
  const SharedHandle& itself = h1;
  h1 = itself;
  h1 = h2;
  // h1 and h2 both hold a. Neither the self-assignment nor assigning a handle to the same object
  // may change the total.
  EXPECT_EQ(a->GetReferenceCount(), 2);

  h2 = SharedHandle(new Shared(&destroyedB));
  // h2 has left a, which h1 alone still holds. The temporary handle is gone too, so the second
  // object has h2 as its one owner.
  EXPECT_EQ(a->GetReferenceCount(), 1);
  h1 = h2;
  // h1 was the last owner of a, so switching it to the other object deletes a.
  EXPECT_EQ(destroyedA, 1);
  EXPECT_EQ(h1->GetReferenceCount(), 2);
  h1 = SharedHandle();
  h2 = h1;
  EXPECT_EQ(destroyedB, 1);
  EXPECT_FALSE(h2.IsValid());
}

TEST(VEXOReferenceHandleTest, EmptyHandlesAndTypedAccess) {
  SharedHandle empty;
  SharedHandle fromNull(nullptr);
  EXPECT_FALSE(empty.IsValid());
  // An empty handle has no object to be the last owner of, so the answer is false.
  EXPECT_FALSE(fromNull.IsLastCall());
  EXPECT_EQ(static_cast<Shared*>(empty), nullptr);
  EXPECT_TRUE(empty == fromNull);

  int destroyed = 0;
  Shared* object = new Shared(&destroyed);
  const SharedHandle held(object);
  EXPECT_TRUE(held.IsValid());
  EXPECT_EQ(held.GetInstance(), object);
  Shared* converted = held;
  EXPECT_EQ(converted, object);
  EXPECT_STREQ(held->GetName(), "Shared");
  // Either order will do; the handles just have to differ, while a handle is never less than
  // itself.
  EXPECT_TRUE(empty < held || held < empty);
  EXPECT_FALSE(held < held);
}

TEST(VEXOReferenceHandleConcurrency, HandlesToOneObjectAreCopiedOnManyThreads) {
  int destroyed = 0;
  {
    SharedHandle shared(new Shared(&destroyed));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([shared] {
        for (int i = 0; i < 10000; ++i) {
          SharedHandle copy(shared);
          SharedHandle other;
          other = copy;
        }
      });
    for (std::thread& thread : threads)
      thread.join();
    // Read after the joins, when the copies captured by the threads have been destroyed and shared
    // is the one owner left.
    EXPECT_EQ(shared->GetReferenceCount(), 1);
  }
  EXPECT_EQ(destroyed, 1);
}

} // namespace
