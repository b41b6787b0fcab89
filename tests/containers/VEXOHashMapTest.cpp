#include <vexobase/containers/VEXOHashMap.h>

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <vexobase/text/VEXOStringUtil.h>
#include <vexobase/values/VEXOValue.h>

#include <support/StringText.h>

namespace {

using Key = void*;
using PointerMap = VEXOHashMap<Key, int>;

// The integer only travels as a pointer value and is never dereferenced, so small numbers such as
// 16 or 33 serve as keys.
Key key(std::uintptr_t value) { return reinterpret_cast<Key>(value); }

// The key's own value is its hash: home slots are chosen by the test.
std::uint32_t identityHash(const Key& k) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(k));
}

// Seven home slots only: long runs and constant collisions.
std::uint32_t collidingHash(const Key& k) { return identityHash(k) % 7; }

// The pointer mix written out from its definition on signed 64-bit values,
// reduced to 32 bits after every step.
std::int64_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v & 0xFFFFFFFF)); }
// Shifts right by n bits with rounding towards minus infinity, using division so that no shift of
// a negative number is needed. For k = -5 and n = 1, d is 2, the corrected remainder is 1, and (-5
// - 1) / 2 gives -3, where plain division would give -2.
std::int64_t sar(std::int64_t k, int n) {
  const std::int64_t d = std::int64_t{1} << n;
  return (k - (((k % d) + d) % d)) / d;
}
// Multiplying by 2048 stands for a left shift by 11, which keeps negative values well defined;
// wrap after each step drops the carry beyond 32 bits.
std::int64_t g(std::int64_t k) {
  k = wrap(k ^ sar(k, 10));
  k = wrap(k * 9);
  k = wrap(k ^ sar(k, 6));
  k = wrap(k + ~wrap(k * 2048));
  return k;
}
std::int64_t f(std::int64_t k) { return g(wrap(k + ~wrap(k * 32768))); }
// Mixes the two 32-bit halves separately, joins them and mixes again. Traced for 0: f turns each
// half into -1, a becomes -1 ^ -1 = 0 and b stays -1; both sides of the inner xor are then -32768,
// so c is ~0 + 0 = -1, g keeps it at -1, and the last xor gives 0. That is the value expected for
// a null pointer.
std::uint32_t referenceMix(std::uint64_t pointer) {
  const std::int64_t lo = wrap(static_cast<std::int64_t>(pointer & 0xFFFFFFFF));
  const std::int64_t hi = wrap(static_cast<std::int64_t>(pointer >> 32));
  const std::int64_t a = wrap(f(lo) ^ sar(f(lo), 16));
  const std::int64_t b = f(hi);
  std::int64_t c = wrap(~((sar(b, 1) & wrap(0xFFFF8000)) ^ wrap(b * 32768)) + a);
  c = g(c);
  return static_cast<std::uint32_t>(wrap(c ^ sar(c, 16)));
}

TEST(VEXOHashPointer, IsThePointerMixBitForBit) {
  EXPECT_EQ(VEXOHashPointer(nullptr), 0u);
  std::mt19937_64 random(7);
  const std::uint64_t fixed[] = {1,
                                 0x7FFFFFFF,
                                 0x80000000,
                                 0xFFFFFFFF,
                                 0x100000000,
                                 0x00007F12345678F0,
                                 0xFFFFFFFFFFFFFFFF,
                                 0x8000000000000000,
                                 0x0000555500001000};
  for (const std::uint64_t p : fixed)
    EXPECT_EQ(VEXOHashPointer(reinterpret_cast<void*>(p)), referenceMix(p)) << std::hex << p;
  for (int i = 0; i < 10000; ++i) {
    const std::uint64_t p = random();
    ASSERT_EQ(VEXOHashPointer(reinterpret_cast<void*>(p)), referenceMix(p)) << std::hex << p;
  }
}

