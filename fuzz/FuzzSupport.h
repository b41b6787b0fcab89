#ifndef VEXOBASE_FUZZ_FUZZSUPPORT_H
#define VEXOBASE_FUZZ_FUZZSUPPORT_H

// What the fuzz targets share: a check that stops the run when an answer
// differs from the model's, a reader that takes typed values from the
// front of the input, UTF-16 texts to and from VEXOString, and the C
// library's integer reading written out digit by digit for the models.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include <vexobase/text/VEXOString.h>

inline void require(bool condition) {
  if (!condition)
    std::abort();
}

class FuzzInput {
public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return size_ == 0; }

  // The next sizeof(T) bytes as a T; zero bytes once the input runs out.
  template <class T>
  T take() {
    T value{};
    const std::size_t n = std::min(sizeof(T), size_);
    std::memcpy(&value, data_, n);
    data_ += n;
    size_ -= n;
    return value;
  }

  std::uint8_t byte() { return take<std::uint8_t>(); }

  // Up to n bytes.
  std::string bytes(std::size_t n) {
    n = std::min(n, size_);
    std::string out(reinterpret_cast<const char*>(data_), n);
    data_ += n;
    size_ -= n;
    return out;
  }

  // A piece of at most max bytes, its length given by the next byte.
  std::string piece(std::size_t max) { return bytes(byte() % (max + 1)); }

  // A count of integer type T as a hostile file would give one: small,
  // negative, at a limit of T or of 32 bits, or any value at all.
  template <class T>
  T count() {
    switch (byte() % 6) {
    case 0:
      return static_cast<T>(static_cast<std::int8_t>(byte()));
    case 1:
      return std::numeric_limits<T>::max() - static_cast<T>(byte() % 4);
    case 2:
      return std::numeric_limits<T>::min() + static_cast<T>(byte() % 4);
    case 3:
      if (sizeof(T) > 4)
        return static_cast<T>(static_cast<std::int64_t>(take<std::int8_t>()) +
                              (std::int64_t{1} << 32) * (byte() % 2 ? 1 : -1));
      return static_cast<T>(byte());
    case 4:
      return static_cast<T>(byte() % 16);
    default:
      return take<T>();
    }
  }

private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// The units of a string, terminator excluded.
inline std::u16string unitsOf(const VEXOString& s) {
  std::u16string out;
  for (int i = 0; i < s.length(); ++i)
    out.push_back(static_cast<char16_t>(s.charAt(i)));
  return out;
}

// A string of the units, up to the first U+0000 as every VEXOString.
inline VEXOString toString(std::u16string units) {
  units.push_back(0);
  return VEXOString(reinterpret_cast<const unsigned short*>(units.c_str()));
}

// What C strtol and strtoul read: blanks, a sign, then digits of the base
// (0: "0x" and a hexadecimal digit choose 16, a leading 0 chooses 8, else
// 10). The magnitude is capped just above 64 bits.
struct CInteger {
  unsigned __int128 magnitude = 0;
  bool negative = false;

  // The value clamped to [low, high], as strtol and then a narrowing
  // saturation give it.
  __int128 clamped(__int128 low, __int128 high) const {
    const __int128 m = magnitude > static_cast<unsigned __int128>(high) + 1 ? high + 1 : magnitude;
    const __int128 v = negative ? -m : m;
    return v < low ? low : v > high ? high : v;
  }
  // strtoul with a 32-bit unsigned long: saturated, then negated in 32 bits.
  std::uint32_t unsigned32() const {
    if (magnitude > UINT32_MAX)
      return UINT32_MAX;
    const auto narrow = static_cast<std::uint32_t>(magnitude);
    return negative ? 0u - narrow : narrow;
  }
};

inline int digitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return 99;
}

inline CInteger readCInteger(const std::string& text, int base) {
  CInteger r;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
    ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    r.negative = text[i++] == '-';
  if (base == 0) {
    base = 10;
    if (i < text.size() && text[i] == '0') {
      base = 8;
      if (i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') && digitValue(text[i + 2]) < 16) {
        base = 16;
        i += 2;
      }
    }
  }
  const unsigned __int128 cap = static_cast<unsigned __int128>(1) << 65;
  for (; i < text.size() && digitValue(text[i]) < base; ++i)
    r.magnitude =
        std::min(cap, r.magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digitValue(text[i])));
  return r;
}

#endif
