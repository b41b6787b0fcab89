// VEXODynamicArray against std::vector: appending elements one by one and
// reading them back in order.
#include <vexobase/core/VEXODynamicArray.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// Each pass handles 65536 elements, and every benchmark multiplies that by its iteration count, so
// the reported rate is per element and not per container.
constexpr int kElements = 1 << 16;

void ArrayAddVexo(benchmark::State& state) {
  for (auto _ : state) {
    // Built inside the timed loop, so each iteration starts empty and also pays for growth and
    // destruction. Declared outside, the array would keep growing from one iteration to the next.
    VEXODynamicArray<std::int64_t> array;
    for (int i = 0; i < kElements; ++i)
      array.add(i);
    benchmark::DoNotOptimize(array.getArray());
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}

void ArrayAddStdVector(benchmark::State& state) {
  for (auto _ : state) {
    // No reserve call: the reallocations made by push_back are part of what is measured.
    std::vector<std::int64_t> array;
    for (int i = 0; i < kElements; ++i)
      array.push_back(i);
    benchmark::DoNotOptimize(array.data());
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}

void ArrayIterateVexo(benchmark::State& state) {
  // Filled once before the timed loop, so only the reading is measured.
  VEXODynamicArray<std::int64_t> array;
  for (int i = 0; i < kElements; ++i)
    array.add(i);
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (int i = 0, n = array.size(); i < n; ++i)
      sum += array[i];
    // Handing over the sum keeps the compiler from deleting the loop that computes it.
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}

void ArrayIterateStdVector(benchmark::State& state) {
  std::vector<std::int64_t> array;
  for (int i = 0; i < kElements; ++i)
    array.push_back(i);
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (std::size_t i = 0, n = array.size(); i < n; ++i)
      sum += array[i];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}

} // namespace

BENCHMARK(ArrayAddVexo)->Name("ArrayAdd/vexo");
BENCHMARK(ArrayAddStdVector)->Name("ArrayAdd/std_vector");
BENCHMARK(ArrayIterateVexo)->Name("ArrayIterate/vexo");
BENCHMARK(ArrayIterateStdVector)->Name("ArrayIterate/std_vector");

BENCHMARK_MAIN();
