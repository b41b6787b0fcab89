#ifndef VEXOBASE_FUZZ_FUZZINPUT_H
#define VEXOBASE_FUZZ_FUZZINPUT_H

// What the fuzz targets share: a check that stops the run when an answer
// differs from the model's, and a reader that takes typed values from the
// front of the input.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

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
        return static_cast<T>(static_cast<std::int64_t>(take<std::int8_t>()) + (std::int64_t{1} << 32) *
                                                                                  (byte() % 2 ? 1 : -1));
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

#endif
