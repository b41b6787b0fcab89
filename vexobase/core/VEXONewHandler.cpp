/*
 * Keeps a spare block of memory while handler objects live, and gives it up when an allocation
 * fails, before the failure is reported or thrown. The constructor reserves the block, counts the
 * object and swaps in the handler; the destructor undoes the swap, and the last object frees the
 * block. Each object puts back what it displaced, so nested ones must be destroyed in reverse
 * order of creation.
 */
#include <vexobase/core/VEXONewHandler.h>

#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOMemoryManager.h>

std::atomic<void*> VEXONewHandler::_pReserveBuffer{nullptr};
VEXOAtomicCounter VEXONewHandler::_refCount{0};

namespace {

std::atomic<int> newMode{0};
std::atomic<VEXONewHandler::ErrorCallback_t> errorCallback{nullptr};

} // namespace

int VEXOSetNewMode(int mode) { return newMode.exchange(mode, std::memory_order_relaxed); }

int VEXOGetNewMode() { return newMode.load(std::memory_order_relaxed); }

VEXONewHandler::VEXONewHandler() : previousHandler_(nullptr), previousMode_(-1) {
  ReserveBuffer();
  _refCount.AtomicIncrement();
  SetNewHandler();
}

VEXONewHandler::~VEXONewHandler() { Reset(); }

void VEXONewHandler::ReleaseBuffer() { VEXOMemoryManager::Deallocate(_pReserveBuffer.exchange(nullptr)); }

void VEXONewHandler::SetErrorCallback(ErrorCallback_t callback) {
  errorCallback.store(callback, std::memory_order_relaxed);
}

void VEXONewHandler::ReserveBuffer() {
  // A handler created after a failure finds null here and reserves a new block.
  if (_pReserveBuffer.load() == nullptr)
    _pReserveBuffer.store(VEXOMemoryManager::Allocate(RESERVE_BUFFER_SIZE));
}

void VEXONewHandler::SetNewHandler() {
  // The cast picks the overload without a size, the only one std::set_new_handler accepts.
  previousHandler_ = std::set_new_handler(static_cast<void (*)()>(&VEXONewHandler::HandleFailure));
  previousMode_ = VEXOSetNewMode(1);
}

void VEXONewHandler::Reset() {
  std::set_new_handler(previousHandler_);
  if (previousMode_ != -1)
    VEXOSetNewMode(previousMode_);
  previousHandler_ = nullptr;
  previousMode_ = -1;
  Clean();
}

void VEXONewHandler::Clean() {
  if (_refCount.AtomicDecrement() == 0)
    ReleaseBuffer();
}

int VEXONewHandler::HandleFailure(std::size_t /*size*/) {
  // The reserve goes first, so that unwinding and reporting find memory.
  ReleaseBuffer();
  if (ErrorCallback_t callback = errorCallback.load(std::memory_order_relaxed)) {
    callback(0);
    return 0;
  }
  throw VEXOAllocException();
}

// Throws because operator new would try the allocation again if its handler simply returned.
void VEXONewHandler::HandleFailure() {
  if (HandleFailure(0) == 0)
    throw std::bad_alloc();
}
