/*
 * Checks the error side of the kernel: nested frames, a mark for each thread, exceptions that
 * carry a number and a counted info object, and the interrupt request. The info tests follow the
 * count through throwing, copying and assignment until the last reference destroys the object.
 */
#include <vexobase/kernel/kema_error.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

class Info : public error_info_base {
public:
  // The counter belongs to the test and must outlive the object, whose destructor writes to it.
  explicit Info(int* destroyed) : destroyed_(destroyed) {}
  ~Info() override { ++*destroyed_; }

private:
  int* destroyed_;
};

TEST(kema_errorTest, FramesNestAndTheMarkIsPerThread) {
  EXPECT_EQ(error_frame_depth(), 0);
  error_begin();
  error_begin();
  EXPECT_EQ(error_frame_depth(), 2);
  error_end();
  error_end();
  // One end more than begins: the depth stays at zero and does not go negative.
  error_end();
  EXPECT_EQ(error_frame_depth(), 0);

  int& mark = get_error_mark();
  const int saved = mark;
  mark = 1;
  EXPECT_EQ(get_error_mark(), 1);
  int otherMark = -1;
  std::thread([&otherMark] { otherMark = get_error_mark(); }).join();
  EXPECT_EQ(otherMark, 0);
  mark = saved;
}

TEST(kema_errorTest, SysErrorThrowsTheNumberWithItsOwnReferenceOnTheInfo) {
  int destroyed = 0;
  Info* info = new Info(&destroyed);
  try {
    sys_error(42, info);
  } catch (const kema_exception& e) {
    EXPECT_EQ(e.error_number(), 42);
    EXPECT_EQ(e.info(), info);
    // One reference is the creator's, the other the exception's.
    EXPECT_EQ(info->reference_count(), 2);
    kema_exception copy(e);
    EXPECT_EQ(info->reference_count(), 3);
  }
  // Both exceptions are gone, so only the creator's reference is left.
  EXPECT_EQ(info->reference_count(), 1);
  info->add();
  info->remove();
  EXPECT_EQ(destroyed, 0);
  info->remove();
  EXPECT_EQ(destroyed, 1);

  EXPECT_THROW(sys_error(0), kema_exception);
}

TEST(kema_errorTest, AssignmentMovesTheInfoReference) {
  int destroyed = 0;
  Info* first = new Info(&destroyed);
  Info* second = new Info(&destroyed);
  {
    kema_exception a(1, first);
    kema_exception b(2, second);
    // With the creator's references dropped, a and b are the sole owners. Assigning b to a
    // therefore destroys the first object at once.
    first->remove();
    second->remove();
    a = b;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(a.error_number(), 2);
    const kema_exception& itself = a;
    a = itself;
    EXPECT_EQ(second->reference_count(), 2);
  }
  EXPECT_EQ(destroyed, 2);
}

TEST(kema_errorTest, InterruptionIsRequestedAndWithdrawn) {
  EXPECT_EQ(kema_interrupted(), 0);
  kema_request_interrupt(true);
  EXPECT_NE(kema_interrupted(), 0);
  kema_request_interrupt(false);
  EXPECT_EQ(kema_interrupted(), 0);
}

} // namespace
