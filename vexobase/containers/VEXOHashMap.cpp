#include <vexobase/containers/VEXOHashMap.h>

#include <vector>

#include <emmintrin.h>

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

// A 16-bit value as the signed lane that pmaddwd reads.
constexpr std::int16_t signed16(std::uint32_t value) {
  value &= 0xFFFF;
  return static_cast<std::int16_t>(value >= 0x8000 ? static_cast<std::int32_t>(value) - 0x10000
                                                   : static_cast<std::int32_t>(value));
}

// 37^(kEveryUnitLimit - 1 - j), wrapping, as low[j] + 65536 * high[j] with
// both halves signed 16-bit lanes, so that a signed 16 x 16 multiply-add
// of each half sums the products modulo 2^32.
struct PowersOf37 {
  std::int16_t low[kEveryUnitLimit];
  std::int16_t high[kEveryUnitLimit];
  constexpr PowersOf37() : low(), high() {
    std::uint32_t p = 1;
    for (int j = kEveryUnitLimit - 1; j >= 0; --j) {
      low[j] = signed16(p);
      high[j] = signed16((p - static_cast<std::uint32_t>(static_cast<std::int32_t>(low[j]))) >> 16);
      p *= 37;
    }
  }
};
constexpr PowersOf37 kPowersOf37;

// Lane k of kTailMask + r is set for the last r lanes of eight.
constexpr std::int16_t kTailMask[16] = {0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1};

// Whether fewer than kEveryUnitLimit units are all ASCII, and if so in
// hash ICU's string hash of their upper-cased form, h = 37 h + unit over
// every unit with 1 for a sum of 0 (which ICU keeps for "not yet
// computed"), as the polynomial it is: the sum of unit i times
// 37^(count-1-i), eight units at a time. The last units of a key of eight
// or more are the last eight with the lanes already summed masked off;
// shorter keys are summed unit by unit. The same value, bit for bit.
bool upperAsciiHash(const char16_t* units, int count, std::int32_t& hash) {
  const int first = kEveryUnitLimit - count;
  std::uint32_t total = 0;
  bool ascii = true;
  if (count < 8) {
    char16_t seen = 0;
    for (int i = 0; i < count; ++i) {
      const std::uint32_t power = static_cast<std::uint32_t>(std::int32_t{kPowersOf37.low[first + i]}) +
                                  (static_cast<std::uint32_t>(kPowersOf37.high[first + i]) << 16);
      seen |= units[i];
      total += upperAscii(units[i]) * power;
    }
    ascii = seen < 0x80;
  } else {
    // A unit moved by 0x8000 - 'a' is below 0x8000 + 26, as a signed lane,
    // only when it is a small letter.
    const __m128i moveA = _mm_set1_epi16(static_cast<short>(0x8000 - 'a'));
    const __m128i pastZ = _mm_set1_epi16(static_cast<short>(-0x8000 + 26));
    const __m128i caseBit = _mm_set1_epi16(0x20);
    __m128i seen = _mm_setzero_si128();
    __m128i low = _mm_setzero_si128();
    __m128i high = _mm_setzero_si128();
    const auto add = [&](int at, __m128i block) {
      seen = _mm_or_si128(seen, block);
      const __m128i lower = _mm_cmplt_epi16(_mm_add_epi16(block, moveA), pastZ);
      const __m128i upper = _mm_sub_epi16(block, _mm_and_si128(lower, caseBit));
      const __m128i lowPowers = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPowersOf37.low + first + at));
      const __m128i highPowers = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPowersOf37.high + first + at));
      low = _mm_add_epi32(low, _mm_madd_epi16(upper, lowPowers));
      high = _mm_add_epi32(high, _mm_madd_epi16(upper, highPowers));
    };
    int i = 0;
    for (; i + 8 <= count; i += 8)
      add(i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i)));
    if (i < count) {
      const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + (count - 8)));
      add(count - 8,
          _mm_and_si128(last, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kTailMask + (count - i)))));
    }
    const __m128i sum = _mm_add_epi32(low, _mm_slli_epi32(high, 16));
    const __m128i pairs = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
    total = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, 1))));
    // A unit at or above 0x80 leaves a bit of 0xFF80 in its lane.
    const __m128i wide = _mm_and_si128(seen, _mm_set1_epi16(static_cast<short>(0xFF80)));
    ascii = _mm_movemask_epi8(_mm_cmpeq_epi16(wide, _mm_setzero_si128())) == 0xFFFF;
  }
  hash = total == 0 ? 1 : static_cast<std::int32_t>(total);
  return ascii;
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

// The hash of any key the short ASCII path does not take, kept out of line
// so that the short path needs none of its buffers.
__attribute__((noinline)) std::uint32_t foldedKeyHash(const VEXOString& key) {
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

} // namespace

std::uint32_t VEXOStringHashIgnoreCase(const VEXOString& key) {
  // Short ASCII keys, nearly all of them, are hashed where they lie: the
  // units with the terminator, which the string's own hash covers.
  if (const icu::UnicodeString* text = key.text_) {
    const char16_t* units = text->getBuffer();
    const int count = text->length();
    if (count < kEveryUnitLimit) {
      std::int32_t hash = 0;
      if (upperAsciiHash(units, count, hash))
        return foldedHash(hash);
    }
  }
  return foldedKeyHash(key);
}
