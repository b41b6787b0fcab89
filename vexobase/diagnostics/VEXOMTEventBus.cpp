#include <vexobase/diagnostics/VEXOMTEventBus.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include <vexobase/common/VEXCEvent.h>
#include <vexobase/concurrency/VEXOSingletonThreadPool.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/diagnostics/VEXOErrorEvent.h>

namespace {

constexpr const char* kAddListenerRefused =
    "LOGIC ERROR: AddListener called during multi-threaded processing. All listener registration should "
    "occur during single-threaded execution.";
constexpr const char* kRemoveListenerRefused =
    "LOGIC ERROR: RemoveListener called during multi-threaded processing. All listener registration should "
    "occur during single-threaded execution.";

// True on the thread that is flushing, which holds the bus lock while its
// listeners run: a listener that changes the listener list there is
// refused without taking the lock again, instead of deadlocking.
thread_local bool flushingHere = false;

class FlushScope {
public:
  FlushScope() { flushingHere = true; }
  ~FlushScope() { flushingHere = false; }
  FlushScope(const FlushScope&) = delete;
  FlushScope& operator=(const FlushScope&) = delete;
};

// The head of a non-empty queue, as the merge orders it.
struct QueueHead {
  std::int64_t seq;
  std::int32_t queue;
};

// Heap order for the merge: the smallest sequence number on top, the
// lowest queue index among equal numbers.
bool deliveredLater(const QueueHead& a, const QueueHead& b) {
  return a.seq != b.seq ? a.seq > b.seq : a.queue > b.queue;
}

} // namespace

struct VEXOMTEventBus::QueueBlock : public VEXOAllocated {
  // A page of entries: a queue takes one allocation per few hundred events
  // and is read back in address order.
  static constexpr std::int32_t kEntries = 255;

  // The owned clone of the sent event, and the value of the sequence after
  // its increment for this entry.
  struct Entry {
    VEXCEvent* event;
    std::int64_t seq;
  };

  QueueBlock() = default;
  QueueBlock(const QueueBlock&) = delete;
  QueueBlock& operator=(const QueueBlock&) = delete;

  QueueBlock* next = nullptr;
  std::int32_t used = 0;
  Entry entries[kEntries];
};

VEXOMTEventBus::VEXOMTEventBus() : registered(false), queueCount(0), sequence(0), parallel(false) {}

VEXOMTEventBus::~VEXOMTEventBus() { DiscardQueues(); }

VEXOMTEventBus& VEXOMTEventBus::Instance() {
  static VEXOMTEventBus bus;
  return bus;
}

VEXCEventBus* VEXOMTEventBus::GetEventBus() {
  Instance().Initialize();
  return VEXCEventBus::GetEventBus();
}

void VEXOMTEventBus::SetParallelMode() { Instance().PrivateSetParallelMode(); }

void VEXOMTEventBus::SetSingleThreadedMode() { Instance().PrivateSetSingleThreadedMode(); }

void VEXOMTEventBus::Send(VEXCEvent& event) {
  Initialize();
  if (parallel.load(std::memory_order_acquire))
    EnqueueEvent(event);
  else
    VEXCEventBus::Send(event);
}

void VEXOMTEventBus::AddListener(VEXCEventListener* listener) { ChangeListeners(listener, true); }

void VEXOMTEventBus::RemoveListener(VEXCEventListener* listener) { ChangeListeners(listener, false); }

void VEXOMTEventBus::ChangeListeners(VEXCEventListener* listener, bool add) {
  const char* refusal = add ? kAddListenerRefused : kRemoveListenerRefused;
  if (flushingHere) {
    VEXOErrorEvent refused("%s", refusal);
    EnqueueEvent(refused);
    return;
  }
  VEXOMutex::LockGuard_t guard(lock);
  if (parallel.load(std::memory_order_relaxed)) {
    VEXOErrorEvent refused("%s", refusal);
    EnqueueEvent(refused);
  } else if (add) {
    VEXCEventBus::AddListener(listener);
  } else {
    VEXCEventBus::RemoveListener(listener);
  }
}

void VEXOMTEventBus::Initialize() {
  if (registered.load(std::memory_order_acquire))
    return;
  VEXOMutex::LockGuard_t guard(lock);
  if (registered.load(std::memory_order_relaxed))
    return;
  VEXCEventBus::RegisterEventBus(this);
  registered.store(true, std::memory_order_release);
}

void VEXOMTEventBus::EnqueueEvent(const VEXCEvent& event) {
  const int thread = VEXOSingletonThreadPool::GetCurrentThreadID();
  if (thread < 0 || thread >= queueCount)
    return;
  Queue& queue = queues[thread];
  QueueBlock* block = queue.last;
  if (block == nullptr || block->used == QueueBlock::kEntries) {
    block = new QueueBlock;
    if (queue.last != nullptr) {
      queue.last->next = block;
    } else {
      queue.first = block;
      queue.head = 0;
    }
    queue.last = block;
  }
  const std::int64_t seq = sequence.AtomicIncrement();
  std::unique_ptr<VEXCEvent> clone(event.Clone());
  // Stamped now: the listeners see when the event was raised, not when it
  // was flushed.
  if (clone->IsTimed())
    StampEvent(*clone);
  block->entries[block->used] = QueueBlock::Entry{clone.release(), seq};
  ++block->used;
  ++queue.count;
}