TEST(VEXOStringHashIgnoreCase, AsciiKeysHashAsTheirUpperCasedText) {
  std::string longText(300, 'x');
  longText[150] = 'Q';
  const VEXOString keys[] = {VEXOString(""),
                             VEXOString("a"),
                             VEXOString("Units"),
                             VEXOString("UNITS"),
                             VEXOString("Options.Units.LengthUnit.Default-Value_2"),
                             VEXOString(longText.c_str())};
  for (const VEXOString& k : keys)
    EXPECT_EQ(VEXOStringHashIgnoreCase(k), static_cast<std::uint32_t>(VEXOStringConvertToUpperCase(k).hashCode()))
        << ascii(k);
  EXPECT_EQ(VEXOStringHashIgnoreCase(VEXOString("units")), VEXOStringHashIgnoreCase(VEXOString("uNiTs")));

  // Every length across the short-key path and past it, with every
  // printable ASCII character.
  std::mt19937 random(9);
  for (int length = 0; length < 80; ++length) {
    for (int sample = 0; sample < 20; ++sample) {
      std::string text(static_cast<std::size_t>(length), ' ');
      for (char& c : text)
        c = static_cast<char>(' ' + random() % 95);
      const VEXOString k(text.c_str());
      ASSERT_EQ(VEXOStringHashIgnoreCase(k),
                static_cast<std::uint32_t>(VEXOStringConvertToUpperCase(k).hashCode()))
          << text;
    }
  }
}

