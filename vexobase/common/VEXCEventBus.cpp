#include <vexobase/common/VEXCEventBus.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <vector>

#include <vexobase/common/VEXCEvent.h>
#include <vexobase/common/VEXCEventListener.h>
#include <vexobase/core/VEXOClock.h>

namespace {

// The listener list shared by every bus.
//
// The lock is recursive because a listener may send an event, or add or
// remove listeners, from inside HandleEvent on the delivering thread. During
// a delivery a removed listener leaves a null entry behind, so the walk in
// progress keeps its place; the holes are closed when the outermost delivery
// ends.
class ListenerList {
public:
  void Add(VEXCEventListener* listener) {
    if (listener == nullptr)
      return;
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
      return;
    listeners_.push_back(listener);
  }

  void Remove(VEXCEventListener* listener) {
    if (listener == nullptr)
      return;
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found == listeners_.end())
      return;
    if (depth_ > 0) {
      *found = nullptr;
      holes_ = true;
    } else {
      listeners_.erase(found);
    }
  }

  void Lock() { lock_.lock(); }
  void Unlock() { lock_.unlock(); }

  void Deliver(VEXCEvent& event) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    DeliveryScope scope(*this);
    // Entries are read by index: a listener added meanwhile may move the
    // storage, and is not handed the event being delivered.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (VEXCEventListener* listener = listeners_[i])
        listener->HandleEvent(event);
    }
  }

private:
  // Counts nested deliveries and closes the holes when the outermost one
  // ends, also when a listener throws.
  class DeliveryScope {
  public:
    explicit DeliveryScope(ListenerList& list) : list_(list) { ++list_.depth_; }
    ~DeliveryScope() {
      if (--list_.depth_ == 0 && list_.holes_) {
        auto& entries = list_.listeners_;
        entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
        list_.holes_ = false;
      }
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

  private:
    ListenerList& list_;
  };

  std::recursive_mutex lock_;
  std::vector<VEXCEventListener*, VEXOStdAllocator<VEXCEventListener*>> listeners_;
  int depth_ = 0;
  bool holes_ = false;
};

// The bus in force until another is registered.
class SynchronousEventBus final : public VEXCEventBus {};

// The list and the plain bus are built on first use, so that another file's
// static initialiser may already send events, and never destroyed, so that
// listeners and buses destroyed at exit, in whatever order, still find them.
template <class T>
T& immortal() {
  alignas(T) static unsigned char storage[sizeof(T)];
  static T* object = new (storage) T();
  return *object;
}

ListenerList& listeners() { return immortal<ListenerList>(); }

VEXCEventBus* plainBus() { return &immortal<SynchronousEventBus>(); }

std::atomic<VEXCEventBus*>& busInForce() {
  static std::atomic<VEXCEventBus*> bus{plainBus()};
  return bus;
}

} // namespace

void VEXCEventBus::Send(VEXCEvent& event) {
  if (event.IsTimed())
    StampEvent(event);
  DeliverToListeners(event);
}

void VEXCEventBus::AddListener(VEXCEventListener* listener) { listeners().Add(listener); }

void VEXCEventBus::RemoveListener(VEXCEventListener* listener) { listeners().Remove(listener); }

VEXCEventBus::~VEXCEventBus() {
  VEXCEventBus* self = this;
  busInForce().compare_exchange_strong(self, plainBus(), std::memory_order_acq_rel);
}

VEXCEventBus* VEXCEventBus::GetEventBus() { return busInForce().load(std::memory_order_acquire); }

void VEXCEventBus::RegisterEventBus(VEXCEventBus* bus) {
  busInForce().store(bus != nullptr ? bus : plainBus(), std::memory_order_release);
}

void VEXCEventBus::Fire(VEXCEvent& event) { GetEventBus()->Send(event); }

void VEXCEventBus::StampEvent(VEXCEvent& event) {
  const long clock = VEXOClock::GetTicks();
  const std::int64_t time = VEXOClock::GetCalendarTime();
  event.SetClock(clock);
  event.SetTime(time);
}

void VEXCEventBus::DeliverToListeners(VEXCEvent& event) { listeners().Deliver(event); }

VEXCEventBus::ListenerHold::ListenerHold() { listeners().Lock(); }

VEXCEventBus::ListenerHold::~ListenerHold() { listeners().Unlock(); }

void VEXCEventBus::Unregister(VEXCEventListener* listener) { listeners().Remove(listener); }