VEXCEvent* VEXOMTEventBus::TakeFirst(std::int32_t index) {
  Queue& queue = queues[index];
  QueueBlock* block = queue.first;
  VEXCEvent* event = block->entries[queue.head].event;
  --queue.count;
  // Only a full block has a successor; a full block taken to its end goes.
  if (++queue.head == QueueBlock::kEntries) {
    queue.first = block->next;
    if (queue.first == nullptr)
      queue.last = nullptr;
    queue.head = 0;
    delete block;
  } else if (queue.head + 4 < block->used) {
    // This queue's turn comes again after a few events of the others: its
    // event after next is fetched meanwhile.
    __builtin_prefetch(block->entries[queue.head + 4].event);
  }
  return event;
}

void VEXOMTEventBus::FireEventFromQueue(VEXCEvent& event) { DeliverToListeners(event); }

void VEXOMTEventBus::PrivateSetParallelMode() {
  Initialize();
  VEXOMutex::LockGuard_t guard(lock);
  DiscardQueues();
  const int count = VEXOSingletonThreadPool::GetThreadCount() + 1;
  queues.reserve(count);
  for (int i = 0; i < count; ++i)
    queues.add(Queue{});
  queueCount = count;
  parallel.store(true, std::memory_order_release);
}

void VEXOMTEventBus::PrivateSetSingleThreadedMode() {
  Initialize();
  VEXOMutex::LockGuard_t guard(lock);
  if (queues.size() > 0) {
    FlushScope flushing;
    const ListenerHold hold;
    DeliverQueued();
  }
  DiscardQueues();
  parallel.store(false, std::memory_order_release);
}

void VEXOMTEventBus::DeliverQueued() {
  if (!DeliverConsecutive())
    return;
  DeliverMerged();
}

bool VEXOMTEventBus::DeliverConsecutive() {
  // Each pass delivers what was queued when it began. Events that the
  // listeners send meanwhile go to this thread's queue with larger numbers
  // than all of those, and are taken by the next pass.
  for (;;) {
    std::int64_t total = 0;
    std::int64_t lowest = INT64_MAX;
    for (std::int32_t i = 0; i < queueCount; ++i) {
      const Queue& queue = queues[i];
      if (queue.count == 0)
        continue;
      total += queue.count;
      lowest = std::min(lowest, queue.first->entries[queue.head].seq);
    }
    if (total == 0)
      return false;
    if (queueCount > UINT16_MAX)
      return true;

    // Which queue holds each number from the lowest on; any number met
    // twice or out of the range means the numbers are not consecutive.
    constexpr std::uint16_t kFree = UINT16_MAX;
    std::vector<std::uint16_t, VEXOStdAllocator<std::uint16_t>> holder;
    try {
      holder.assign(static_cast<std::size_t>(total), kFree);
    } catch (const VEXOAllocException&) {
      return true; // the merge needs no table
    }
    for (std::int32_t i = 0; i < queueCount; ++i) {
      const Queue& queue = queues[i];
      std::int32_t left = queue.count;
      for (const QueueBlock* block = queue.first; left > 0; block = block->next) {
        for (std::int32_t e = block == queue.first ? queue.head : 0; e < block->used && left > 0; ++e, --left) {
          const std::int64_t offset = block->entries[e].seq - lowest;
          if (offset >= total || holder[static_cast<std::size_t>(offset)] != kFree)
            return true;
          holder[static_cast<std::size_t>(offset)] = static_cast<std::uint16_t>(i);
        }
      }
    }
    for (const std::uint16_t queue : holder) {
      const std::unique_ptr<VEXCEvent> event(TakeFirst(queue));
      FireEventFromQueue(*event);
    }
  }
}

void VEXOMTEventBus::DeliverMerged() {
  // A heap over the heads of the non-empty queues picks the next event in
  // O(log queues).
  auto headOf = [this](std::int32_t i) { return QueueHead{queues[i].first->entries[queues[i].head].seq, i}; };
  std::vector<QueueHead, VEXOStdAllocator<QueueHead>> heads;
  heads.reserve(static_cast<std::size_t>(queueCount));
  for (std::int32_t i = 0; i < queueCount; ++i) {
    if (queues[i].count > 0)
      heads.push_back(headOf(i));
  }
  std::make_heap(heads.begin(), heads.end(), deliveredLater);

  // Only this thread sends while the flush runs (its listeners may), so
  // only its own queue can gain events meanwhile; they carry larger numbers
  // than everything queued before.
  const int own = VEXOSingletonThreadPool::GetCurrentThreadID();
  Queue* ownQueue = own >= 0 && own < queueCount ? &queues[own] : nullptr;

  while (!heads.empty()) {
    std::pop_heap(heads.begin(), heads.end(), deliveredLater);
    const std::int32_t index = heads.back().queue;
    heads.pop_back();
    const std::unique_ptr<VEXCEvent> event(TakeFirst(index));
    if (queues[index].count > 0) {
      heads.push_back(headOf(index));
      std::push_heap(heads.begin(), heads.end(), deliveredLater);
    }
    const bool ownWasEmpty = ownQueue != nullptr && ownQueue->count == 0;
    FireEventFromQueue(*event);
    if (ownWasEmpty && ownQueue->count > 0) {
      heads.push_back(headOf(own));
      std::push_heap(heads.begin(), heads.end(), deliveredLater);
    }
  }
}

void VEXOMTEventBus::DiscardQueues() {
  for (int i = 0; i < queues.size(); ++i) {
    Queue& queue = queues[i];
    std::int32_t left = queue.count;
    QueueBlock* block = queue.first;
    for (std::int32_t e = queue.head; block != nullptr; e = 0) {
      for (; e < block->used && left > 0; ++e, --left)
        delete block->entries[e].event;
      QueueBlock* next = block->next;
      delete block;
      block = next;
    }
  }
  queues.clear();
  queueCount = 0;
}
