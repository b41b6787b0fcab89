// Finding a translator switch by its qualified name in a set of 2,000
// options: VEXOOptions::GetOption with its wildcard fallbacks against a
// std::map of the exact names, the peer a host would otherwise write. The
// lookups ask for names stored exactly (hits), names that fall back to a
// "*" qualifier or to the unqualified switch (fallbacks), and, for the map,
// the same texts exactly.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include <vexobase/options/VEXOOptions.h>

namespace {

constexpr int kSwitches = 250;
const char* const kTranslators[] = {"XStep", "XIges", "XKema", "XStl"};
const char* const kDirections[] = {"Read", "Write"};

std::string Switch(int i) { return "Switch" + std::to_string(i); }

// 2,000 names: per switch, translator and direction-qualified forms, a
// "*" translator form and the unqualified form.
std::vector<std::string> StoredNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kSwitches; ++i) {
    for (const char* translator : kTranslators)
      names.push_back(std::string(translator) + "." + kDirections[i % 2] + "." + Switch(i));
    names.push_back(std::string("*.") + kDirections[i % 2] + "." + Switch(i));
    names.push_back(std::string("*.*.") + Switch(i));
    names.push_back(std::string("XStep.") + Switch(i));
    names.push_back(Switch(i));
  }
  return names;
}

// What translators ask for: exact names, and names that only a fallback
// serves (another translator, the other direction, another qualifier).
std::vector<std::string> Lookups(bool fallbacks) {
  std::vector<std::string> names;
  for (int i = 0; i < kSwitches; ++i) {
    const std::string s = Switch(i);
    if (fallbacks) {
      names.push_back("XOther." + std::string(kDirections[i % 2]) + "." + s);
      names.push_back("XStep." + std::string(kDirections[(i + 1) % 2]) + "." + s);
      names.push_back("XIges.Import.Solid." + s);
    } else {
      names.push_back(std::string(kTranslators[i % 4]) + "." + kDirections[i % 2] + "." + s);
      names.push_back(s);
      names.push_back("XStep." + s);
    }
  }
  return names;
}

struct Fixture {
  Fixture() {
    int i = 0;
    for (const std::string& name : StoredNames()) {
      options.AddOption(VEXOString(name.c_str()), i);
      map.emplace(name, i++);
    }
  }
  VEXOOptions options;
  std::map<std::string, int> map;
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void RunVexo(benchmark::State& state, bool fallbacks) {
  Fixture& fixture = TheFixture();
  std::vector<VEXOString> names;
  for (const std::string& name : Lookups(fallbacks))
    names.emplace_back(name.c_str());
  for (auto _ : state) {
    for (const VEXOString& name : names) {
      VEXOOption* option = nullptr;
      fixture.options.GetOption(name, option);
      benchmark::DoNotOptimize(option);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(names.size()));
}

void RunMap(benchmark::State& state, bool fallbacks) {
  Fixture& fixture = TheFixture();
  const std::vector<std::string> names = Lookups(fallbacks);
  for (auto _ : state) {
    for (const std::string& name : names) {
      auto found = fixture.map.find(name);
      benchmark::DoNotOptimize(found);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(names.size()));
}

void OptionLookupExact_vexo(benchmark::State& state) { RunVexo(state, false); }
void OptionLookupExact_map(benchmark::State& state) { RunMap(state, false); }
void OptionLookupFallback_vexo(benchmark::State& state) { RunVexo(state, true); }
void OptionLookupFallback_map(benchmark::State& state) { RunMap(state, true); }

// Building the set: what reading an option file costs per option.
void OptionSetBuild_vexo(benchmark::State& state) {
  const std::vector<std::string> stored = StoredNames();
  std::vector<VEXOString> names;
  for (const std::string& name : stored)
    names.emplace_back(name.c_str());
  for (auto _ : state) {
    VEXOOptions options;
    for (std::size_t i = 0; i < names.size(); ++i)
      options.AddOption(names[i], static_cast<int>(i));
    benchmark::DoNotOptimize(options.Size());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(names.size()));
}

void OptionSetBuild_map(benchmark::State& state) {
  const std::vector<std::string> names = StoredNames();
  for (auto _ : state) {
    std::map<std::string, int> map;
    for (std::size_t i = 0; i < names.size(); ++i)
      map[names[i]] = static_cast<int>(i);
    benchmark::DoNotOptimize(map.size());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(names.size()));
}

} // namespace

BENCHMARK(OptionLookupExact_vexo)->Name("OptionLookupExact/vexo");
BENCHMARK(OptionLookupExact_map)->Name("OptionLookupExact/std_map");
BENCHMARK(OptionLookupFallback_vexo)->Name("OptionLookupFallback/vexo");
BENCHMARK(OptionLookupFallback_map)->Name("OptionLookupFallback/std_map");
BENCHMARK(OptionSetBuild_vexo)->Name("OptionSetBuild/vexo");
BENCHMARK(OptionSetBuild_map)->Name("OptionSetBuild/std_map");

BENCHMARK_MAIN();
