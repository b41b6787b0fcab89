#ifndef VEXOBASE_FUZZ_BUFFER_FUZZ_INPUT_H
#define VEXOBASE_FUZZ_BUFFER_FUZZ_INPUT_H

// What the buffer fuzz targets share: an input is a script of reads (the
// bytes before the first NUL, at most 16) and the data after it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include <fcntl.h>
#include <unistd.h>

struct BufferFuzzInput {
  std::string script;
  const std::uint8_t* data;
  unsigned int length;
};

inline BufferFuzzInput SplitBufferFuzzInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t scriptEnd = std::min<std::size_t>(size, 16);
  std::size_t scriptLength = 0;
  while (scriptLength < scriptEnd && data[scriptLength] != 0)
    ++scriptLength;
  const std::size_t start = std::min(size, scriptLength + 1);
  return {std::string(reinterpret_cast<const char*>(data), scriptLength), data + start,
          static_cast<unsigned int>(size - start)};
}

inline void Check(bool holds) {
  if (!holds)
    __builtin_trap();
}

// The handlers print some of their messages on standard output.
inline void SilenceStandardOutput() {
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0)
    dup2(null, 1);
}

#endif
