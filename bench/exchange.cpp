// Reading exchange files token by token, the hot path of every translator.
//
// TxtBufferTokens: a generated 64 MB fixed-field text file (integers,
// doubles in several forms, "?" fields, numbers continued across line
// ends) read through VEXODefaultTxtBuffer over the file, against a plain
// reader of the same grammar (fread of the whole file into one buffer, then
// strtod/strtol per token) and against the text buffer over memory.
// TxtBufferRecord: one short record per buffer, as readers of small files
// and of single sections do.
// BinaryBufferDoubles: big-endian doubles through VEXODefaultBinaryBuffer
// into an array against a memcpy + byte-swap loop (which the compiler
// vectorises) and against a per-value reader of its own (the same contract
// without the shared handler); BinaryBufferDoublesSum: the same summed,
// where the swap loop cannot vectorise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include <vexobase/exchange/VEXODefaultBinaryBuffer.h>
#include <vexobase/exchange/VEXODefaultTxtBuffer.h>
#include <vexobase/files/VEXOFile.h>

namespace {

constexpr std::size_t kFileSize = 64u << 20;
constexpr int kFieldWidth = 12;
constexpr int kLineWidth = 80;
// Token kinds repeat in this order; the readers know the order, as a
// translator knows its record layout.
enum Kind { kInt, kDouble };
constexpr Kind kKinds[] = {kInt, kDouble, kDouble, kDouble, kInt, kDouble, kDouble, kInt};
constexpr std::size_t kKindCount = sizeof kKinds / sizeof kKinds[0];

// Fields right-aligned in 12 columns, wrapped at 80 columns whatever they
// hold, so that some numbers continue on the next line.
std::string Generate(std::size_t size) {
  std::mt19937 random(42);
  std::uniform_int_distribution<int> integer(-999999, 999999);
  std::uniform_real_distribution<double> real(-5000.0, 5000.0);
  std::string text;
  text.reserve(size + 128);
  int column = 0;
  char field[64];
  for (std::size_t token = 0; text.size() < size; ++token) {
    const double value = real(random);
    switch (token % kKindCount) {
    case 0:
      std::snprintf(field, sizeof field, "%d", integer(random));
      break;
    case 1:
      std::snprintf(field, sizeof field, "%.6E", value);
      break;
    case 2:
      std::snprintf(field, sizeof field, "?");
      break;
    case 3:
      std::snprintf(field, sizeof field, "%.4f", value);
      break;
    case 4:
      std::snprintf(field, sizeof field, "%d", integer(random) / 100);
      break;
    case 5:
      std::snprintf(field, sizeof field, "%.3e", value / 1e7);
      break;
    case 6:
      std::snprintf(field, sizeof field, "%g", value);
      break;
    default:
      std::snprintf(field, sizeof field, "?");
      break;
    }
    char padded[64];
    std::snprintf(padded, sizeof padded, "%*s", kFieldWidth, field);
    for (const char* c = padded; *c != '\0'; ++c) {
      text.push_back(*c);
      if (++column == kLineWidth) {
        text.push_back('\n');
        column = 0;
      }
    }
  }
  return text;
}

const std::string& Text() {
  static const std::string text = Generate(kFileSize);
  return text;
}

// The generated file, removed when the benchmark ends.
class ExchangeFile {
public:
  ExchangeFile() : path_("/tmp/vexo_bench_exchange_" + std::to_string(getpid()) + ".txt") {
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    if (file == nullptr || std::fwrite(Text().data(), 1, Text().size(), file) != Text().size())
      std::abort();
    std::fclose(file);
  }
  ~ExchangeFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

const ExchangeFile& File() {
  static const ExchangeFile file;
  return file;
}

// Token values folded into one number, so that both readers can be
// compared and nothing is optimised away.
struct Checksum {
  double sum = 0;
  std::size_t tokens = 0;
  void Add(double value) {
    sum += value;
    ++tokens;
  }
};

// How many tokens the text holds: the readers stop there.
std::size_t TokenCount(const std::string& text) {
  std::size_t tokens = 0;
  bool inToken = false;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t';
    if (!blank && c != '\n' && c != '\r' && !inToken)
      ++tokens;
    if (blank)
      inToken = false;
    else if (c != '\n' && c != '\r')
      inToken = true;
  }
  return tokens;
}

Checksum ReadWithBuffer(VEXODefaultTxtBuffer& buffer, std::size_t tokens) {
  Checksum checksum;
  for (std::size_t i = 0; i < tokens; ++i) {
    if (kKinds[i % kKindCount] == kInt) {
      int value;
      buffer.ReadInt(value);
      checksum.Add(value);
    } else {
      double value;
      buffer.ReadDouble(value);
      checksum.Add(value);
    }
  }
  return checksum;
}

// The plain reader of the same grammar: blanks separate tokens, "?" is
// unset, line ends inside a number are dropped, strtol/strtod convert.
Checksum ReadPlain(const char* p, const char* end, std::size_t tokens) {
  Checksum checksum;
  char token[128];
  for (std::size_t i = 0; i < tokens; ++i) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
      ++p;
    const bool integer = kKinds[i % kKindCount] == kInt;
    if (p < end && *p == '?') {
      ++p;
      checksum.Add(integer ? -32764 : -3.14158e13);
      continue;
    }
    std::size_t n = 0;
    while (p < end && *p != ' ' && *p != '\t' && n < sizeof token - 1) {
      if (*p != '\n' && *p != '\r')
        token[n++] = *p;
      ++p;
    }
    token[n] = '\0';
    checksum.Add(integer ? static_cast<double>(std::strtol(token, nullptr, 10)) : std::strtod(token, nullptr));
  }
  return checksum;
}

