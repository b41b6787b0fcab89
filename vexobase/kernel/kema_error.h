#ifndef VEXOBASE_KERNEL_KEMA_ERROR_H
#define VEXOBASE_KERNEL_KEMA_ERROR_H

#include <atomic>

// Internal to the library, like every header of the kernel stand-in but
// VEXOKemaKernel.h: not installed, not exported (see kema_export.h).

// The kernel's error frame, as the library's stand-in for the kernel
// provides it. Kernel failures travel as kema_exception objects; the
// per-thread frame depth and error mark are what error_begin, error_end and
// get_error_mark act on.

// Extra information attached to a kernel failure, shared by reference
// count: created with one reference, add takes another, remove drops one and
// deletes the object with the last.
class error_info_base {
public:
  error_info_base();
  virtual ~error_info_base();

  error_info_base(const error_info_base&) = delete;
  error_info_base& operator=(const error_info_base&) = delete;

  void add();
  void remove();
  int reference_count() const;

private:
  std::atomic<int> references_;
};

// A kernel failure: the error number first, then the error information (or
// null), on which the exception holds its own reference.
class kema_exception {
public:
  explicit kema_exception(int errorNumber, error_info_base* info = nullptr);
  kema_exception(const kema_exception& other);
  kema_exception& operator=(const kema_exception& other);
  ~kema_exception();

  int error_number() const { return errorNumber_; }
  error_info_base* info() const { return info_; }

private:
  int errorNumber_;
  error_info_base* info_;
};

// Open and close an error frame on the calling thread (frames nest).
void error_begin();
void error_end();
// Test hook: the depth of the calling thread's open frames.
int error_frame_depth();

// The calling thread's error mark, 0 at thread start; callers save it, set
// it and restore it through the reference.
int& get_error_mark();

// Hands a failure back to the kernel: throws kema_exception(errorNumber,
// info), which the worker machinery catches at the end of the item.
[[noreturn]] void sys_error(int errorNumber, error_info_base* info = nullptr);

// Non-zero while an interruption of the kernel is requested. The request
// is process-wide and stays until withdrawn; the tests make it.
int kema_interrupted();
void kema_request_interrupt(bool requested);

#endif