// Runs body once in each C locale given (those the machine has), restoring
// the caller's locale afterwards: the key functions must not depend on it.
template <class Body>
void inEachLocale(std::initializer_list<const char*> locales, Body body) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  for (const char* locale : locales) {
    if (std::setlocale(LC_ALL, locale) == nullptr)
      continue;
    SCOPED_TRACE(locale);
    body();
  }
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(VEXOStringHashIgnoreCase, KeysEqualIgnoringCaseHashEqual) {
  // Pairs a unit-by-unit upper-casing misses: outside ASCII in the "C"
  // locale, one-to-many mappings, surrogate pairs, final sigma, letters
  // whose upper case is not their folding's.
  const char* const pairs[][2] = {
      {"Units", "UNITS"},
      {"\xC3\x89", "\xC3\xA9"} /* E acute */,
      {"\xD4\xB1", "\xD5\xA1"} /* Armenian ayb */,
      {"\xC3\x9F", "SS"} /* sharp s */,
      {"Stra\xC3\x9F"
       "e",
       "STRASSE"},
      {"\xE1\xBA\x9E", "ss"} /* capital sharp s */,
      {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"} /* Deseret long i */,
      {"\xCE\xA3\xCE\x91\xCE\xA3", "\xCF\x83\xCE\xB1\xCF\x82"} /* sigma, final sigma */,
      {"\xEF\xAC\x81", "FI"} /* fi ligature */,
      {"\xE2\x84\xAA", "k"} /* Kelvin sign */,
      {"\xC7\x85", "\xC7\x86"} /* dz with caron, title case */,
      {"\xC2\xB5", "\xCE\x9C"} /* micro sign, capital mu */,
  };
  inEachLocale({"C", "C.UTF-8"}, [&] {
    for (const auto& pair : pairs) {
      const VEXOString a(pair[0], "UTF-8");
      const VEXOString b(pair[1], "UTF-8");
      ASSERT_TRUE(a.equalsIgnoreCase(b)) << pair[0];
      EXPECT_EQ(VEXOStringHashIgnoreCase(a), VEXOStringHashIgnoreCase(b)) << pair[0] << " / " << pair[1];

      VEXOHashMap<VEXOString, int> map;
      EXPECT_TRUE(map.Insert(a, 1));
      EXPECT_FALSE(map.Insert(b, 2)) << pair[0];
      EXPECT_EQ(map.GetCount(), 1);
      int value = 0;
      EXPECT_TRUE(map.Get(b, value));
      EXPECT_EQ(value, 1);
      EXPECT_TRUE(map.Remove(b));
      EXPECT_EQ(map.GetCount(), 0);
    }
  });
  // Dotless i folds to itself: it is another key than "I".
  EXPECT_FALSE(VEXOString("\xC4\xB1", "UTF-8").equalsIgnoreCase(VEXOString("I")));
}

// Keys built from pieces that fold alike; the model keys entries by the
// folded text, as the map's equality compares them.
TEST(VEXOStringHashIgnoreCase, MixedScriptKeysMatchAModelOverFoldedText) {
  const std::vector<std::vector<const char*>> pieces = {
      {"a", "A"},
      {"s", "S", "\xC5\xBF" /* long s */},
      {"\xC3\x9F", "ss", "SS", "sS", "\xE1\xBA\x9E"},
      {"\xCF\x83", "\xCF\x82", "\xCE\xA3"},
      {"\xD5\xA1", "\xD4\xB1"},
      {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},
      {"\xC3\xA9", "\xC3\x89"},
      {"\xEF\xAC\x81", "fi", "FI", "Fi"},
      {"k", "K", "\xE2\x84\xAA"},
      {"\xC4\xB1"},
      {"\xC4\xB0"},
      {"\xE4\xB8\xAD"},
      {"9"},
  };
  std::mt19937 random(2024);
  inEachLocale({"C", "C.UTF-8"}, [&] {
    VEXOHashMap<VEXOString, int> map;
    std::unordered_map<std::u16string, int> model;
    for (int step = 0; step < 3000; ++step) {
      // The key, and another spelling of it from the same groups.
      std::string text;
      std::string spelling;
      const int count = 1 + static_cast<int>(random() % 3);
      for (int i = 0; i < count; ++i) {
        const auto& group = pieces[random() % 5 == 0 ? random() % pieces.size() : random() % 4 + 1];
        text += group[random() % group.size()];
        spelling += group[random() % group.size()];
      }
      const VEXOString key(text.c_str(), "UTF-8");
      const VEXOString other(spelling.c_str(), "UTF-8");
      ASSERT_TRUE(key.equalsIgnoreCase(other)) << text << " / " << spelling;
      ASSERT_EQ(VEXOStringHashIgnoreCase(key), VEXOStringHashIgnoreCase(other)) << text << " / " << spelling;
      icu::UnicodeString folded = icu::UnicodeString::fromUTF8(text);
      folded.foldCase(U_FOLD_CASE_DEFAULT);
      const std::u16string modelKey(folded.getBuffer(), static_cast<std::size_t>(folded.length()));
      const int value = step;
      if (random() % 4 == 0) {
        ASSERT_EQ(map.Remove(key), model.erase(modelKey) == 1) << text;
      } else {
        ASSERT_EQ(map.Insert(key, value), model.emplace(modelKey, value).second) << text;
      }
      ASSERT_EQ(map.GetCount(), static_cast<int>(model.size()));
    }
    for (int slot = 0; slot < map.GetSlotCount(); ++slot) {
      if (!map.IsUsed(slot))
        continue;
      for (int other = slot + 1; other < map.GetSlotCount(); ++other)
        ASSERT_FALSE(map.IsUsed(other) && map.GetKey(slot).equalsIgnoreCase(map.GetKey(other)));
    }
  });
}

// The table may fill to three quarters: 17 x 0.75 is 12.75, so 12 entries fit and the 13th doubles
// the slots to 34 before it goes in. Every earlier key must still be found with its value
// afterwards.
TEST(VEXOHashMap, TableForTwelveHoldsTwelveThenDoubles) {
  PointerMap map;
  EXPECT_EQ(map.GetSlotCount(), 17);
  for (std::uintptr_t i = 1; i <= 12; ++i)
    EXPECT_TRUE(map.Insert(key(i), static_cast<int>(i)));
  EXPECT_EQ(map.GetSlotCount(), 17);
  EXPECT_TRUE(map.Insert(key(13), 13));
  EXPECT_EQ(map.GetSlotCount(), 34);
  EXPECT_EQ(map.GetCount(), 13);
  for (std::uintptr_t i = 1; i <= 13; ++i) {
    int value = 0;
    ASSERT_TRUE(map.Get(key(i), value));
    EXPECT_EQ(value, static_cast<int>(i));
  }

  struct Case {
    int expected;
    int slots;
  };
  // The slot counts agree with expected x 4 / 3 rounded down, plus one: 3 gives 4 + 1 = 5 and 100
  // gives 133 + 1 = 134. A negative expectation counts as zero, which leaves one slot.
  for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{1, 2}, Case{3, 5}, Case{100, 134}})
    EXPECT_EQ(PointerMap(c.expected).GetSlotCount(), c.slots) << c.expected;

  // A one-slot table grows before its first entry: 1 > 1 x 0.75.
  PointerMap tiny(0);
  EXPECT_TRUE(tiny.Insert(key(5), 5));
  EXPECT_EQ(tiny.GetSlotCount(), 2);
}

