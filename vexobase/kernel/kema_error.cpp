/*
 * Implements kernel failures as exceptions that share a reference-counted information object.
 * Frame depth and error mark belong to each thread, while the interrupt request is one flag for
 * all threads.
 */
#include <vexobase/kernel/kema_error.h>

namespace {

thread_local int frameDepth = 0;
thread_local int errorMark = 0;
std::atomic<bool> interruptRequested{false};

} // namespace

error_info_base::error_info_base() : references_(1) {}

error_info_base::~error_info_base() = default;

void error_info_base::add() { references_.fetch_add(1, std::memory_order_relaxed); }

void error_info_base::remove() {
  // fetch_sub returns the count before the drop, so 1 means this was the last reference.
  if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1)
    delete this;
}

int error_info_base::reference_count() const { return references_.load(std::memory_order_relaxed); }

kema_exception::kema_exception(int errorNumber, error_info_base* info) : errorNumber_(errorNumber), info_(info) {
  if (info_ != nullptr)
    info_->add();
}

kema_exception::kema_exception(const kema_exception& other) : kema_exception(other.errorNumber_, other.info_) {}

kema_exception& kema_exception::operator=(const kema_exception& other) {
  // Adding before removing keeps the object alive on self-assignment: a count of 1 goes to 2 and
  // back, instead of reaching 0 and deleting it.
  if (other.info_ != nullptr)
    other.info_->add();
  if (info_ != nullptr)
    info_->remove();
  errorNumber_ = other.errorNumber_;
  info_ = other.info_;
  return *this;
}

kema_exception::~kema_exception() {
  if (info_ != nullptr)
    info_->remove();
}

void error_begin() { ++frameDepth; }

void error_end() {
  // An end without an open frame leaves the depth at 0.
  if (frameDepth > 0)
    --frameDepth;
}

int error_frame_depth() { return frameDepth; }

int& get_error_mark() { return errorMark; }

void sys_error(int errorNumber, error_info_base* info) { throw kema_exception(errorNumber, info); }

int kema_interrupted() { return interruptRequested.load(std::memory_order_relaxed) ? 1 : 0; }

void kema_request_interrupt(bool requested) { interruptRequested.store(requested, std::memory_order_relaxed); }
