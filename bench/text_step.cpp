// ISO 10303-21 string bodies: decoding the \S\ and \X2\ directives into
// VEXOString and encoding VEXOString back, one million bodies with mixed
// scripts per pass. The plain baselines convert the same texts from and to
// UTF-8: with ICU into and out of UnicodeString (icu_utf8), and with
// VEXOString's own UTF-8 conversion (vexostring_utf8), the cost of simply
// getting such text in and out of the library's string.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unicode/unistr.h>

#include <vexobase/text/VEXOString.h>
#include <vexobase/text/VEXOStringISO1030321Converter.h>

namespace {

constexpr int kBodies = 1000000;

// Names and notes as translators meet them: plain ASCII most often, then
// Latin with accents, Greek, CJK and the odd supplementary character.
const char* const kPieces[] = {
    "Bracket",
    "part 12",
    "M8x1.25 bolt",
    "caf\xC3\xA9",
    "na\xC3\xAFve \xC3\xBC"
    "ber",
    "\xCE\xB2\xCF\x81\xCE\xB1\xCF\x87\xCE\xAF\xCE\xBF\xCE\xBD\xCE\xB1\xCF\x82",
    "\xE9\x83\xA8\xE5\x93\x81\xE5\x9B\xB3",
    "Stra\xC3\x9F"
    "e",
    "\xF0\x9F\x98\x80",
    "rev. B",
    "Ma\xC3\x9F 40",
};
constexpr int kPieceCount = sizeof kPieces / sizeof kPieces[0];

// The bodies lie one after the other in one block, each with its
// terminator, as a reader finds them in the file it has read.
struct Bodies {
  std::string block;
  std::vector<std::size_t> starts;

  void add(const std::string& body) {
    starts.push_back(block.size());
    block += body;
    block += '\0';
  }
  const char* operator[](std::size_t i) const { return block.data() + starts[i]; }
  std::size_t length(std::size_t i) const {
    return (i + 1 < starts.size() ? starts[i + 1] : block.size()) - starts[i] - 1;
  }
};

struct Corpus {
  Bodies utf8;
  Bodies encoded;
  std::vector<VEXOString> texts;
  std::vector<icu::UnicodeString> unicode;
};

const Corpus& corpus() {
  static const Corpus c = [] {
    Corpus c;
    VEXOStringISO1030321Writer writer;
    for (int i = 0; i < kBodies; ++i) {
      std::string body = kPieces[i % kPieceCount];
      body += ' ';
      body += kPieces[(i / kPieceCount) % kPieceCount];
      if (i % 3 == 0)
        body += " " + std::to_string(i);
      c.utf8.add(body);
      c.texts.emplace_back(body.c_str(), "UTF-8");
      c.unicode.push_back(icu::UnicodeString::fromUTF8(body));
      const char* encoded = nullptr;
      writer.ConvertToASCII(c.texts.back(), encoded);
      c.encoded.add(encoded != nullptr ? encoded : "");
    }
    return c;
  }();
  return c;
}

void StepDecodeVexo(benchmark::State& state) {
  const Corpus& c = corpus();
  VEXOStringISO1030321Reader reader;
  VEXOString out;
  for (auto _ : state)
    for (std::size_t i = 0; i < kBodies; ++i) {
      reader.ConvertFromASCII(c.encoded[i], out);
      benchmark::DoNotOptimize(out);
    }
  state.SetItemsProcessed(state.iterations() * kBodies);
}

void StepDecodeIcu(benchmark::State& state) {
  const Corpus& c = corpus();
  icu::UnicodeString out;
  for (auto _ : state)
    for (std::size_t i = 0; i < kBodies; ++i) {
      out = icu::UnicodeString::fromUTF8(icu::StringPiece(c.utf8[i], static_cast<int32_t>(c.utf8.length(i))));
      benchmark::DoNotOptimize(out);
    }
  state.SetItemsProcessed(state.iterations() * kBodies);
}

void StepDecodeVexoUtf8(benchmark::State& state) {
  const Corpus& c = corpus();
  VEXOString out;
  for (auto _ : state)
    for (std::size_t i = 0; i < kBodies; ++i) {
      out = VEXOString(c.utf8[i], "UTF-8");
      benchmark::DoNotOptimize(out);
    }
  state.SetItemsProcessed(state.iterations() * kBodies);
}

void StepEncodeVexo(benchmark::State& state) {
  const Corpus& c = corpus();
  VEXOStringISO1030321Writer writer;
  for (auto _ : state)
    for (const VEXOString& text : c.texts) {
      const char* out = nullptr;
      writer.ConvertToASCII(text, out);
      benchmark::DoNotOptimize(out);
    }
  state.SetItemsProcessed(state.iterations() * kBodies);
}

void StepEncodeIcu(benchmark::State& state) {
  const Corpus& c = corpus();
  std::string out;
  for (auto _ : state)
    for (const icu::UnicodeString& text : c.unicode) {
      out.clear();
      text.toUTF8String(out);
      benchmark::DoNotOptimize(out.data());
    }
  state.SetItemsProcessed(state.iterations() * kBodies);
}

void StepEncodeVexoUtf8(benchmark::State& state) {
  const Corpus& c = corpus();
  std::string out;
  for (auto _ : state)
    for (const VEXOString& text : c.texts) {
      out.resize(static_cast<std::size_t>(text.getConvertToUTF8Size()));
      text.convertToUTF8(&out[0], static_cast<int>(out.size()));
      benchmark::DoNotOptimize(out.data());
    }
  state.SetItemsProcessed(state.iterations() * kBodies);
}

} // namespace

BENCHMARK(StepDecodeVexo)->Name("StepDecode/vexo")->Unit(benchmark::kMillisecond);
BENCHMARK(StepDecodeIcu)->Name("StepDecode/icu_utf8")->Unit(benchmark::kMillisecond);
BENCHMARK(StepDecodeVexoUtf8)->Name("StepDecode/vexostring_utf8")->Unit(benchmark::kMillisecond);
BENCHMARK(StepEncodeVexo)->Name("StepEncode/vexo")->Unit(benchmark::kMillisecond);
BENCHMARK(StepEncodeIcu)->Name("StepEncode/icu_utf8")->Unit(benchmark::kMillisecond);

BENCHMARK(StepEncodeVexoUtf8)->Name("StepEncode/vexostring_utf8")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