TEST(VEXOHashMap, ProbesWrapAndEmptyHomeEndsTheSearch) {
  PointerMap map(12, identityHash);
  EXPECT_TRUE(map.Insert(key(16), 1));
  EXPECT_TRUE(map.Insert(key(33), 2)); // home 16 as well: wraps to slot 0
  EXPECT_EQ(map.Find(key(16)), 16);
  EXPECT_EQ(map.Find(key(33)), 0);
  EXPECT_EQ(map.Find(key(50)), -1); // home 16, run 16 and 0, then slot 1 is empty
  EXPECT_EQ(map.Find(key(5)), -1);  // empty home slot

  // A present key keeps its value.
  EXPECT_FALSE(map.Insert(key(33), 99));
  // Slot 0 belongs to key 33, and the refused insert has not replaced its 2 with 99.
  EXPECT_EQ(map.GetValue(0), 2);
  EXPECT_EQ(map.GetCount(), 2);
}

TEST(VEXOHashMap, HomeSlotIsTheHashModuloTheSlots) {
  std::mt19937 random(3);
  for (const int expected : {0, 1, 2, 12, 25, 100, 3000}) {
    PointerMap map(expected + 1, identityHash);
    const std::uint32_t slots = static_cast<std::uint32_t>(map.GetSlotCount());
    for (int i = 0; i < 2000; ++i) {
      const std::uint32_t hash =
          i < 3 ? 0xFFFFFFFFu - static_cast<std::uint32_t>(i) : static_cast<std::uint32_t>(random());
      map.Insert(key(hash), 0);
      ASSERT_EQ(map.Find(key(hash)), static_cast<int>(hash % slots)) << hash << " in " << slots;
      map.Remove(key(hash));
    }
  }
}

TEST(VEXOHashMap, GrowthReinsertsInSlotOrder) {
  PointerMap map(12, identityHash);
  for (std::uintptr_t k : {3, 20, 37, 5, 6, 7, 8, 9, 10, 11, 12, 13}) // 3, 20 and 37 share home 3
    map.Insert(key(k), static_cast<int>(k));
  // The twelve keys fill slots 3 to 14: 3, 20 and 37 take 3, 4 and 5, which pushes key 5 to slot 6
  // and each later key one slot past its home. This 13th key is the one that forces growth.
  map.Insert(key(14), 14);
  ASSERT_EQ(map.GetSlotCount(), 34);
  // Re-inserted in the old slot order 3, 20, 37, 5, ...: 3 keeps slot 3, 20
  // goes home to slot 20, 37 (home 3 of 34) takes slot 4 and pushes nothing.
  EXPECT_EQ(map.Find(key(3)), 3);
  // The order of re-insertion is visible in the slots: had 37 been moved before 3, it would have
  // taken slot 3 and left 4 for key 3.
  EXPECT_EQ(map.Find(key(20)), 20);
  EXPECT_EQ(map.Find(key(37)), 4);
  EXPECT_EQ(map.Find(key(5)), 5);
}

TEST(VEXOHashMap, RemovalKeepsTheRestOfTheRunReachable) {
  PointerMap map(12, identityHash);
  // Run over slots 3..6 with homes 3, 3, 4, 3.
  for (std::uintptr_t k : {3, 20, 4, 37})
    map.Insert(key(k), static_cast<int>(k));
  ASSERT_EQ(map.Find(key(37)), 6);
  // A search stops at the first empty slot, so just emptying slot 4 would cut off the keys behind
  // it. The run closes up instead: key 4 moves from slot 5 to its home 4, key 37 moves from 6 to
  // 5, and slot 6 becomes the free one.
  EXPECT_TRUE(map.Remove(key(20)));
  EXPECT_FALSE(map.Remove(key(20)));
  EXPECT_EQ(map.GetCount(), 3);
  EXPECT_EQ(map.Find(key(3)), 3);
  EXPECT_EQ(map.Find(key(4)), 4);
  EXPECT_EQ(map.Find(key(37)), 5);
  EXPECT_FALSE(map.IsUsed(6));

  // A run that wraps: homes 16, 16, 0 at slots 16, 0, 1.
  PointerMap wrapped(12, identityHash);
  for (std::uintptr_t k : {16, 33, 17})
    wrapped.Insert(key(k), 0);
  ASSERT_EQ(wrapped.Find(key(17)), 1);
  // The same repair has to cross the end of the table: 33 returns from slot 0 to its home 16, and
  // that frees slot 0 for 17, whose home it is.
  EXPECT_TRUE(wrapped.Remove(key(16)));
  EXPECT_EQ(wrapped.Find(key(33)), 16);
  EXPECT_EQ(wrapped.Find(key(17)), 0);
  EXPECT_EQ(wrapped.GetCount(), 2);
}

