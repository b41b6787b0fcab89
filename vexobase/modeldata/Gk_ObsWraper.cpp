#include <vexobase/modeldata/Gk_ObsWraper.h>

#include <vexobase/concurrency/VEXOMutex.h>
#include <vexobase/concurrency/VEXOSingletonThreadPool.h>
#include <vexobase/modeldata/Gk_Observable.h>
#include <vexobase/modeldata/Gk_ObservableDoc.h>
#include <vexobase/stream/VEXOStreamFormatter.h>

namespace {

// The debug lines of every wrapper go through one formatter, whose margin
// counts the open progress phases. Wrappers report from worker threads as
// well, so the formatter (its margin, its number buffer, its stream) is
// used under a lock of its own; the observers are not.
struct DebugOutput {
  VEXOMutex lock;
  VEXOStreamFormatter formatter;
};

DebugOutput& debugOutput() {
  static DebugOutput output;
  return output;
}

enum class Indent { Keep, After, EndBefore };

template <class Value>
void debugLine(const Gk_String& name, const char* text, const Value& value, Indent indent = Indent::Keep) {
  DebugOutput& output = debugOutput();
  VEXOMutex::LockGuard_t guard(output.lock);
  VEXOStreamFormatter& f = output.formatter;
  if (indent == Indent::EndBefore)
    f.margin->decr();
  f << f.margin << name << text << value << f.endl;
  if (indent == Indent::After)
    f.margin->incr();
}

// Sends to each observer in slot order: the observers of the given type
// receive notify(observer), the others the plain notification. An observer
// that reports the type without deriving from its interface (a host's own
// Gk_Observer) has no such notification and receives the plain one.
template <class Observer, class Notify>
void notifyAll(const Gk_Observable* observable, Gk_Observer::Type type, Notify notify) {
  if (observable == nullptr)
    return;
  const VEXOHashList<Gk_Observer*>& observers = observable->getObservers();
  for (int slot = 0, slots = observers.GetSlotCount(); slot < slots; ++slot) {
    if (!observers.IsUsed(slot))
      continue;
    Gk_Observer* observer = observers.GetElement(slot);
    Observer* typed = observer->getType() == type ? dynamic_cast<Observer*>(observer) : nullptr;
    if (typed != nullptr)
      notify(*typed);
    else
      observer->notify();
  }
}

bool onMainThread() { return VEXOSingletonThreadPool::GetCurrentThreadID() == 0; }

} // namespace

VEXOOutputStream* Gk_ObservableDoc::installDebugStream(VEXOOutputStream* stream) {
  DebugOutput& output = debugOutput();
  VEXOMutex::LockGuard_t guard(output.lock);
  return output.formatter.installOutputStream(stream);
}

Gk_ObsWraper::Gk_ObsWraper() : name_(), observable_(nullptr), timer_() {}

Gk_ObsWraper::Gk_ObsWraper(Gk_Observable* observable, const Gk_String& name)
    : name_(name), observable_(observable), timer_() {}

Gk_ObsWraper::~Gk_ObsWraper() { observable_ = nullptr; }

void Gk_ObsWraper::setMax(int max) {
  debugLine(name_, "( start) : ", max, Indent::After);
  if (onMainThread())
    timer_.now();
  notifyAll<Gk_ProgressObserver>(observable_, Gk_Observer::Progress,
                                 [max](Gk_ProgressObserver& observer) { observer.setMax(max); });
}

void Gk_ObsWraper::setDone(int done) {
  debugLine(name_, " : ", done);
  notifyAll<Gk_ProgressObserver>(observable_, Gk_Observer::Progress,
                                 [done](Gk_ProgressObserver& observer) { observer.setDone(done); });
}

void Gk_ObsWraper::setOver() {
  double seconds = 0;
  if (onMainThread()) {
    Gk_CPUTime elapsed;
    elapsed.now();
    elapsed -= timer_;
    seconds = elapsed.seconds();
  }
  debugLine(name_, "( over) : ", seconds, Indent::EndBefore);
  notifyAll<Gk_ProgressObserver>(observable_, Gk_Observer::Progress,
                                 [seconds](Gk_ProgressObserver& observer) { observer.setOver(seconds); });
}

void Gk_ObsWraper::setIntInfo(int value) {
  debugLine(name_, " : ", value);
  notifyAll<Gk_ProgressObserver>(observable_, Gk_Observer::Progress,
                                 [value](Gk_ProgressObserver& observer) { observer.setIntInfo(value); });
}

void Gk_ObsWraper::setDoubleInfo(double value) {
  debugLine(name_, " : ", value);
  notifyAll<Gk_ProgressObserver>(observable_, Gk_Observer::Progress,
                                 [value](Gk_ProgressObserver& observer) { observer.setDoubleInfo(value); });
}

void Gk_ObsWraper::setStringInfo(Gk_String value) {
  debugLine(name_, " : ", value);
  // Each observer receives a copy of its own.
  notifyAll<Gk_ProgressObserver>(observable_, Gk_Observer::Progress, [&value](Gk_ProgressObserver& observer) {
    observer.setStringInfo(Gk_String(value));
  });
}

void Gk_ObsWraper::setInt(int value) {
  debugLine(name_, " : ", value);
  notifyAll<Gk_IntObserver>(observable_, Gk_Observer::IntValue,
                            [value](Gk_IntObserver& observer) { observer.setInt(value); });
}

void Gk_ObsWraper::setDouble(double value) {
  debugLine(name_, " : ", value);
  notifyAll<Gk_RealObserver>(observable_, Gk_Observer::RealValue,
                             [value](Gk_RealObserver& observer) { observer.setDouble(value); });
}

void Gk_ObsWraper::setString(Gk_String value) {
  debugLine(name_, " : ", value);
  notifyAll<Gk_TextObserver>(observable_, Gk_Observer::TextValue,
                             [&value](Gk_TextObserver& observer) { observer.setString(value); });
}

void Gk_ObsWraper::setEntityCallback(void* first, void* second) {
  notifyAll<Gk_EntityObserver>(
      observable_, Gk_Observer::EntityCallback,
      [first, second](Gk_EntityObserver& observer) { observer.setEntityCallback(first, second); });
}
