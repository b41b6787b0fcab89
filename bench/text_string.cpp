// UTF-8 text through VEXOString and back, against ICU's own UTF-8 path on
// the same input: UnicodeString::fromUTF8 and toUTF8String.

#include <string>

#include <benchmark/benchmark.h>
#include <unicode/unistr.h>

#include <vexobase/text/VEXOString.h>

namespace {

// Mixed Latin, Greek and CJK text, about 1 KiB, as names and notes in
// exchange files come.
std::string mixedText() {
  const std::string line = "Bracket assembly \xE2\x80\x93 part 12 "
                           "\xCE\xB2\xCF\x81\xCE\xB1\xCF\x87\xCE\xAF\xCE\xBF\xCE\xBD\xCE\xB1\xCF\x82 "
                           "\xE9\x83\xA8\xE5\x93\x81\xE5\x9B\xB3\xE9\x9D\xA2 "
                           "caf\xC3\xA9 na\xC3\xAFve \xC3\xBC"
                           "ber\n";
  std::string text;
  while (text.size() < 1024)
    text += line;
  return text;
}

void Utf8RoundTripVexo(benchmark::State& state) {
  const std::string input = mixedText();
  std::string output;
  for (auto _ : state) {
    VEXOString text(input.c_str(), "UTF-8");
    output.resize(static_cast<size_t>(text.getConvertToUTF8Size()));
    text.convertToUTF8(&output[0], static_cast<int>(output.size()));
    benchmark::DoNotOptimize(output.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}

void Utf8RoundTripIcu(benchmark::State& state) {
  const std::string input = mixedText();
  std::string output;
  for (auto _ : state) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(input);
    output.clear();
    text.toUTF8String(output);
    benchmark::DoNotOptimize(output.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}

} // namespace

BENCHMARK(Utf8RoundTripVexo)->Name("Utf8RoundTrip/vexo");
BENCHMARK(Utf8RoundTripIcu)->Name("Utf8RoundTrip/icu");

BENCHMARK_MAIN();