// Once value is reset, the map holds the last reference to the integer. Removal must therefore
// destroy the stored value at once; marking the slot as unused while the old value lingers would
// keep watch alive.
TEST(VEXOHashMap, RemovalReleasesTheEntry) {
  VEXOHashMap<Key, std::shared_ptr<int>> map;
  auto value = std::make_shared<int>(1);
  const std::weak_ptr<int> watch = value;
  map.Insert(key(1), value);
  value.reset();
  EXPECT_FALSE(watch.expired());
  map.Remove(key(1));
  EXPECT_TRUE(watch.expired());
}

TEST(VEXOHashMap, StringKeysAreOneEntryWhateverTheCase) {
  VEXOHashMap<VEXOString, VEXOString> map;
  EXPECT_TRUE(map.Insert(VEXOString("Units"), VEXOString("mm")));
  EXPECT_FALSE(map.Insert(VEXOString("UNITS"), VEXOString("inch")));
  EXPECT_EQ(map.GetCount(), 1);
  const int slot = map.Find(VEXOString("units"));
  ASSERT_GE(slot, 0);
  // The refused insert changes neither part of the entry: the first spelling and the first value
  // both stay.
  EXPECT_EQ(ascii(map.GetKey(slot)), "Units");
  EXPECT_EQ(ascii(map.GetValue(slot)), "mm");

  // Many spellings of many names: never a second entry.
  const char* names[] = {"Tolerance", "LengthUnit", "Name", "Author", "Origin", "Version", "a", "b", "c"};
  for (const char* name : names) {
    std::string spelled(name);
    for (int variant = 0; variant < 8; ++variant) {
      for (std::size_t i = 0; i < spelled.size(); ++i)
        spelled[i] = ((variant >> (i % 3)) & 1) ? static_cast<char>(std::toupper(spelled[i]))
                                                : static_cast<char>(std::tolower(spelled[i]));
      map.Insert(VEXOString(spelled.c_str()), VEXOString(name));
    }
  }
  // The nine names add one entry each to the "Units" already there, which makes ten.
  EXPECT_EQ(map.GetCount(), 1 + static_cast<int>(sizeof names / sizeof names[0]));
  VEXOString value;
  EXPECT_TRUE(map.Get(VEXOString("LENGTHUNIT"), value));
  EXPECT_EQ(ascii(value), "LengthUnit");
  // A failed Get must leave the caller's variable alone, so a default put there beforehand
  // survives.
  value = VEXOString("kept");
  EXPECT_FALSE(map.Get(VEXOString("absent"), value));
  EXPECT_EQ(ascii(value), "kept");
}

// A caller's hash need not agree with the default equality: an equal key
// with another hash is still found when the probe reaches it, and a slot's
// stored hash never stands in for the comparison.
std::uint32_t capitalFirstHash(const VEXOString& key) { return key.startsWith(VEXOString("U")) ? 1 : 0; }

TEST(VEXOHashMap, ProbesCompareKeysWhateverTheirHashes) {
  VEXOHashMap<VEXOString, int> map(12, capitalFirstHash);
  EXPECT_TRUE(map.Insert(VEXOString("name"), 1));   // slot 0
  EXPECT_TRUE(map.Insert(VEXOString("units"), 2));  // home 0 as well: slot 1
  EXPECT_FALSE(map.Insert(VEXOString("UNITS"), 3)); // home 1 holds "units"
  EXPECT_EQ(map.Find(VEXOString("UNITS")), 1);
  EXPECT_EQ(map.GetCount(), 2);
}