// Both readers must see the same tokens for the comparison to mean
// anything.
bool ReadsAsPlain(const Checksum& checksum) {
  static const Checksum plain = ReadPlain(Text().data(), Text().data() + Text().size(), TokenCount(Text()));
  return checksum.tokens == plain.tokens && checksum.sum == plain.sum;
}

void TxtBufferTokensVexo(benchmark::State& state) {
  const std::size_t tokens = TokenCount(Text());
  const std::string& path = File().Path();
  Checksum checksum;
  for (auto _ : state) {
    VEXODefaultTxtBuffer buffer(VEXOFileHandle(new VEXOFile(path.c_str())), false);
    checksum = ReadWithBuffer(buffer, tokens);
    benchmark::DoNotOptimize(checksum.sum);
  }
  if (!ReadsAsPlain(checksum))
    state.SkipWithError("the text buffer read other values than the plain reader");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}

void TxtBufferTokensPlain(benchmark::State& state) {
  const std::size_t tokens = TokenCount(Text());
  const std::string& path = File().Path();
  std::vector<char> data(Text().size());
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const std::size_t size = std::fread(data.data(), 1, data.size(), file);
    std::fclose(file);
    benchmark::DoNotOptimize(ReadPlain(data.data(), data.data() + size, tokens).sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}

void TxtBufferTokensMemory(benchmark::State& state) {
  const std::size_t tokens = TokenCount(Text());
  const std::string& text = Text();
  for (auto _ : state) {
    // The handler's copy of the block is set-up, not reading.
    state.PauseTiming();
    VEXODefaultTxtBuffer buffer(reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<unsigned int>(text.size()));
    state.ResumeTiming();
    benchmark::DoNotOptimize(ReadWithBuffer(buffer, tokens).sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}

// One record of 48 fields (a few hundred bytes) per buffer.
const std::string& Record() {
  static const std::string record = Text().substr(0, 7 * 81 + 5);
  return record;
}

void TxtBufferRecordVexo(benchmark::State& state) {
  const std::string& record = Record();
  const std::size_t tokens = TokenCount(record);
  for (auto _ : state) {
    VEXODefaultTxtBuffer buffer(reinterpret_cast<const unsigned char*>(record.data()),
                                static_cast<unsigned int>(record.size()));
    benchmark::DoNotOptimize(ReadWithBuffer(buffer, tokens).sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * record.size()));
}

void TxtBufferRecordPlain(benchmark::State& state) {
  const std::string& record = Record();
  const std::size_t tokens = TokenCount(record);
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadPlain(record.data(), record.data() + record.size(), tokens).sum);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * record.size()));
}

constexpr std::size_t kDoubles = 1u << 20;

const std::vector<unsigned char>& BigEndianDoubles() {
  static const std::vector<unsigned char> bytes = [] {
    std::vector<unsigned char> data(kDoubles * 8);
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> real(-1e6, 1e6);
    for (std::size_t i = 0; i < kDoubles; ++i) {
      const double value = real(random);
      std::uint64_t bits;
      std::memcpy(&bits, &value, 8);
      bits = __builtin_bswap64(bits);
      std::memcpy(&data[i * 8], &bits, 8);
    }
    return data;
  }();
  return bytes;
}

