// UTF-8 text through VEXOString and back, against ICU's own UTF-8 path on
// the same input: UnicodeString::fromUTF8 and toUTF8String. Utf8RoundTrip
// takes one text of about 1 KiB, Utf8Lines 100,000 short lines one string
// each, as the names and notes of an exchange file come.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unicode/unistr.h>

#include <vexobase/text/VEXOString.h>

namespace {

// Mixed Latin, Greek and CJK text, about 1 KiB, as names and notes in
// exchange files come.
std::string mixedText() {
  // Each line is 80 bytes, so the loop below stops after 13 of them, at 1040 bytes. The last
  // literal is split before "ber" because b and e are hex digits and would otherwise be read as
  // part of the \xBC escape.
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

// The string is built and destroyed inside the timed loop, so each pass pays for that as well as
// for both conversions, while output keeps its capacity between passes.
void Utf8RoundTripVexo(benchmark::State& state) {
  const std::string input = mixedText();
  std::string output;
  for (auto _ : state) {
    VEXOString text(input.c_str(), "UTF-8");
    // convertToUTF8 fills a buffer of the caller's, so the size is asked for first and output is
    // made that long.
    output.resize(static_cast<size_t>(text.getConvertToUTF8Size()));
    text.convertToUTF8(&output[0], static_cast<int>(output.size()));
    // Nothing else uses the result; without this the compiler could drop work that is being
    // measured.
    benchmark::DoNotOptimize(output.data());
  }
  // Only input bytes count, 1040 a pass, and the ICU benchmark counts them the same way, so the
  // two rates compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}

void Utf8RoundTripIcu(benchmark::State& state) {
  const std::string input = mixedText();
  std::string output;
  for (auto _ : state) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(input);
    // toUTF8String appends, so without the clear output would grow by one copy of the text each
    // pass.
    output.clear();
    text.toUTF8String(output);
    benchmark::DoNotOptimize(output.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}

// Lines of 72 to 88 bytes of Latin, Greek and CJK words.
const std::vector<std::string>& mixedLines() {
  // Built on the first call and then shared. The line benchmarks fetch it before their timed
  // loops, so building it is not measured.
  static const std::vector<std::string> lines = [] {
    const char* const words[] = {"Bracket",
                                 "assembly",
                                 "part",
                                 "12",
                                 "caf\xC3\xA9",
                                 "na\xC3\xAFve",
                                 "\xC3\xBC"
                                 "ber",
                                 "\xCE\xB2\xCF\x81\xCE\xB1\xCF\x87\xCE\xAF\xCE\xBF\xCE\xBD\xCE\xB1\xCF\x82",
                                 "\xCE\xBC\xCE\xAE\xCE\xBA\xCE\xBF\xCF\x82",
                                 "\xE9\x83\xA8\xE5\x93\x81\xE5\x9B\xB3\xE9\x9D\xA2",
                                 "\xE5\xAF\xB8\xE6\xB3\x95",
                                 "flange"};
    // The fixed seed gives the same lines on every run.
    std::mt19937 random(5);
    std::vector<std::string> out;
    while (out.size() < 100000) {
      std::string line;
      // random() % 17 gives 0 to 16, hence a target of 72 to 88 bytes.
      const std::size_t length = 72 + random() % 17;
      while (line.size() < length) {
        line += words[random() % (sizeof words / sizeof words[0])];
        line += ' ';
      }
      // Whole words can overshoot the target: 87 bytes plus the 18-byte Greek word and its blank
      // make 106. Such lines are dropped, and the outer loop goes on until 100,000 are kept.
      if (line.size() <= 88)
        out.push_back(line);
    }
    return out;
  }();
  return lines;
}

std::int64_t totalBytes(const std::vector<std::string>& lines) {
  std::int64_t bytes = 0;
  for (const std::string& line : lines)
    bytes += static_cast<std::int64_t>(line.size());
  return bytes;
}

void Utf8LinesVexo(benchmark::State& state) {
  const std::vector<std::string>& lines = mixedLines();
  std::string output;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      VEXOString text(line.c_str(), "UTF-8");
      output.resize(static_cast<size_t>(text.getConvertToUTF8Size()));
      text.convertToUTF8(&output[0], static_cast<int>(output.size()));
      benchmark::DoNotOptimize(output.data());
    }
  }
  // The lines are summed once, after the timed loop has ended.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * totalBytes(lines));
}

void Utf8LinesIcu(benchmark::State& state) {
  const std::vector<std::string>& lines = mixedLines();
  std::string output;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      icu::UnicodeString text = icu::UnicodeString::fromUTF8(line);
      output.clear();
      text.toUTF8String(output);
      benchmark::DoNotOptimize(output.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * totalBytes(lines));
}

} // namespace

// A pass over 100,000 lines is reported in milliseconds; the single-text pair keeps the default
// unit, nanoseconds.
BENCHMARK(Utf8LinesVexo)->Name("Utf8Lines/vexo")->Unit(benchmark::kMillisecond);
BENCHMARK(Utf8LinesIcu)->Name("Utf8Lines/icu")->Unit(benchmark::kMillisecond);
BENCHMARK(Utf8RoundTripVexo)->Name("Utf8RoundTrip/vexo");
BENCHMARK(Utf8RoundTripIcu)->Name("Utf8RoundTrip/icu");

BENCHMARK_MAIN();
