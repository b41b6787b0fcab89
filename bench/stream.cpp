// Writing doubles as text: the stream formatter into a memory output stream
// against snprintf "%#.15G" with the same trimming into a std::string.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

namespace {

constexpr int kCount = 1000000;

// Coordinates as a translator writes them: a mix of magnitudes, many with
// short decimal forms.
const std::vector<double>& doubles() {
  static const std::vector<double> values = [] {
    std::vector<double> v;
    v.reserve(kCount);
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
    std::uniform_int_distribution<int> digits(0, 6);
    for (int i = 0; i < kCount; ++i) {
      const double scale = std::pow(10.0, digits(random));
      v.push_back(i % 3 == 0 ? coordinate(random) : std::round(coordinate(random) * scale) / scale);
    }
    return v;
  }();
  return values;
}

void FormatDoublesVexo(benchmark::State& state) {
  const std::vector<double>& values = doubles();
  for (auto _ : state) {
    VEXOStringOutputStream out;
    VEXOStreamFormatter f(&out);
    for (double value : values)
      f << value << ' ';
    benchmark::DoNotOptimize(out.contents());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// The peer: the same text with the same trimming, written by hand.
void FormatDoublesSnprintf(benchmark::State& state) {
  const std::vector<double>& values = doubles();
  for (auto _ : state) {
    std::string out;
    char text[128];
    for (double value : values) {
      std::snprintf(text, sizeof text, "%#.15G", value);
      char* exponent = std::strchr(text, 'E');
      std::size_t mantissa = exponent != nullptr ? static_cast<std::size_t>(exponent - text) : std::strlen(text);
      const char* point = static_cast<const char*>(std::memchr(text, '.', mantissa));
      std::size_t kept = mantissa;
      if (point != nullptr) {
        const std::size_t keep = static_cast<std::size_t>(point - text) + 2;
        while (kept > keep && text[kept - 1] == '0')
          --kept;
      }
      out.append(text, kept);
      if (exponent != nullptr)
        out.append(exponent);
      out.push_back(' ');
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

} // namespace

BENCHMARK(FormatDoublesVexo)->Name("FormatDoubles/vexo")->Unit(benchmark::kMillisecond);
BENCHMARK(FormatDoublesSnprintf)->Name("FormatDoubles/snprintf")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
