// Number reading and path patterns of the text subsystem, beside the C
// library: vexostrtod against strtod, std::from_chars and fast_float on
// coordinates as exchange files write them, matchPathPattern against fnmatch.
#include <vexobase/text/Gk_ROString.h>
#include <vexobase/text/VEXOFloatUtil.h>

#include <benchmark/benchmark.h>

#include <fast_float/fast_float.h>
#include <fnmatch.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// A stream of coordinates and counts separated by commas, in the forms CAD
// exchange files use: signed fixed-point, scientific with either letter
// case, small integers.
struct Coordinates {
  std::string text;
  std::int64_t count = 0;

  Coordinates() {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
    char buffer[64];
    for (; count < 8192; ++count) {
      switch (rng() % 6) {
      case 0:
      case 1:
        std::snprintf(buffer, sizeof buffer, "%.8f", coordinate(rng));
        break;
      case 2:
        std::snprintf(buffer, sizeof buffer, "%.6f", coordinate(rng) / 1000.0);
        break;
      case 3:
        std::snprintf(buffer, sizeof buffer, "%.10E", coordinate(rng) * 1e-9);
        break;
      case 4:
        std::snprintf(buffer, sizeof buffer, "%.1e", coordinate(rng) * 1e-6);
        break;
      default:
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(rng() % 2000));
        break;
      }
      text += buffer;
      text += ',';
    }
  }
};

const Coordinates& coordinates() {
  static const Coordinates stream;
  return stream;
}

template <class Parse>
void parseAll(benchmark::State& state, Parse parse) {
  const Coordinates& input = coordinates();
  const char* const begin = input.text.c_str();
  const char* const end = begin + input.text.size();
  for (auto _ : state) {
    double sum = 0.0;
    for (const char* p = begin; p < end;) {
      char* next = nullptr;
      sum += parse(p, end, &next);
      p = next + 1; // past the comma
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * input.count);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.text.size()));
}

void ParseDoublesVexo(benchmark::State& state) {
  parseAll(state, [](const char* p, const char*, char** next) { return VEXOFloatUtil::vexostrtod(p, next); });
}

void ParseDoublesStrtod(benchmark::State& state) {
  parseAll(state, [](const char* p, const char*, char** next) { return std::strtod(p, next); });
}

void ParseDoublesFromChars(benchmark::State& state) {
  parseAll(state, [](const char* p, const char* end, char** next) {
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(p, end, value);
    *next = const_cast<char*>(result.ptr);
    return value;
  });
}

void ParseDoublesFastFloat(benchmark::State& state) {
  parseAll(state, [](const char* p, const char* end, char** next) {
    double value = 0.0;
    const fast_float::from_chars_result result = fast_float::from_chars(p, end, value);
    *next = const_cast<char*>(result.ptr);
    return value;
  });
}

BENCHMARK(ParseDoublesVexo)->Name("ParseDoubles/vexo");
BENCHMARK(ParseDoublesStrtod)->Name("ParseDoubles/strtod");
BENCHMARK(ParseDoublesFromChars)->Name("ParseDoubles/from_chars");
BENCHMARK(ParseDoublesFastFloat)->Name("ParseDoubles/fast_float");

// fnmatch with the flags that come closest: letters without case, a
// leading "." only by name, and a match of a leading directory.
constexpr int kFnmatchFlags = FNM_CASEFOLD | FNM_PERIOD | FNM_LEADING_DIR;

struct PatternCase {
  const char* pattern;
  const char* path;
};

// Selections a translator makes among the files of a model.
const PatternCase kTypical[] = {
    {"*.stp", "Models/Assembly/Bracket_Rev3.STP"},  {"models/*/bracket*.stp", "Models/Assembly/Bracket_Rev3.STP"},
    {"*.[ch]", "src/text/vexo_string.c"},           {"part??.igs", "part12.igs"},
    {"models", "Models/Assembly/Bracket_Rev3.STP"}, {"*_rev[0-9].*", "Models/Assembly/Bracket_Rev3.STP"},
    {"*.x_t", "Models/Assembly/Bracket_Rev3.STP"},  {"[!.]*", "README"},
};

template <class Match>
void matchAll(benchmark::State& state, const PatternCase* cases, std::size_t n, Match match) {
  for (auto _ : state) {
    int matched = 0;
    for (std::size_t i = 0; i < n; ++i)
      matched += match(cases[i].pattern, cases[i].path);
    benchmark::DoNotOptimize(matched);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

// Gk_ROString copies its text: the copies are made once, outside the loop.
struct PreparedCases {
  std::vector<Gk_ROString> patterns;
  std::vector<Gk_ROString> paths;
  PreparedCases(const PatternCase* cases, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      patterns.emplace_back(cases[i].pattern);
      paths.emplace_back(cases[i].path);
    }
  }
};

void matchAllVexo(benchmark::State& state, const PatternCase* cases, std::size_t n) {
  const PreparedCases prepared(cases, n);
  for (auto _ : state) {
    int matched = 0;
    for (std::size_t i = 0; i < n; ++i)
      matched += prepared.paths[i].matchPathPattern(prepared.patterns[i]);
    benchmark::DoNotOptimize(matched);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

void MatchPathTypicalVexo(benchmark::State& state) { matchAllVexo(state, kTypical, std::size(kTypical)); }

void MatchPathTypicalFnmatch(benchmark::State& state) {
  matchAll(state, kTypical, std::size(kTypical),
           [](const char* pattern, const char* path) { return fnmatch(pattern, path, kFnmatchFlags) == 0; });
}

// Stars that a backtracking matcher retries at every position; fnmatch's
// time grows with the path length to the power of the number of stars,
// so the path is kept short enough for it to finish.
const PatternCase kWorst[] = {
    {"*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
};

void MatchPathWorstVexo(benchmark::State& state) { matchAllVexo(state, kWorst, 1); }

void MatchPathWorstFnmatch(benchmark::State& state) {
  matchAll(state, kWorst, 1,
           [](const char* pattern, const char* path) { return fnmatch(pattern, path, kFnmatchFlags) == 0; });
}

BENCHMARK(MatchPathTypicalVexo)->Name("MatchPathTypical/vexo");
BENCHMARK(MatchPathTypicalFnmatch)->Name("MatchPathTypical/fnmatch");
BENCHMARK(MatchPathWorstVexo)->Name("MatchPathWorst/vexo");
BENCHMARK(MatchPathWorstFnmatch)->Name("MatchPathWorst/fnmatch");

} // namespace

BENCHMARK_MAIN();
