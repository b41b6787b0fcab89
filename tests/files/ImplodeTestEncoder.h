#ifndef VEXOBASE_TESTS_FILES_IMPLODETESTENCODER_H
#define VEXOBASE_TESTS_FILES_IMPLODETESTENCODER_H

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Writes streams in the PKWare DCL implode format token by token, for the
// decompression tests: the header, literals, copies, the end code, and raw
// bits for streams that break the format on purpose. The codes are the
// format's fixed canonical Huffman codes, written inverted, most
// significant bit first; bits fill each byte from its lowest bit.
class ImplodeTestEncoder {
public:
  ImplodeTestEncoder(unsigned literalCoding, unsigned dictionaryBits)
      : coded_(literalCoding == 1), dictionaryBits_(dictionaryBits) {
    bits(literalCoding, 8);
    bits(dictionaryBits, 8);
  }

  void literal(unsigned char c) {
    bits(0, 1);
    if (coded_)
      code(codes().literal[c]);
    else
      bits(c, 8);
  }

  // A copy of length bytes (2 to 518) from distance bytes back.
  void match(unsigned length, unsigned distance) {
    if (length < 2 || length > 518)
      throw std::invalid_argument("length");
    lengthCode(length);
    const unsigned low = length == 2 ? 2 : dictionaryBits_;
    const unsigned d = distance - 1;
    if (distance == 0 || (d >> low) > 63)
      throw std::invalid_argument("distance");
    code(codes().distance[d >> low]);
    bits(d & ((1u << low) - 1), low);
  }

  void end() { lengthCode(519); }

  // n raw bits, lowest first.
  void bits(unsigned value, unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
      if (used_ % 8 == 0)
        bytes_.push_back(0);
      if ((value >> i) & 1)
        bytes_.back() = static_cast<char>(bytes_.back() | (1 << (used_ % 8)));
      ++used_;
    }
  }

  // The stream so far, its last byte padded with zero bits.
  const std::string& bytes() const { return bytes_; }

  // The largest copy distance for a length.
  unsigned maxDistance(unsigned length) const { return 64u << (length == 2 ? 2 : dictionaryBits_); }

private:
  struct Code {
    unsigned value; // as written: inverted
    unsigned length;
  };
  struct Codes {
    std::vector<Code> literal, length, distance;
  };

  static std::vector<Code> canonical(const std::vector<unsigned char>& runs) {
    std::vector<unsigned> lengths;
    for (unsigned char run : runs)
      lengths.insert(lengths.end(), (run >> 4) + 1u, run & 15u);
    std::vector<unsigned> perLength(14, 0), next(14, 0);
    for (unsigned length : lengths)
      ++perLength[length];
    for (unsigned length = 1, c = 0; length < 14; ++length) {
      c = (c + perLength[length - 1]) << 1;
      next[length] = c;
    }
    std::vector<Code> out;
    for (unsigned length : lengths)
      out.push_back({~next[length]++ & ((1u << length) - 1), length});
    return out;
  }

  static const Codes& codes() {
    static const Codes c{
        canonical({11, 124, 8,   7,   28,  7,   188, 13, 76, 4,  10, 8,  12, 10, 12, 10, 8,  23, 8,  9,
                   7,  6,   7,   8,   7,   6,   55,  8,  23, 24, 12, 11, 7,  9,  11, 12, 6,  7,  22, 5,
                   7,  24,  6,   11,  9,   6,   7,   22, 7,  11, 38, 7,  9,  8,  25, 11, 8,  11, 9,  12,
                   8,  12,  5,   38,  5,   38,  5,   11, 7,  5,  6,  21, 6,  10, 53, 8,  7,  24, 10, 27,
                   44, 253, 253, 253, 252, 252, 252, 13, 12, 45, 12, 45, 12, 61, 12, 45, 44, 173}),
        canonical({2, 35, 36, 53, 38, 23}), canonical({2, 20, 53, 230, 247, 151, 248})};
    return c;
  }

  void code(const Code& c) {
    for (unsigned i = c.length; i-- > 0;)
      bits((c.value >> i) & 1, 1);
  }

  void lengthCode(unsigned length) {
    static const unsigned base[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
    static const unsigned extra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    bits(1, 1);
    for (unsigned s = 0; s < 16; ++s) {
      if (length >= base[s] && length - base[s] < (1u << extra[s])) {
        code(codes().length[s]);
        bits(length - base[s], extra[s]);
        return;
      }
    }
  }

  bool coded_;
  unsigned dictionaryBits_;
  std::string bytes_;
  std::size_t used_ = 0;
};

// Compresses data greedily: at each position the longest copy of at least
// 3 bytes among the last 64 places that share its first three bytes.
inline std::string ImplodeForTest(const std::string& data, unsigned literalCoding, unsigned dictionaryBits) {
  ImplodeTestEncoder e(literalCoding, dictionaryBits);
  const std::size_t reach = e.maxDistance(3);
  auto hash = [&](std::size_t i) {
    return (static_cast<unsigned char>(data[i]) * 2654435761u ^ static_cast<unsigned char>(data[i + 1]) * 40503u ^
            static_cast<unsigned char>(data[i + 2])) &
           0xFFFF;
  };
  std::vector<long> head(1 << 16, -1), previous(data.size(), -1);
  auto insert = [&](std::size_t i) {
    if (i + 2 < data.size()) {
      previous[i] = head[hash(i)];
      head[hash(i)] = static_cast<long>(i);
    }
  };
  std::size_t i = 0;
  while (i < data.size()) {
    std::size_t bestLength = 0, bestDistance = 0;
    if (i + 2 < data.size()) {
      long candidate = head[hash(i)];
      for (int tries = 0; candidate >= 0 && i - static_cast<std::size_t>(candidate) <= reach && tries < 64;
           ++tries) {
        const std::size_t from = static_cast<std::size_t>(candidate);
        std::size_t n = 0;
        while (n < 518 && i + n < data.size() && data[i + n] == data[from + n])
          ++n;
        if (n > bestLength) {
          bestLength = n;
          bestDistance = i - from;
        }
        candidate = previous[from];
      }
    }
    if (bestLength >= 3) {
      e.match(static_cast<unsigned>(bestLength), static_cast<unsigned>(bestDistance));
      for (std::size_t k = 0; k < bestLength; ++k)
        insert(i + k);
      i += bestLength;
    } else {
      e.literal(static_cast<unsigned char>(data[i]));
      insert(i++);
    }
  }
  e.end();
  return e.bytes();
}

#endif
