#ifndef VEXOBASE_CORE_VEXONEWHANDLER_H
#define VEXOBASE_CORE_VEXONEWHANDLER_H

#include <atomic>
#include <cstddef>
#include <new>

#include <vexobase/core/VEXOAtomicCounter.h>
#include <vexobase/core/VEXOExport.h>

// Installs, for its lifetime, a process-wide handler for failed
// allocations. The handler first frees a reserve block of 1 MiB, so that
// the translation can still unwind and report, then either calls the host's
// error callback (when one is registered) or throws VEXOAllocException.
//
// Handler objects nest: each remembers the handler and the new mode it
// replaced and puts them back when destroyed. All live handler objects share
// one reserve block, which exists while at least one of them is alive.
// Create and destroy handler objects on one thread.
//
// The new mode is the C runtime's switch that makes a failed malloc call the
// new handler too. glibc has no such switch; the library keeps its own
// (VEXOSetNewMode), and the library's C-runtime allocation honours it.
class VEXOBASE_API VEXONewHandler {
public:
  // The host's error callback; it receives the error identifier 0.
  typedef void (*ErrorCallback_t)(int errorId);

  VEXONewHandler();
  ~VEXONewHandler();

  VEXONewHandler(const VEXONewHandler&) = delete;
  VEXONewHandler& operator=(const VEXONewHandler&) = delete;

  // Frees the reserve block, if any, and clears the pointer.
  static void ReleaseBuffer();

  // Registers (or, with null, removes) the host's error callback. With a
  // callback the failure handler reports through it and gives up without
  // retrying: operator new then throws std::bad_alloc.
  static void SetErrorCallback(ErrorCallback_t callback);

  // The reserve block (0x100000 bytes) or null. Atomic because the failure
  // handler may run on any thread: the block is freed exactly once.
  static std::atomic<void*> _pReserveBuffer;
  // The number of live handler objects.
  static VEXOAtomicCounter _refCount;

  static constexpr std::size_t RESERVE_BUFFER_SIZE = 0x100000;

private:
  void ReserveBuffer();
  void SetNewHandler();
  void Reset();
  void Clean();

  // The failure handler with the requested size: returns 0 (do not retry)
  // after reporting to the host's callback, or throws VEXOAllocException.
  static int HandleFailure(std::size_t size);
  // The same for the standard handler signature, the one the process
  // installs; giving up there means throwing std::bad_alloc.
  static void HandleFailure();

  std::new_handler previousHandler_;
  int previousMode_; // -1 when none is remembered
};

// The library's new mode: with 1, a failed C-runtime allocation of the
// library calls the installed new handler before giving up. Returns the
// previous mode. 0 at load.
VEXOBASE_API int VEXOSetNewMode(int mode);
VEXOBASE_API int VEXOGetNewMode();

#endif
