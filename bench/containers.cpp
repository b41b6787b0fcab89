// Hash map lookups and insertions with string and pointer keys, against
// std::unordered_map and absl::flat_hash_map.
//
// String keys are case-insensitive names in every map: the peers use the
// same hash (the upper-cased text's) and the same equality as VEXOHashMap,
// so that the figures compare the tables, not the key functions. Pointer
// keys use each map's own default hash; std_unordered_map_same_hash gives
// the standard map the pointer mix too, which separates the cost of the
// hash from that of the table (the standard identity hash spreads evenly
// spaced heap addresses without a single collision).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <absl/container/flat_hash_map.h>

#include <vexobase/containers/VEXOHashMap.h>

namespace {

constexpr int kEntries = 1000;

struct NameHash {
  std::size_t operator()(const VEXOString& key) const { return VEXOStringHashIgnoreCase(key); }
};

struct NameEqual {
  bool operator()(const VEXOString& a, const VEXOString& b) const { return a.compareToIgnoreCase(b) == 0; }
};

using StdNames = std::unordered_map<VEXOString, int, NameHash, NameEqual>;
using AbslNames = absl::flat_hash_map<VEXOString, int, NameHash, NameEqual>;
using VexoNames = VEXOHashMap<VEXOString, int>;

struct PointerMix {
  std::size_t operator()(void* key) const { return VEXOHashPointer(key); }
};

using StdPointers = std::unordered_map<void*, int>;
using StdMixedPointers = std::unordered_map<void*, int, PointerMix>;
using AbslPointers = absl::flat_hash_map<void*, int>;
using VexoPointers = VEXOHashMap<void*, int>;

// Option-like names, looked up in another case than they were stored in.
const std::vector<VEXOString>& storedNames() {
  static const std::vector<VEXOString> names = [] {
    std::vector<VEXOString> out;
    for (int i = 0; i < kEntries; ++i)
      out.emplace_back(("Options.Export.Parameter" + std::to_string(i)).c_str());
    return out;
  }();
  return names;
}

const std::vector<VEXOString>& probedNames() {
  static const std::vector<VEXOString> names = [] {
    std::vector<VEXOString> out;
    for (int i = 0; i < kEntries; ++i)
      out.emplace_back(("OPTIONS.EXPORT.PARAMETER" + std::to_string(i)).c_str());
    return out;
  }();
  return names;
}

// Addresses of separate heap blocks, as entity pointers are.
const std::vector<void*>& pointers() {
  static std::vector<std::unique_ptr<double[]>> blocks;
  static const std::vector<void*> keys = [] {
    std::vector<void*> out;
    for (int i = 0; i < kEntries; ++i) {
      blocks.emplace_back(new double[3]);
      out.push_back(blocks.back().get());
    }
    return out;
  }();
  return keys;
}

// The same calls on every map: Insert/Find for VEXOHashMap, emplace/find for
// the standard interface.
template <class Map, class Key>
void insert(Map& map, const Key& key, int value) {
  map.emplace(key, value);
}
template <class Key>
void insert(VEXOHashMap<Key, int>& map, const Key& key, int value) {
  map.Insert(key, value);
}

template <class Map, class Key>
int lookup(const Map& map, const Key& key) {
  return map.find(key)->second;
}
template <class Key>
int lookup(const VEXOHashMap<Key, int>& map, const Key& key) {
  return map.GetValue(map.Find(key));
}

template <class Map, class Key>
void fill(Map& map, const std::vector<Key>& keys) {
  for (int i = 0; i < kEntries; ++i)
    insert(map, keys[i], i);
}

template <class Map, class Key>
void benchLookup(benchmark::State& state, const std::vector<Key>& stored, const std::vector<Key>& probed) {
  Map map;
  fill(map, stored);
  for (auto _ : state) {
    int sum = 0;
    for (const Key& key : probed)
      sum += lookup(map, key);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

template <class Map, class Key>
void benchInsert(benchmark::State& state, const std::vector<Key>& keys) {
  for (auto _ : state) {
    Map map;
    fill(map, keys);
    benchmark::DoNotOptimize(map);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

template <class Map>
void lookupString(benchmark::State& state) {
  benchLookup<Map>(state, storedNames(), probedNames());
}

template <class Map>
void insertString(benchmark::State& state) {
  benchInsert<Map>(state, storedNames());
}

template <class Map>
void lookupPointer(benchmark::State& state) {
  benchLookup<Map>(state, pointers(), pointers());
}

template <class Map>
void insertPointer(benchmark::State& state) {
  benchInsert<Map>(state, pointers());
}

} // namespace

BENCHMARK_TEMPLATE(lookupString, VexoNames)->Name("HashMapLookupString/vexo");
BENCHMARK_TEMPLATE(lookupString, StdNames)->Name("HashMapLookupString/std_unordered_map");
BENCHMARK_TEMPLATE(lookupString, AbslNames)->Name("HashMapLookupString/absl_flat_hash_map");
BENCHMARK_TEMPLATE(insertString, VexoNames)->Name("HashMapInsertString/vexo");
BENCHMARK_TEMPLATE(insertString, StdNames)->Name("HashMapInsertString/std_unordered_map");
BENCHMARK_TEMPLATE(insertString, AbslNames)->Name("HashMapInsertString/absl_flat_hash_map");
BENCHMARK_TEMPLATE(lookupPointer, VexoPointers)->Name("HashMapLookupPointer/vexo");
BENCHMARK_TEMPLATE(lookupPointer, StdPointers)->Name("HashMapLookupPointer/std_unordered_map");
BENCHMARK_TEMPLATE(lookupPointer, AbslPointers)->Name("HashMapLookupPointer/absl_flat_hash_map");
BENCHMARK_TEMPLATE(lookupPointer, StdMixedPointers)->Name("HashMapLookupPointer/std_unordered_map_same_hash");
BENCHMARK_TEMPLATE(insertPointer, VexoPointers)->Name("HashMapInsertPointer/vexo");
BENCHMARK_TEMPLATE(insertPointer, StdPointers)->Name("HashMapInsertPointer/std_unordered_map");
BENCHMARK_TEMPLATE(insertPointer, AbslPointers)->Name("HashMapInsertPointer/absl_flat_hash_map");

BENCHMARK_MAIN();
