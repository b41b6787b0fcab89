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
std::uint32_t hashOf(const char16_t* units, int count) {
  const icu::UnicodeString alias(false, units, count);
  const std::int32_t hash = alias.hashCode();
  if (hash == INT32_MIN)
    return INT32_MAX;
  return static_cast<std::uint32_t>(hash < 0 ? -hash : hash);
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
    if (unit >= 'a' && unit <= 'z')
      text[i] = static_cast<char16_t>(unit - ('a' - 'A'));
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
