// Builds a VEXOString from arbitrary bytes in one of a few code pages (the
// first byte chooses it), then runs every conversion with an exact buffer
// and with one unit too few. Aborts when a conversion breaks its contract.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unicode/unistr.h>

#include <vexobase/text/VEXOString.h>

namespace {

const char* const kCodepages[] = {"UTF-8",     "ISO-8859-1", "windows-1252",
                                  "Shift_JIS", "US-ASCII",   "no-such-codepage"};
constexpr size_t kCodepageCount = sizeof(kCodepages) / sizeof(kCodepages[0]);

void require(bool condition) {
  if (!condition)
    std::abort();
}

// The exact size succeeds; one unit less fails and leaves the empty string
// (or, for a buffer of no units, nothing written at all).
template <class Unit, class Convert>
void checkSizes(int size, Convert convert) {
  require(size >= 1);
  std::vector<Unit> buffer(static_cast<size_t>(size) + 1, Unit(1));
  require(convert(buffer.data(), size) == VEXO_RESULT_SUCCESS);
  require(buffer[static_cast<size_t>(size) - 1] == 0);
  std::fill(buffer.begin(), buffer.end(), Unit(1));
  require(convert(buffer.data(), size - 1) == VEXO_RESULT_FAILURE);
  require(buffer[0] == (size - 1 > 0 ? Unit(0) : Unit(1)));
  require(convert(static_cast<Unit*>(nullptr), size) == VEXO_RESULT_INVALID_ARGUMENT);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const char* codepage = kCodepages[data[0] % kCodepageCount];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  VEXOString text(bytes.c_str(), codepage);
  require(text.length() >= 0);
  require(text.getBadConversion() == (data[0] % kCodepageCount == kCodepageCount - 1));
  require(text.charAt(text.length()) == 0);

  // None of these decoders yields an unpaired surrogate, so every UTF form
  // can hold the text.
  checkSizes<char>(text.getConvertToUTF8Size(), [&](char* b, int n) { return text.convertToUTF8(b, n); });
  checkSizes<unsigned short>(text.getConvertToUTF16Size(),
                             [&](unsigned short* b, int n) { return text.convertToUTF16(b, n); });
  checkSizes<int>(text.getConvertToUTF32Size(), [&](int* b, int n) { return text.convertToUTF32(b, n); });
  checkSizes<wchar_t>(text.getConvertToWideCharacterSize(),
                      [&](wchar_t* b, int n) { return text.convertToWideCharacter(b, n); });
  checkSizes<char>(text.getConvertToRestrictedASCIISize(),
                   [&](char* b, int n) { return text.convertToRestrictedASCII(b, n); });
  for (const char* target : kCodepages) {
    for (bool substitute : {false, true}) {
      checkSizes<char>(text.getConvertToMBCSSize(target),
                       [&](char* b, int n) { return text.convertToMBCS(b, n, target, substitute, '?'); });
    }
  }

  // UTF-8 out and back in gives the same string; both ways agree with
  // ICU's own UTF-8, substitutions of ill-formed input included.
  std::vector<char> utf8(static_cast<size_t>(text.getConvertToUTF8Size()));
  require(text.convertToUTF8(utf8.data(), static_cast<int>(utf8.size())) == VEXO_RESULT_SUCCESS);
  std::vector<unsigned short> units(static_cast<size_t>(text.getConvertToUTF16Size()));
  require(text.convertToUTF16(units.data(), static_cast<int>(units.size())) == VEXO_RESULT_SUCCESS);
  const icu::UnicodeString unicode(false, reinterpret_cast<const char16_t*>(units.data()), text.length());
  std::string icuUtf8;
  unicode.toUTF8String(icuUtf8);
  require(icuUtf8 == std::string(utf8.data()) && icuUtf8 == text.toUTF8());
  if (std::strcmp(codepage, "UTF-8") == 0)
    require(unicode == icu::UnicodeString::fromUTF8(bytes.c_str()));
  VEXOString again(utf8.data(), "UTF-8");
  require(again.equals(text) && again.hashCode() == text.hashCode() && text.hashCode() >= 0);

  // Searches and edits stay within the text.
  const int n = text.length();
  const int cut = n > 0 ? data[0] % (n + 1) : 0;
  VEXOString tail = text.substring(cut);
  require(tail.length() == n - cut);
  require(text.endsWith(tail) == (tail.length() > 0));
  // ICU never reports a match that starts inside a surrogate pair.
  const bool splitsPair =
      cut > 0 && cut < n && (text.charAt(cut - 1) & 0xFC00) == 0xD800 && (text.charAt(cut) & 0xFC00) == 0xDC00;
  if (tail.length() > 0 && !splitsPair) {
    require(text.indexOf(tail, 0) <= cut);
    require(text.lastIndexOf(tail, 0) == cut);
  }
  require((text.substring(0, cut) + tail).equals(text));
  // Replacing the first unit by U+0000 cuts the text there.
  require(text.replace(text.charAt(0), 0).length() == 0);
  return 0;
}
