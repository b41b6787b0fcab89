#include <vexobase/diagnostics/VEXOMTEventBus.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <vexobase/common/VEXCEvent.h>
#include <vexobase/concurrency/VEXOSingletonThreadPool.h>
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

struct VEXOMTEventBus::QueueNode : public VEXOAllocated {
  explicit QueueNode(std::int64_t number) : seq(number) {}
  ~QueueNode() { delete event; }
  QueueNode(const QueueNode&) = delete;
  QueueNode& operator=(const QueueNode&) = delete;

  QueueNode* next = nullptr;
  // The entry: an owned clone of the sent event, and the value of the
  // sequence after its increment for this entry.
  VEXCEvent* event = nullptr;
  std::int64_t seq;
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
  std::unique_ptr<QueueNode> node(new QueueNode(sequence.AtomicIncrement()));
  node->event = event.Clone();
  // Stamped now: the listeners see when the event was raised, not when it
  // was flushed.
  if (node->event->IsTimed())
    StampEvent(*node->event);
  Queue& queue = queues[thread];
  QueueNode* appended = node.release();
  if (queue.last != nullptr)
    queue.last->next = appended;
  else
    queue.first = appended;
  queue.last = appended;
  ++queue.count;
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
    DeliverQueued();
  }
  DiscardQueues();
  parallel.store(false, std::memory_order_release);
}

void VEXOMTEventBus::DeliverQueued() {
  // A heap over the heads of the non-empty queues picks the next event in
  // O(log queues).
  std::vector<QueueHead, VEXOStdAllocator<QueueHead>> heads;
  heads.reserve(static_cast<std::size_t>(queueCount));
  for (std::int32_t i = 0; i < queueCount; ++i) {
    if (queues[i].count > 0)
      heads.push_back(QueueHead{queues[i].first->seq, i});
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
    Queue& queue = queues[index];
    std::unique_ptr<QueueNode> node(queue.first);
    queue.first = node->next;
    if (queue.first == nullptr)
      queue.last = nullptr;
    if (--queue.count > 0) {
      heads.push_back(QueueHead{queue.first->seq, index});
      std::push_heap(heads.begin(), heads.end(), deliveredLater);
    }
    const bool ownWasEmpty = ownQueue != nullptr && ownQueue->count == 0;
    FireEventFromQueue(*node->event);
    if (ownWasEmpty && ownQueue->count > 0) {
      heads.push_back(QueueHead{ownQueue->first->seq, own});
      std::push_heap(heads.begin(), heads.end(), deliveredLater);
    }
  }
}

void VEXOMTEventBus::DiscardQueues() {
  for (int i = 0; i < queues.size(); ++i) {
    QueueNode* node = queues[i].first;
    while (node != nullptr) {
      QueueNode* next = node->next;
      delete node;
      node = next;
    }
  }
  queues.clear();
  queueCount = 0;
}