// Both read the doubles into an array, as a translator reads coordinates.
void BinaryBufferDoublesVexo(benchmark::State& state) {
  const std::vector<unsigned char>& data = BigEndianDoubles();
  std::vector<double> values(kDoubles);
  for (auto _ : state) {
    state.PauseTiming();
    VEXODefaultBinaryBuffer buffer(data.data(), static_cast<unsigned int>(data.size()));
    state.ResumeTiming();
    for (double& value : values)
      buffer.ReadDouble(value);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void BinaryBufferDoublesSwap(benchmark::State& state) {
  const std::vector<unsigned char>& data = BigEndianDoubles();
  std::vector<double> values(kDoubles);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kDoubles; ++i) {
      std::uint64_t bits;
      std::memcpy(&bits, &data[i * 8], 8);
      bits = __builtin_bswap64(bits);
      std::memcpy(&values[i], &bits, 8);
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

// What a reader of its own would write for one value per call, with the
// contract of ReadDouble: the position and byte order in an object, a bounds
// check on every value, and the window moved out of line every 1024 bytes
// (the memory handler's window). It shows what is left for a per-value
// interface once the bulk loop's vectorising is out of reach.
class PerValueReader {
public:
  explicit PerValueReader(const std::vector<unsigned char>& data) : data_(data) { MoveWindow(0); }

  void ReadDouble(double& value) {
    const std::uint64_t index = static_cast<std::uint32_t>(offset_ - windowStart_);
    if (__builtin_expect(index + 8 > windowCount_, 0))
      return ReadMovingWindow(value);
    std::uint64_t bits;
    std::memcpy(&bits, window_ + index, 8);
    if (bigEndian_)
      bits = __builtin_bswap64(bits);
    std::memcpy(&value, &bits, 8);
    offset_ += 8;
  }

private:
  __attribute__((noinline, cold)) void ReadMovingWindow(double& value) {
    MoveWindow(offset_);
    value = 0.0;
    if (windowCount_ >= 8)
      ReadDouble(value);
  }
  void MoveWindow(std::uint32_t start) {
    windowStart_ = start;
    window_ = data_.data() + start;
    windowCount_ = static_cast<std::uint32_t>(std::min<std::size_t>(1024, data_.size() - start));
  }

  const std::vector<unsigned char>& data_;
  const unsigned char* window_ = nullptr;
  std::uint32_t windowStart_ = 0;
  std::uint32_t windowCount_ = 0;
  std::uint32_t offset_ = 0;
  bool bigEndian_ = true;
};

void BinaryBufferDoublesPerValue(benchmark::State& state) {
  const std::vector<unsigned char>& data = BigEndianDoubles();
  std::vector<double> values(kDoubles);
  for (auto _ : state) {
    state.PauseTiming();
    PerValueReader reader(data);
    benchmark::DoNotOptimize(&reader);
    state.ResumeTiming();
    for (double& value : values)
      reader.ReadDouble(value);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

// The same doubles summed instead of stored: the loop the swap peer cannot
// vectorise, whose add chain bounds both readers alike.
void BinaryBufferDoublesSumVexo(benchmark::State& state) {
  const std::vector<unsigned char>& data = BigEndianDoubles();
  for (auto _ : state) {
    state.PauseTiming();
    VEXODefaultBinaryBuffer buffer(data.data(), static_cast<unsigned int>(data.size()));
    state.ResumeTiming();
    double sum = 0;
    for (std::size_t i = 0; i < kDoubles; ++i) {
      double value;
      buffer.ReadDouble(value);
      sum += value;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void BinaryBufferDoublesSumSwap(benchmark::State& state) {
  const std::vector<unsigned char>& data = BigEndianDoubles();
  for (auto _ : state) {
    double sum = 0;
    for (std::size_t i = 0; i < kDoubles; ++i) {
      std::uint64_t bits;
      std::memcpy(&bits, &data[i * 8], 8);
      bits = __builtin_bswap64(bits);
      double value;
      std::memcpy(&value, &bits, 8);
      sum += value;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

} // namespace

BENCHMARK(TxtBufferTokensVexo)->Name("TxtBufferTokens/vexo")->Unit(benchmark::kMillisecond);
BENCHMARK(TxtBufferTokensPlain)->Name("TxtBufferTokens/strtod_loop")->Unit(benchmark::kMillisecond);
BENCHMARK(TxtBufferTokensMemory)->Name("TxtBufferTokens/memory_handler")->Unit(benchmark::kMillisecond);
BENCHMARK(TxtBufferRecordVexo)->Name("TxtBufferRecord/vexo");
BENCHMARK(TxtBufferRecordPlain)->Name("TxtBufferRecord/strtod_loop");
BENCHMARK(BinaryBufferDoublesVexo)->Name("BinaryBufferDoubles/vexo")->Unit(benchmark::kMillisecond);
BENCHMARK(BinaryBufferDoublesSwap)->Name("BinaryBufferDoubles/memcpy_bswap")->Unit(benchmark::kMillisecond);
BENCHMARK(BinaryBufferDoublesPerValue)->Name("BinaryBufferDoubles/per_value_reader")->Unit(benchmark::kMillisecond);

BENCHMARK(BinaryBufferDoublesSumVexo)->Name("BinaryBufferDoublesSum/vexo")->Unit(benchmark::kMillisecond);
BENCHMARK(BinaryBufferDoublesSumSwap)->Name("BinaryBufferDoublesSum/memcpy_bswap")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
