#include <vexobase/containers/VEXOHashMap.h>

#include <vector>

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

namespace {

// Keys up to this length are hashed on the stack.
constexpr int kLocalUnits = 256;

using UnitBuffer = std::vector<char16_t, VEXOStdAllocator<char16_t>>;

// Folded to a non-negative value as VEXOString::hashCode folds it.
std::uint32_t foldedHash(std::int32_t hash) {
  if (hash == INT32_MIN)
    return INT32_MAX;
  return static_cast<std::uint32_t>(hash < 0 ? -hash : hash);
}

std::uint32_t hashOf(const char16_t* units, int count) {
  const icu::UnicodeString alias(false, units, count);
  return foldedHash(alias.hashCode());
}

// Below this many units ICU's string hash takes every unit.
constexpr int kEveryUnitLimit = 64;

// An ASCII unit upper-cased.
inline std::uint32_t upperAscii(char16_t unit) { return unit - (unit >= 'a' && unit <= 'z' ? 'a' - 'A' : 0); }

// 37^(kEveryUnitLimit - 1 - j), wrapping.
struct PowersOf37 {
  std::uint32_t power[kEveryUnitLimit];
  constexpr PowersOf37() : power() {
    std::uint32_t p = 1;
    for (int j = kEveryUnitLimit - 1; j >= 0; --j) {
      power[j] = p;
      p *= 37;
    }
  }
};
constexpr PowersOf37 kPowersOf37;

// ICU's string hash of the upper-cased form of fewer than kEveryUnitLimit
// units when they are all ASCII (wide below 0x80), h = 37 h + unit over
// every unit with 1 for a sum of 0 (which ICU keeps for "not yet
// computed"), as the polynomial it is: sum of unit i times 37^(count-1-i),
// a loop without a dependence from unit to unit, which the compiler
// vectorises. The same value, bit for bit.
std::int32_t upperAsciiHash(const char16_t* units, int count, char16_t& wide) {
  const std::uint32_t* power = kPowersOf37.power + (kEveryUnitLimit - count);
  std::uint32_t hash = 0;
  char16_t seen = 0;
  for (int i = 0; i < count; ++i) {
    seen |= units[i];
    hash += upperAscii(units[i]) * power[i];
  }
  wide = seen;
  return hash == 0 ? 1 : static_cast<std::int32_t>(hash);
}

// Runs an ICU string mapping of source into local, or into heap when the
// result does not fit; returns the result, or null when ICU fails.
template <class Mapping>
const char16_t* mapUnits(const char16_t* source, int count, char16_t* local, UnitBuffer& heap, int& length,
                         Mapping mapping) {
  UErrorCode status = U_ZERO_ERROR;
  length = mapping(local, kLocalUnits, source, count, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    heap.resize(static_cast<std::size_t>(length));
    status = U_ZERO_ERROR;
    length = mapping(heap.data(), length, source, count, &status);
    return U_SUCCESS(status) ? heap.data() : nullptr;
  }
  return U_SUCCESS(status) ? local : nullptr;
}

} // namespace

std::uint32_t VEXOStringHashIgnoreCase(const VEXOString& key) {
  // Short ASCII keys, nearly all of them, are hashed where they lie: the
  // units with the terminator, which the string's own hash covers.
  if (const icu::UnicodeString* text = key.text_) {
    const char16_t* units = text->getBuffer();
    const int count = text->length();
    if (count < kEveryUnitLimit) {
      char16_t wide = 0;
      const std::int32_t hash = upperAsciiHash(units, count, wide);
      if (wide < 0x80)
        return foldedHash(hash);
    }
  }

  // The units with the terminator, which the string's own hash covers.
  const int units = key.getConvertToUTF16Size();
  if (units <= 0)
    return 0;
  char16_t local[kLocalUnits];
  UnitBuffer heap;
  char16_t* text = local;
  if (units > kLocalUnits) {
    heap.resize(static_cast<std::size_t>(units));
    text = heap.data();
  }
  // The buffer holds every unit and the terminator: the copy cannot fall short.
  (void)key.convertToUTF16(reinterpret_cast<unsigned short*>(text), units);

  // ASCII text: upper-cased here, which is the upper case of its folding.
  bool ascii = true;
  for (int i = 0; i + 1 < units; ++i) {
    const char16_t unit = text[i];
    if (unit >= 0x80) {
      ascii = false;
      break;
    }
    text[i] = static_cast<char16_t>(upperAscii(unit));
  }
  if (ascii)
    return hashOf(text, units);

  // Otherwise the key equality's own folding (full, one-to-many mappings
  // and surrogate pairs included), upper-cased in the root locale: a
  // function of the folded text alone, so keys that fold alike hash alike
  // whatever the C locale. The terminator folds to itself and is kept.
  char16_t foldedLocal[kLocalUnits];
  char16_t upperLocal[kLocalUnits];
  UnitBuffer foldedHeap;
  UnitBuffer upperHeap;
  int foldedLength = 0;
  const char16_t* folded =
      mapUnits(text, units, foldedLocal, foldedHeap, foldedLength,
               [](char16_t* out, int capacity, const char16_t* in, int count, UErrorCode* status) {
                 return u_strFoldCase(out, capacity, in, count, U_FOLD_CASE_DEFAULT, status);
               });
  if (folded == nullptr)
    return hashOf(text, units);
  int upperLength = 0;
  const char16_t* upper =
      mapUnits(folded, foldedLength, upperLocal, upperHeap, upperLength,
               [](char16_t* out, int capacity, const char16_t* in, int count, UErrorCode* status) {
                 return u_strToUpper(out, capacity, in, count, "", status);
               });
  if (upper == nullptr)
    return hashOf(folded, foldedLength);
  return hashOf(upper, upperLength);
}
