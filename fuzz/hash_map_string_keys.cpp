// VEXOHashMap with VEXOString keys, which are equal ignoring case, against
// std::unordered_map keyed by the default case folding of the key text.
// Every answer (new entry or not, value found, removal, count, the walk
// over the slots) must be the model's, and each key must hash as the
// spelling first stored for it. The whole run is made under the "C" locale
// and again under "C.UTF-8": the locale must change nothing.

#include <clocale>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <vexobase/containers/VEXOHashMap.h>

#include "FuzzSupport.h"

namespace {

// Letters whose case mappings are not one unit to one unit, or differ
// from their folding, or live outside the BMP; ASCII letters that fold
// with them; lone surrogates.
const char32_t kLetters[] = {
    'a',     'A',     's',     'S',     'k',     'K',    'i',    'I',    'f',    'F',    '1',    '.',
    0xC9,    0xE9,    0xDF,    0x1E9E,  0x17F,   0x3A3,  0x3C3,  0x3C2,  0x345,  0x399,  0x3B9,  0x1FBE,
    0x531,   0x561,   0x587,   0x10400, 0x10428, 0xFB01, 0xFB00, 0x212A, 0x2126, 0x3A9,  0x3C9,  0xB5,
    0x39C,   0x3BC,   0x130,   0x131,   0x1C4,   0x1C5,  0x1C6,  0x149,  0x1F80, 0x1F88, 0x390,  0x1E9A,
    0xD801,  0xDC00,  0x4E2D,  0xFF21,  0xFF41,  0x24B6, 0x24D0, 0x10A0, 0x2D00, 0x13A0, 0xAB70, 0x1E900,
    0x1E922, 0x16E40, 0x16E60, 0x1C80,  0x412,   0x432,  0x1E9B, 0x1E61, 0x3F4,  0x3B8,  0x3D1,  0x1E60,
};
constexpr std::size_t kLetterCount = sizeof(kLetters) / sizeof(kLetters[0]);

void appendUnit(std::u16string& text, char32_t c) {
  if (c > 0xFFFF) {
    text.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  } else {
    text.push_back(static_cast<char16_t>(c));
  }
}

// A key of up to seven characters: mostly from the table, sometimes any
// UTF-16 unit but U+0000, which would end the text.
std::u16string readKey(FuzzInput& in) {
  std::u16string key;
  const int length = in.byte() % 8;
  for (int i = 0; i < length; ++i) {
    const std::uint8_t b = in.byte();
    if (b < 0xF0) {
      appendUnit(key, kLetters[b % kLetterCount]);
    } else {
      const std::uint16_t unit = in.take<std::uint16_t>();
      key.push_back(static_cast<char16_t>(unit == 0 ? 0xFFFD : unit));
    }
  }
  return key;
}

std::u16string folded(const std::u16string& units) {
  icu::UnicodeString text(units.data(), static_cast<int32_t>(units.size()));
  text.foldCase(U_FOLD_CASE_DEFAULT);
  return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

struct Entry {
  std::u16string firstSpelling;
  int value;
};

void run(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  VEXOHashMap<VEXOString, int> map(in.byte() % 20);
  std::unordered_map<std::u16string, Entry> model;
  for (int step = 0; step < 200 && !in.empty(); ++step) {
    const std::uint8_t op = in.byte() % 4;
    const std::u16string units = readKey(in);
    const VEXOString key = toString(units);
    const std::u16string modelKey = folded(units);
    const auto known = model.find(modelKey);
    if (known != model.end()) {
      const VEXOString first = toString(known->second.firstSpelling);
      require(key.equalsIgnoreCase(first));
      require(VEXOStringHashIgnoreCase(key) == VEXOStringHashIgnoreCase(first));
    }
    switch (op) {
    case 0:
    case 1: {
      const int value = step;
      require(map.Insert(key, value) == model.emplace(modelKey, Entry{units, value}).second);
      break;
    }
    case 2: {
      int value = -1;
      const bool found = map.Get(key, value);
      require(found == (known != model.end()));
      require(value == (found ? known->second.value : -1));
      break;
    }
    default:
      require(map.Remove(key) == (model.erase(modelKey) == 1));
      break;
    }
    require(map.GetCount() == static_cast<int>(model.size()));
  }

  // The walk shows each entry once, with the first spelling and its value.
  int used = 0;
  for (int slot = 0; slot < map.GetSlotCount(); ++slot) {
    if (!map.IsUsed(slot))
      continue;
    ++used;
    const VEXOString& stored = map.GetKey(slot);
    std::u16string units;
    for (int i = 0; i < stored.length(); ++i)
      units.push_back(static_cast<char16_t>(stored.charAt(i)));
    const auto entry = model.find(folded(units));
    require(entry != model.end());
    require(entry->second.firstSpelling == units && entry->second.value == map.GetValue(slot));
  }
  require(used == static_cast<int>(model.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const char* locale : {"C", "C.UTF-8"}) {
    if (std::setlocale(LC_ALL, locale) != nullptr)
      run(data, size);
  }
  std::setlocale(LC_ALL, "C");
  return 0;
}
