// matchPathPattern on arbitrary patterns and paths: the input up to the
// first line feed is the pattern, the rest the path. Besides staying inside
// both texts and finishing, the answer must not depend on the case of the
// path's letters.
#include <vexobase/text/Gk_ROString.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\n');
  const std::string pattern = input.substr(0, split);
  std::string path = split == std::string::npos ? std::string() : input.substr(split + 1);

  const bool matches = Gk_ROString(path.c_str()).matchPathPattern(Gk_ROString(pattern.c_str()));
  for (char& c : path)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (Gk_ROString(path.c_str()).matchPathPattern(Gk_ROString(pattern.c_str())) != matches)
    std::abort();

  Gk_ROString shifted(input.c_str());
  shifted.offset(static_cast<int>(split == std::string::npos ? 0 : split + 1));
  shifted.matchPathPattern(Gk_ROString(pattern.c_str()));
  return 0;
}