TEST(VEXOHashMap, ValueKeysUseValueEquality) {
  VEXOHashMap<VEXOValue, int> map;
  EXPECT_TRUE(map.Insert(VEXOValue(7), 1));
  EXPECT_TRUE(map.Insert(VEXOValue("seven"), 2));
  EXPECT_TRUE(map.Insert(VEXOValue(2.5), 3));
  // This is a separate VEXOValue object with equal content; it is refused and the row 1 stored
  // first remains.
  EXPECT_FALSE(map.Insert(VEXOValue(7), 4));
  int row = 0;
  EXPECT_TRUE(map.Get(VEXOValue(2.5), row));
  EXPECT_EQ(row, 3);
  EXPECT_TRUE(map.Get(VEXOValue(7), row));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(map.GetCount(), 3);
}

// Key types beyond the library's own: std::hash and == by default, and a
// key type with neither works once it is given both functions.
struct Cell {
  int row, column;
};
// The cells {1, 2} and {2, 1} hash to 33 and 63, so in a table of 17 slots their homes are 16 and
// 12, and the search for the second ends at an empty slot.
std::uint32_t cellHash(const Cell& c) { return static_cast<std::uint32_t>(c.row * 31 + c.column); }
bool cellEqual(const Cell& a, const Cell& b) { return a.row == b.row && a.column == b.column; }

TEST(VEXOHashMap, OtherKeyTypesTakeStandardDefaultsOrTheirOwnFunctions) {
  VEXOHashMap<int, int> numbers;
  for (int i = 0; i < 100; ++i)
    EXPECT_TRUE(numbers.Insert(i * 7, i));
  // 14 went in as 2 x 7 with value 2, so this repeat is refused and the 0 is dropped.
  EXPECT_FALSE(numbers.Insert(14, 0));
  int value = -1;
  EXPECT_TRUE(numbers.Get(14, value));
  EXPECT_EQ(value, 2);

  VEXOHashMap<Cell, int> cells(12, cellHash, cellEqual);
  EXPECT_TRUE(cells.Insert(Cell{1, 2}, 5));
  EXPECT_FALSE(cells.Insert(Cell{1, 2}, 6));
  EXPECT_TRUE(cells.Get(Cell{1, 2}, value));
  EXPECT_EQ(value, 5);
  EXPECT_EQ(cells.Find(Cell{2, 1}), -1);
}

// Forty entries take the table from 17 through 34 to 68 slots. Reset goes back to the starting
// size as well as to a count of zero; it does not keep the grown table.
TEST(VEXOHashMap, ResetEmptiesIntoAFreshTable) {
  PointerMap map;
  for (std::uintptr_t i = 1; i <= 40; ++i)
    map.Insert(key(i), 0);
  ASSERT_GT(map.GetSlotCount(), 17);
  map.Reset();
  EXPECT_EQ(map.GetSlotCount(), 17);
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_EQ(map.Find(key(1)), -1);
}

// A copy shares the slot arrays but carries its own count, so an insert through one map is visible
// to the other while that map's count stays behind. Growth gives the growing map new arrays and
// ends the sharing.
TEST(VEXOHashMap, CopiesShareSlotsUntilOneGrows) {
  PointerMap first(12, identityHash);
  first.Insert(key(1), 1);
  PointerMap second(first);
  second.Insert(key(2), 2);
  EXPECT_EQ(first.Find(key(2)), 2); // same slot arrays
  EXPECT_EQ(first.GetCount(), 1);   // own count

  // Filling the shared arrays behind the other's count must not hang it:
  // with no free slot left it grows.
  for (std::uintptr_t i = 3; i <= 12; ++i)
    second.Insert(key(i), 0);
  // Slots 1 to 12 are already taken. Keys 20 to 24 fill 13, 14, 15, 16 and 0, and the table is
  // full while the count of first is just 6, far below the limit of 12.75. The load limit alone
  // would not make it grow for key 25, and a probe for a free slot would go round forever.
  for (std::uintptr_t i = 20; i <= 30; ++i)
    first.Insert(key(i), 0);
  EXPECT_GT(first.GetSlotCount(), 17);
  EXPECT_EQ(second.GetSlotCount(), 17);
  for (std::uintptr_t i = 1; i <= 12; ++i)
    EXPECT_GE(second.Find(key(i)), 0) << i;
  for (std::uintptr_t i = 20; i <= 30; ++i)
    EXPECT_GE(first.Find(key(i)), 0) << i;
}

