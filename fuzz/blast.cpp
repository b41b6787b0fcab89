// Decompresses arbitrary bytes as an implode stream. Every input answers
// one of the documented codes; the sanitizers catch any read or write out
// of bounds. The output is kept in memory and bounded by the input (a copy
// yields at most 518 bytes for every 14 bits read).

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <vexobase/files/VEXOBlastDecompress.h>

namespace {

void require(bool condition) {
  if (!condition)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static char empty[1];
  std::FILE* in = size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : fmemopen(empty, 1, "rb");
  char* output = nullptr;
  size_t produced = 0;
  std::FILE* out = open_memstream(&output, &produced);
  require(in != nullptr && out != nullptr);
  if (size == 0)
    std::fgetc(in);
  const int code = blastdecompressFile(in, out);
  require(code == 0 || code == 1 || code == 2 || code == -1 || code == -2 || code == -3);
  // Memory never refuses a write here.
  require(code != 1);
  std::fclose(in);
  std::fclose(out);
  require(produced <= size * 8 / 14 * 518 + 518);
  std::free(output);
  return 0;
}
