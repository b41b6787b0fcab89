// Implode decompression from C stream to C stream, against libdynamite on
// the same streams, both reading and writing through stdio. libdynamite
// knows only uncoded literals, so the streams use that mode (copies are
// Huffman coded either way).
//
// ImplodeLarge: one 32 MiB model file, exchange-file text with numbers.
// ImplodeSmall: a batch of 4 KiB members, one call each.
//
// libdynamite asks its callbacks for a byte or two at a time, so through
// stdio it spends most of its time in fread and fwrite; the peer
// libdynamite_memory gives it callbacks straight over memory, its best
// case, while ours still goes through the C streams.

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

extern "C" {
#include <libdynamite.h>
}

#include <vexobase/files/VEXOBlastDecompress.h>

#include "../tests/files/ImplodeTestEncoder.h"

namespace {

// Lines as STEP files hold them: entity names, references and coordinates.
std::string modelText(std::size_t size) {
  static const char* const names[] = {"CARTESIAN_POINT", "DIRECTION",     "VERTEX_POINT",
                                      "EDGE_CURVE",      "ORIENTED_EDGE", "B_SPLINE_CURVE_WITH_KNOTS",
                                      "ADVANCED_FACE",   "PLANE",         "AXIS2_PLACEMENT_3D"};
  std::mt19937 random(2024);
  std::string text;
  char line[160];
  for (int id = 1; text.size() < size; ++id) {
    std::snprintf(line, sizeof line, "#%d=%s('',(%.6f,%.6f,%.6f),#%u,.T.);\n", id, names[random() % 9],
                  (random() % 200000) / 1000.0 - 100.0, (random() % 200000) / 1000.0 - 100.0,
                  (random() % 2000) / 1000.0, static_cast<unsigned>(random() % static_cast<unsigned>(id)) + 1);
    text += line;
  }
  text.resize(size);
  return text;
}

struct Stream {
  std::string original;
  std::string compressed;
};

const Stream& stream(std::size_t size) {
  static Stream large{modelText(32u << 20), ""};
  static Stream small{modelText(4096), ""};
  Stream& s = size == large.original.size() ? large : small;
  if (s.compressed.empty())
    s.compressed = ImplodeForTest(s.original, 0, 6);
  return s;
}

struct Files {
  std::FILE* in;
  std::FILE* out;
};

std::size_t dynamiteRead(void* buffer, std::size_t size, void* cookie) {
  return std::fread(buffer, 1, size, static_cast<Files*>(cookie)->in);
}

std::size_t dynamiteWrite(void* buffer, std::size_t size, void* cookie) {
  return std::fwrite(buffer, 1, size, static_cast<Files*>(cookie)->out);
}

int decodeVexo(std::FILE* in, std::FILE* out) { return blastdecompressFile(in, out); }

int decodeDynamite(std::FILE* in, std::FILE* out) {
  Files files{in, out};
  return dynamite_explode(dynamiteRead, dynamiteWrite, &files) == DYNAMITE_SUCCESS ? 0 : 1;
}

struct Memory {
  const char* next;
  std::size_t left;
  std::size_t written;
};

std::size_t memoryRead(void* buffer, std::size_t size, void* cookie) {
  Memory& m = *static_cast<Memory*>(cookie);
  const std::size_t n = size < m.left ? size : m.left;
  std::memcpy(buffer, m.next, n);
  m.next += n;
  m.left -= n;
  return n;
}

std::size_t memoryWrite(void*, std::size_t size, void* cookie) {
  static_cast<Memory*>(cookie)->written += size;
  return size;
}

void ImplodeLargeDynamiteMemory(benchmark::State& state) {
  const Stream& s = stream(32u << 20);
  for (auto _ : state) {
    Memory m{s.compressed.data(), s.compressed.size(), 0};
    if (dynamite_explode(memoryRead, memoryWrite, &m) != DYNAMITE_SUCCESS || m.written != s.original.size()) {
      state.SkipWithError("wrong output");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.original.size()));
}

// Checks once that the decoder gives the original back.
bool decodesCorrectly(const Stream& s, int (*decode)(std::FILE*, std::FILE*)) {
  std::FILE* in = fmemopen(const_cast<char*>(s.compressed.data()), s.compressed.size(), "rb");
  char* output = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&output, &size);
  const int code = decode(in, out);
  std::fclose(in);
  std::fclose(out);
  const bool ok = code == 0 && size == s.original.size() && std::memcmp(output, s.original.data(), size) == 0;
  std::free(output);
  return ok;
}

void run(benchmark::State& state, std::size_t size, int members, int (*decode)(std::FILE*, std::FILE*)) {
  const Stream& s = stream(size);
  if (!decodesCorrectly(s, decode)) {
    state.SkipWithError("wrong output");
    return;
  }
  std::FILE* out = std::fopen("/dev/null", "wb");
  for (auto _ : state) {
    for (int m = 0; m < members; ++m) {
      std::FILE* in = fmemopen(const_cast<char*>(s.compressed.data()), s.compressed.size(), "rb");
      benchmark::DoNotOptimize(decode(in, out));
      std::fclose(in);
    }
  }
  std::fclose(out);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * members * static_cast<int64_t>(size));
}

constexpr std::size_t kLarge = 32u << 20;
constexpr std::size_t kSmall = 4096;
constexpr int kBatch = 256;

void ImplodeLargeVexo(benchmark::State& state) { run(state, kLarge, 1, decodeVexo); }
void ImplodeLargeDynamite(benchmark::State& state) { run(state, kLarge, 1, decodeDynamite); }
void ImplodeSmallVexo(benchmark::State& state) { run(state, kSmall, kBatch, decodeVexo); }
void ImplodeSmallDynamite(benchmark::State& state) { run(state, kSmall, kBatch, decodeDynamite); }

} // namespace

BENCHMARK(ImplodeLargeVexo)->Name("ImplodeLarge/vexo")->Unit(benchmark::kMillisecond);
BENCHMARK(ImplodeLargeDynamite)->Name("ImplodeLarge/libdynamite")->Unit(benchmark::kMillisecond);
BENCHMARK(ImplodeLargeDynamiteMemory)->Name("ImplodeLarge/libdynamite_memory")->Unit(benchmark::kMillisecond);
BENCHMARK(ImplodeSmallVexo)->Name("ImplodeSmall/vexo");
BENCHMARK(ImplodeSmallDynamite)->Name("ImplodeSmall/libdynamite");

BENCHMARK_MAIN();