// The map against std::unordered_map over long random sequences.
class VEXOHashMapModel : public ::testing::TestWithParam<PointerMap::HashFunction> {};

// Half the steps insert, a quarter remove and a quarter look up, so about two thirds of the 200
// keys tend to be present at a time. That takes the table through growth, while removals keep
// cutting into the runs.
TEST_P(VEXOHashMapModel, MatchesTheStandardMap) {
  std::mt19937 random(12345);
  PointerMap map(12, GetParam());
  std::unordered_map<std::uintptr_t, int> model;
  for (int step = 0; step < 30000; ++step) {
    // Few distinct keys: removals and repeated inserts hit present keys.
    const std::uintptr_t k = random() % 200 + 1;
    const int value = static_cast<int>(random());
    switch (random() % 4) {
    case 0:
    case 1: {
      // emplace leaves a present key's value untouched, as Insert does, so both the return value
      // and the stored values can be compared directly.
      const bool isNew = model.emplace(k, value).second;
      ASSERT_EQ(map.Insert(key(k), value), isNew) << step;
      break;
    }
    case 2:
      ASSERT_EQ(map.Remove(key(k)), model.erase(k) == 1) << step;
      break;
    default: {
      int found = -1;
      const auto it = model.find(k);
      ASSERT_EQ(map.Get(key(k), found), it != model.end()) << step;
      if (it != model.end()) {
        ASSERT_EQ(found, it->second) << step;
      }
    }
    }
    ASSERT_EQ(map.GetCount(), static_cast<int>(model.size())) << step;
    if (step % 1000 == 0) {
      int walked = 0;
      for (int slot = 0; slot < map.GetSlotCount(); ++slot) {
        if (!map.IsUsed(slot))
          continue;
        ++walked;
        const auto it = model.find(reinterpret_cast<std::uintptr_t>(map.GetKey(slot)));
        ASSERT_NE(it, model.end());
        ASSERT_EQ(map.GetValue(slot), it->second);
        // Finding the stored key must return this very slot, which shows both that the entry is
        // reachable and that no second copy of the key sits earlier in its run.
        ASSERT_EQ(map.Find(map.GetKey(slot)), slot);
      }
      ASSERT_EQ(walked, static_cast<int>(model.size()));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Hashes, VEXOHashMapModel, ::testing::Values(nullptr, &collidingHash, &identityHash),
                         [](const ::testing::TestParamInfo<PointerMap::HashFunction>& info) {
                           return info.param == nullptr          ? "DefaultHash"
                                  : info.param == &collidingHash ? "CollidingHash"
                                                                 : "IdentityHash";
                         });

// The model is keyed by the upper-cased name while the map gets either spelling, such as "Name17"
// or "NAME17". The two agree only if the map treats both as one key, for removal as well as for
// insertion.
TEST(VEXOHashMap, StringKeysMatchAModelOverUpperCasedNames) {
  std::mt19937 random(99);
  VEXOHashMap<VEXOString, int> map;
  std::unordered_map<std::string, int> model;
  for (int step = 0; step < 8000; ++step) {
    std::string name = "Name" + std::to_string(random() % 150);
    std::string upper = name;
    for (char& c : upper)
      c = static_cast<char>(std::toupper(c));
    if (random() % 2)
      name = upper;
    const int value = static_cast<int>(random());
    if (random() % 3 == 0) {
      ASSERT_EQ(map.Remove(VEXOString(name.c_str())), model.erase(upper) == 1);
    } else {
      ASSERT_EQ(map.Insert(VEXOString(name.c_str()), value), model.emplace(upper, value).second);
    }
    ASSERT_EQ(map.GetCount(), static_cast<int>(model.size()));
  }
  // Looks up each survivor by its upper-case spelling, whichever spelling first put it into the
  // map.
  for (const auto& entry : model) {
    int value = 0;
    ASSERT_TRUE(map.Get(VEXOString(entry.first.c_str()), value));
    EXPECT_EQ(value, entry.second);
  }
}

} // namespace
