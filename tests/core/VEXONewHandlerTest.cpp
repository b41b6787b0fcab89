/*
 * Covers the object that installs a C++ new handler for its lifetime and keeps a reserve buffer
 * for out-of-memory situations. Handlers share a static reference count and buffer, so the fixture
 * sets a known process handler and mode before a test and checks afterwards that nothing remains.
 * Failures are simulated by calling the installed handler directly, without exhausting memory.
 */
#include <vexobase/core/VEXONewHandler.h>

#include <gtest/gtest.h>

#include <new>

#include <vexobase/core/VEXOException.h>

namespace {

// Empty because only its address matters: tests compare it with the installed handler.
void previousHandler() {}

int callbackCalls = 0;
// -1 differs from the 0 that the callback is expected to receive.
int callbackId = -1;
void hostCallback(int id) {
  ++callbackCalls;
  callbackId = id;
}

// Every test starts and ends with no handler object alive and a known
// process handler.
class VEXONewHandlerTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = std::set_new_handler(&previousHandler);
    savedMode_ = VEXOSetNewMode(0);
  }
  void TearDown() override {
    // The callback is static too and would change how the next test's handler fails.
    VEXONewHandler::SetErrorCallback(nullptr);
    std::set_new_handler(saved_);
    VEXOSetNewMode(savedMode_);
    EXPECT_EQ(VEXONewHandler::_refCount.GetCount(), 0);
    EXPECT_EQ(VEXONewHandler::_pReserveBuffer.load(), nullptr);
  }

  std::new_handler saved_ = nullptr;
  int savedMode_ = 0;
};

TEST_F(VEXONewHandlerTest, InstallsItselfAndPutsBackWhatItReplaced) {
  {
    VEXONewHandler handler;
    EXPECT_NE(std::get_new_handler(), &previousHandler);
    EXPECT_NE(std::get_new_handler(), nullptr);
    EXPECT_EQ(VEXOGetNewMode(), 1);
    EXPECT_EQ(VEXONewHandler::_refCount.GetCount(), 1);
    EXPECT_NE(VEXONewHandler::_pReserveBuffer.load(), nullptr);
  }
  EXPECT_EQ(std::get_new_handler(), &previousHandler);
  EXPECT_EQ(VEXOGetNewMode(), 0);
}

TEST_F(VEXONewHandlerTest, HandlersShareOneReserveFreedWithTheLast) {
  auto* first = new VEXONewHandler;
  void* reserve = VEXONewHandler::_pReserveBuffer.load();
  ASSERT_NE(reserve, nullptr);
  {
    VEXONewHandler second;
    // The second handler raises the count instead of allocating a buffer of its own.
    EXPECT_EQ(VEXONewHandler::_pReserveBuffer.load(), reserve);
    EXPECT_EQ(VEXONewHandler::_refCount.GetCount(), 2);
  }
  EXPECT_EQ(VEXONewHandler::_pReserveBuffer.load(), reserve);
  EXPECT_EQ(VEXONewHandler::_refCount.GetCount(), 1);
  delete first;
}

TEST_F(VEXONewHandlerTest, FailureFreesTheReserveThenThrowsAllocException) {
  VEXONewHandler handler;
  std::new_handler installed = std::get_new_handler();
  EXPECT_THROW(installed(), VEXOAllocException);
  EXPECT_EQ(VEXONewHandler::_pReserveBuffer.load(), nullptr);
  // A second failure finds no reserve and still throws.
  EXPECT_THROW(installed(), VEXOAllocException);
}

TEST_F(VEXONewHandlerTest, WithAHostCallbackFailureReportsAndGivesUp) {
  VEXONewHandler handler;
  VEXONewHandler::SetErrorCallback(&hostCallback);
  callbackCalls = 0;
  EXPECT_THROW(std::get_new_handler()(), std::bad_alloc);
  EXPECT_EQ(callbackCalls, 1);
  EXPECT_EQ(callbackId, 0);
  EXPECT_EQ(VEXONewHandler::_pReserveBuffer.load(), nullptr);
}

TEST_F(VEXONewHandlerTest, ReleaseBufferFreesTheReserveOnce) {
  VEXONewHandler handler;
  VEXONewHandler::ReleaseBuffer();
  EXPECT_EQ(VEXONewHandler::_pReserveBuffer.load(), nullptr);
  // The pointer is already null, so nothing is freed again.
  VEXONewHandler::ReleaseBuffer();
}

TEST_F(VEXONewHandlerTest, NestedHandlersRestoreInTurn) {
  VEXONewHandler outer;
  std::new_handler ours = std::get_new_handler();
  {
    VEXONewHandler inner;
    EXPECT_EQ(std::get_new_handler(), ours);
  }
  // The inner handler found ours installed, so restoring what it replaced gives ours back, not
  // previousHandler.
  EXPECT_EQ(std::get_new_handler(), ours);
  EXPECT_EQ(VEXOGetNewMode(), 1);
}

} // namespace
