// VEXOStringTokenizer with any separator unit (U+0000 and surrogates
// included) against a plain split of the UTF-16 units, where a surrogate
// separator never splits a pair: the count, every piece, the refusals
// outside the range, and the copies that share the pieces. The 8-bit
// constructor is checked on ASCII text the same way.

#include <string>
#include <vector>

#include <vexobase/text/VEXOStringTokenizer.h>

#include "FuzzSupport.h"

namespace {

bool isLead(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isTrail(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The next separator at or after begin, as VEXOString::indexOf finds it: a
// surrogate separator matches only a unit that is not half of a pair within
// the part searched.
std::size_t findSeparator(const std::u16string& text, char16_t separator, std::size_t begin) {
  for (std::size_t i = text.find(separator, begin); i != std::u16string::npos; i = text.find(separator, i + 1)) {
    const bool pairedWithNext = isLead(separator) && i + 1 < text.size() && isTrail(text[i + 1]);
    const bool pairedWithPrevious = isTrail(separator) && i > begin && isLead(text[i - 1]);
    if (!pairedWithNext && !pairedWithPrevious)
      return i;
  }
  return std::u16string::npos;
}

// The pieces with the empty ones; none for an empty text.
std::vector<std::u16string> split(const std::u16string& text, char16_t separator) {
  std::vector<std::u16string> pieces;
  if (text.empty())
    return pieces;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t next = findSeparator(text, separator, begin);
    if (next == std::u16string::npos) {
      pieces.push_back(text.substr(begin));
      return pieces;
    }
    pieces.push_back(text.substr(begin, next - begin));
    begin = next + 1;
  }
}

void check(const VEXOStringTokenizer& tokens, const std::vector<std::u16string>& pieces) {
  const VEXOStringTokenizer copy(tokens);
  for (const VEXOStringTokenizer* t : {&tokens, &copy}) {
    require(t->GetTokenCount() == static_cast<int>(pieces.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      VEXOString out;
      require(t->GetToken(static_cast<int>(i), out) == VEXO_RESULT_SUCCESS);
      require(unitsOf(out) == pieces[i]);
    }
    for (const int outside : {-1, static_cast<int>(pieces.size()), INT_MIN, INT_MAX}) {
      VEXOString out("kept");
      require(t->GetToken(outside, out) == VEXO_RESULT_FAILURE);
      require(unitsOf(out) == u"kept");
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 512)
    return 0;
  FuzzInput in(data, size);
  const char16_t separator = static_cast<char16_t>(in.take<std::uint16_t>());

  // Units: the separator often, letters, or any unit; the text ends at the
  // first U+0000, as a VEXOString does.
  std::u16string units;
  while (!in.empty()) {
    const std::uint8_t b = in.byte();
    if (b < 0x50)
      units.push_back(separator);
    else if (b < 0xF0)
      units.push_back(static_cast<char16_t>('a' + b % 26));
    else
      units.push_back(static_cast<char16_t>(in.take<std::uint16_t>()));
  }
  std::u16string text = units.substr(0, units.find(char16_t(0)));
  units.push_back(0);
  check(VEXOStringTokenizer(VEXOString(reinterpret_cast<const unsigned short*>(units.c_str())), separator),
        split(text, separator));

  // ASCII through the 8-bit constructor, with an ASCII separator.
  std::string narrow;
  for (const char16_t unit : text)
    narrow.push_back(static_cast<char>(unit % 0x7F + 1));
  const char16_t narrowSeparator = static_cast<char16_t>(separator % 0x7F + 1);
  check(VEXOStringTokenizer(narrow.c_str(), narrowSeparator),
        split(std::u16string(narrow.begin(), narrow.end()), narrowSeparator));
  return 0;
}
