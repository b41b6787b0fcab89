#ifndef VEXOBASE_DIAGNOSTICS_VEXOMTEVENTBUS_H
#define VEXOBASE_DIAGNOSTICS_VEXOMTEVENTBUS_H

#include <atomic>
#include <cstddef>
#include <cstdint>

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/concurrency/VEXOMutex.h>
#include <vexobase/core/VEXOAtomicCounter.h>
#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOExport.h>

// The event bus for translations that run on the thread pool. Listeners
// (the loggers, the timing logger) are written for one thread; this bus
// lets them stay so.
//
// In single-threaded mode it delivers at once, as the plain bus does. In
// parallel mode it delivers nothing: each thread's events are cloned into
// that thread's own queue (indexed by VEXOSingletonThreadPool thread
// number), numbered from one process-wide sequence and, when timed, stamped
// as they are queued. Returning to single-threaded mode merges the queues by
// sequence number and delivers every event once, on the calling thread, in
// the order in which the events were raised; events that listeners send
// meanwhile are delivered in the same flush, after those raised before them.
//
// The host enters parallel mode before jobs start and leaves it after they
// have all finished (VEXOSingletonThreadPool::WaitForAllCurrentJobs): in
// parallel mode Send takes no lock, because each thread appends only to its
// own queue. Adding or removing listeners is refused in parallel mode; the
// refusal reaches the listeners as an error event at the flush.
class VEXOBASE_API VEXOMTEventBus : public VEXCEventBus {
public:
  // Puts the bus in force (once) and returns the bus in force.
  static VEXCEventBus* GetEventBus();
  // Sizes one queue per pool thread (GetThreadCount() + 1). Events still
  // queued from an earlier parallel phase are discarded.
  static void SetParallelMode();
  // Delivers everything queued, in sequence order, and leaves parallel mode.
  static void SetSingleThreadedMode();

  // In parallel mode, queues a clone of the event; events of a thread whose
  // number has no queue are dropped.
  void Send(VEXCEvent& event) override;
  void AddListener(VEXCEventListener* listener) override;
  void RemoveListener(VEXCEventListener* listener) override;
  // Discards whatever is still queued, without delivering it.
  ~VEXOMTEventBus() override;

private:
  // A block of a queue's entries (each the owned clone and its sequence
  // number), in the order they were queued. Defined with the bus's code.
  struct QueueBlock;

  // The events one thread queued, oldest first: a list of blocks, the
  // entries of the first from `head` on still to be delivered. Queues are
  // spaced two cache lines apart so that threads appending to neighbouring
  // queues never share a line, whatever the alignment of the array's block.
  struct Queue {
    static constexpr std::size_t kStride = 128;

    QueueBlock* first;
    QueueBlock* last;
    std::int32_t count;
    std::int32_t head;
    char spacing[kStride - 2 * sizeof(QueueBlock*) - 2 * sizeof(std::int32_t)];
  };

  VEXOMTEventBus();

  // The one process-wide bus, built on first use.
  static VEXOMTEventBus& Instance();

  // Puts this bus in force the first time: double-checked under the lock,
  // so that Send takes no lock once registered.
  void Initialize();
  void EnqueueEvent(const VEXCEvent& event);
  void FireEventFromQueue(VEXCEvent& event);
  void PrivateSetParallelMode();
  void PrivateSetSingleThreadedMode();

  // AddListener and RemoveListener: refused in parallel mode.
  void ChangeListeners(VEXCEventListener* listener, bool add);
  // Delivers the queued events in sequence order; the lock is held.
  void DeliverQueued();
  // The two ways of DeliverQueued. While the queued sequence numbers are
  // consecutive (as they are unless a clone failed), DeliverConsecutive
  // delivers them by a table of which queue holds each number, pass after
  // pass, and answers false once the queues are empty; true hands what is
  // left to DeliverMerged, a merge of the queue heads.
  bool DeliverConsecutive();
  void DeliverMerged();
  // Takes the first entry out of queue `index`, which is not empty.
  VEXCEvent* TakeFirst(std::int32_t index);
  // Frees every queued entry and its clone undelivered, then the queues.
  void DiscardQueues();

  std::atomic<bool> registered;
  VEXOMutex lock;
  std::int32_t queueCount;
  // Every sending thread increments it: on a line of its own, so that the
  // fields every Send reads are not invalidated each time.
  alignas(64) VEXOAtomicCounter sequence;
  alignas(64) std::atomic<bool> parallel;
  VEXODynamicArray<Queue> queues;
};

#endif
