// The cost of reporting a warning through the event bus, against a direct
// virtual call that does the same work: format the message into the
// 1024-character buffer and hand it with its level to one receiver that
// checks the level against its threshold.

#include <cstdarg>
#include <cstdio>

#include <benchmark/benchmark.h>

#include <vexobase/common/VEXCEvent.h>
#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/common/VEXCEventListener.h>
#include <vexobase/diagnostics/VEXOWarningEvent.h>

namespace {

constexpr int kThreshold = 50;

class CountingListener : public VEXCEventListener {
public:
  void HandleEvent(VEXCEvent& event) override {
    if (event.GetEventLevel() >= kThreshold)
      ++count;
  }
  long count = 0;
};

void FireEventVexo(benchmark::State& state) {
  CountingListener listener;
  VEXCEventBus::GetEventBus()->AddListener(&listener);
  int entity = 0;
  for (auto _ : state)
    VEXOWarningEvent::Fire("entity %d has no geometry", entity++);
  VEXCEventBus::GetEventBus()->RemoveListener(&listener);
  benchmark::DoNotOptimize(listener.count);
  state.SetItemsProcessed(state.iterations());
}

// The peer: the receiver behind an interface, reached by one virtual call.
class Receiver {
public:
  virtual ~Receiver() = default;
  virtual void Receive(int level, const char* text) = 0;
};

class CountingReceiver : public Receiver {
public:
  void Receive(int level, const char* text) override {
    benchmark::DoNotOptimize(text);
    if (level >= kThreshold)
      ++count;
  }
  long count = 0;
};

__attribute__((noinline)) void Warn(Receiver& receiver, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  receiver.Receive(50, text);
}

void FireEventVirtualCall(benchmark::State& state) {
  CountingReceiver counting;
  Receiver* receiver = &counting;
  // Keeps the compiler from seeing through the interface.
  benchmark::DoNotOptimize(receiver);
  int entity = 0;
  for (auto _ : state)
    Warn(*receiver, "entity %d has no geometry", entity++);
  benchmark::DoNotOptimize(counting.count);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(FireEventVexo)->Name("FireEvent/vexo");
BENCHMARK(FireEventVirtualCall)->Name("FireEvent/virtual_call");

} // namespace

BENCHMARK_MAIN();
