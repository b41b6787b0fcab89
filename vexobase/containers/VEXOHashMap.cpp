#include <vexobase/containers/VEXOHashMap.h>

#include <cwctype>
#include <vector>

#include <unicode/unistr.h>

namespace {

// Keys up to this length are upper-cased on the stack.
constexpr int kLocalUnits = 256;

} // namespace

std::uint32_t VEXOStringHashIgnoreCase(const VEXOString& key) {
  // The units with the terminator, which the string's own hash covers.
  const int units = key.getConvertToUTF16Size();
  if (units <= 0)
    return 0;
  unsigned short local[kLocalUnits];
  std::vector<unsigned short, VEXOStdAllocator<unsigned short>> heap;
  unsigned short* text = local;
  if (units > kLocalUnits) {
    heap.resize(static_cast<std::size_t>(units));
    text = heap.data();
  }
  // The buffer holds every unit and the terminator: the copy cannot fall short.
  (void)key.convertToUTF16(text, units);
  // The mapping of VEXOStringConvertToUpperCase, unit by unit, with ASCII
  // letters mapped here: as in the "C" locale, and independent of the locale
  // as the key equality is (a Turkish towupper would map i to U+0130 and
  // split "i" from "I"). Other ASCII units map to themselves.
  for (int i = 0; i + 1 < units; ++i) {
    const unsigned short unit = text[i];
    if (unit >= 'a' && unit <= 'z')
      text[i] = static_cast<unsigned short>(unit - ('a' - 'A'));
    else if (unit >= 0x80)
      text[i] = static_cast<unsigned short>(std::towupper(static_cast<wint_t>(unit)));
  }
  const icu::UnicodeString alias(false, reinterpret_cast<const char16_t*>(text), units);
  // Folded to a non-negative value as VEXOString::hashCode folds it.
  const std::int32_t hash = alias.hashCode();
  if (hash == INT32_MIN)
    return INT32_MAX;
  return static_cast<std::uint32_t>(hash < 0 ? -hash : hash);
}
