/*
 * Checks that ICU converters are cached by name and by thread, first on the cache itself and then
 * through strings that convert with it. The direct tests compare UConverter pointers: the same
 * pointer for a repeated name means the converter was kept, while a different one means another
 * name or another thread. Instance() gives one object for the whole process, so converters opened
 * by one test may still be cached when the next one runs. The later tests compare converted text,
 * at the end from eight threads at once.
 */
#include <vexobase/text/VEXOStringCodepageConverter.h>

#include <atomic>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <vexobase/text/VEXOString.h>

#include <support/CodePageSamples.h>
#include <support/StringText.h>

TEST(VEXOStringCodepageConverter, CachesPerNameAndRefusesUnknownNames) {
  VEXOStringCodepageConverter* cache = VEXOStringCodepageConverter::Instance();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache, VEXOStringCodepageConverter::Instance());

  UConverter* latin1 = cache->Open("ISO-8859-1");
  ASSERT_NE(latin1, nullptr);
  EXPECT_EQ(cache->Open("ISO-8859-1"), latin1);
  EXPECT_NE(cache->Open("Shift_JIS"), latin1);

  // A null name asks for ICU's default converter. It is checked by name because the default
  // depends on the platform, and it is kept as the pointer expected from the fallback below.
  UConverter* defaultConverter = cache->Open(nullptr);
  ASSERT_NE(defaultConverter, nullptr);
  UErrorCode status = U_ZERO_ERROR;
  EXPECT_STREQ(ucnv_getName(defaultConverter, &status), ucnv_getDefaultName());

  // Failures are not cached: asking again asks ICU again, with the same answer.
  EXPECT_EQ(cache->Open("no-such-codepage"), nullptr);
  EXPECT_EQ(cache->Open("no-such-codepage"), nullptr);
  // Where Open answers null, this call falls back to the cached default converter itself, not to a
  // second one of the same name.
  EXPECT_EQ(cache->GetBestCodepageConverter("no-such-codepage"), defaultConverter);
  EXPECT_EQ(cache->GetBestCodepageConverter("ISO-8859-1"), latin1);
}

TEST(VEXOStringCodepageConverter, ManyNamesOutgrowTheFirstTable) {
  // More than the twelve names the first table is built for.
  const char* const names[] = {"UTF-8",        "UTF-16LE",     "UTF-16BE",    "ISO-8859-1",   "ISO-8859-2",
                               "ISO-8859-5",   "ISO-8859-7",   "ISO-8859-15", "windows-1250", "windows-1251",
                               "windows-1252", "windows-1253", "Shift_JIS",   "EUC-JP",       "GBK",
                               "Big5",         "KOI8-R",       "US-ASCII",    "ibm-437",      "UTF-7"};
  VEXOStringCodepageConverter* cache = VEXOStringCodepageConverter::Instance();
  std::vector<UConverter*> first;
  for (const char* name : names) {
    UConverter* converter = cache->Open(name);
    ASSERT_NE(converter, nullptr) << name;
    first.push_back(converter);
  }
  // The second pass starts after all twenty names are in, so an entry lost or reopened while the
  // table grew would show up as a different pointer.
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(cache->Open(names[i]), first[i]) << names[i];
}

TEST(VEXOStringCodepageConverter, EachThreadConvertsWithItsOwnConverter) {
  VEXOStringCodepageConverter* cache = VEXOStringCodepageConverter::Instance();
  UConverter* mine = cache->Open("windows-1252");
  UConverter* theirs = nullptr;
  std::thread other([&] { theirs = cache->Open("windows-1252"); });
  // The join makes the other thread's write to theirs visible here. After it the two pointers are
  // compared as values, and theirs converts nothing once its thread has ended.
  other.join();
  ASSERT_NE(theirs, nullptr);
  EXPECT_NE(theirs, mine);
}

// A default-ignorable character without a form in the code page is
// substituted like any other such character, on every thread's converter.
TEST(VEXOStringCodepageConverter, InvisibleCharactersAreSubstitutedNotDropped) {
  auto convert = [](const char* utf8, const char* codepage) {
    const VEXOString text(utf8, "UTF-8");
    // The size includes the terminator, so the buffer has no spare room and the conversion must
    // fit it exactly.
    std::vector<char> buffer(static_cast<std::size_t>(text.getConvertToMBCSSize(codepage)));
    EXPECT_EQ(text.convertToMBCS(buffer.data(), static_cast<int>(buffer.size()), codepage, false, '_'),
              VEXO_RESULT_SUCCESS);
    return std::string(buffer.data());
  };
  auto check = [&] {
    for (const char* codepage : {"US-ASCII", "windows-1252", "ISO-8859-1", "Shift_JIS"}) {
      // The Armenian letter is in none of these code pages.
      const std::string substituted = convert("a\xD4\xB1"
                                              "b",
                                              codepage);
      // The literals are split before the "b" because a hex escape would take that letter as one
      // more digit. Comparing with the Armenian letter's result avoids naming a substitution byte
      // for each code page.
      for (const char* invisible : {"a\xE2\x80\x8B"
                                    "b",
                                    "a\xEF\xBB\xBF"
                                    "b",
                                    "a\xE2\x81\xA0"
                                    "b"})
        EXPECT_EQ(convert(invisible, codepage), substituted) << codepage;
    }
    // The soft hyphen is tried in US-ASCII alone, since Latin-1 and windows-1252 have a byte for
    // it, 0xAD.
    EXPECT_EQ(convert("1\xC2\xAD"
                      "0",
                      "US-ASCII"),
              "1\x1A"
              "0");
  };
  check();
  // The second run meets converters opened for a new thread, so a substitution rule set on the
  // first thread's converters alone would fail here.
  std::thread other(check);
  other.join();
}

// Many threads build and convert strings through several code pages at
// once; each result must be exact.
TEST(VEXOStringConcurrency, ConversionsThroughSeveralCodePages) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 2000;
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        // The index moves on with each round and is shifted by the thread number, so neighbouring
        // threads work on different samples at the same step: thread 3 in round 5 takes entry 8
        // modulo the table size.
        const CodePageSample& sample = kCodePageSamples[(t + round) % std::size(kCodePageSamples)];
        VEXOString s(sample.bytes, sample.codepage);
        char back[32];
        bool exact = !s.getBadConversion() && units(s) == sample.text &&
                     s.convertToMBCS(back, 32, sample.codepage, false, '_') == VEXO_RESULT_SUCCESS &&
                     std::strcmp(back, sample.bytes) == 0;
        // The counter carries no other data between threads, and the joins come before the final
        // load, so relaxed order is enough.
        if (!exact)
          mismatches.fetch_add(1, std::memory_order_relaxed);
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}
