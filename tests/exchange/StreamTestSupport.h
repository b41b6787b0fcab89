#ifndef VEXOBASE_TESTS_EXCHANGE_STREAMTESTSUPPORT_H
#define VEXOBASE_TESTS_EXCHANGE_STREAMTESTSUPPORT_H

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <vexobase/stream/VEXOInputStream.h>
#include <vexobase/text/VEXOString.h>

#include <support/StringText.h>

// An input stream over bytes, zero bytes included, that hands out at most
// `piece` bytes per read and records the largest request it was given.
class ByteStream : public VEXOInputStream {
public:
  explicit ByteStream(std::vector<unsigned char> bytes, int piece = 1 << 30)
      : bytes_(std::move(bytes)), piece_(piece) {}

  VEXOInputStream* duplicate() override { return nullptr; }
  int read(char* const data, int len) override {
    largestRequest_ = std::max(largestRequest_, len);
    const int n = std::min({len, piece_, static_cast<int>(bytes_.size() - position_)});
    if (n > 0)
      std::memcpy(data, bytes_.data() + position_, static_cast<std::size_t>(n));
    position_ += static_cast<std::size_t>(n);
    return n;
  }

  std::size_t left() const { return bytes_.size() - position_; }
  int largestRequest() const { return largestRequest_; }

private:
  std::vector<unsigned char> bytes_;
  int piece_;
  std::size_t position_ = 0;
  int largestRequest_ = 0;
};

#endif
