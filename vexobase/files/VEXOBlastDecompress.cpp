#include <vexobase/files/VEXOBlastDecompress.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <vexobase/core/VEXOMemoryManager.h>

// The format: two header bytes (literal coding, dictionary bits), then a
// stream of bits taken least significant first. Each token starts with one
// bit: 0 for a literal (8 plain bits, or a symbol of the literal code), 1
// for a copy (a length symbol with its extra bits, then a distance symbol
// with its low bits). The length 519 ends the stream. The three codes are
// fixed canonical Huffman codes; the stream carries each code inverted,
// most significant bit first.
//
// Decoding goes through tables indexed by the next bits of the stream, so
// that a symbol takes one lookup. The output is kept in one linear buffer
// holding the last window of history in front of the bytes being produced,
// so that copies never wrap; it goes to the output in blocks of 4096 bytes,
// as the window of the format fills.

namespace {

constexpr std::size_t kWindow = 4096;
constexpr std::size_t kInputBlock = 16384;
constexpr unsigned kEndLength = 519;

// The history kept in front, the output produced before the buffer is
// moved back, and room for one copy past the flush point (a copy of 518
// bytes, written 8 bytes at a time).
constexpr std::size_t kHistory = kWindow;
constexpr std::size_t kChunk = 16 * kWindow;
constexpr std::size_t kSlack = 1024;
constexpr std::size_t kOutputBuffer = kHistory + kChunk + kSlack;

// The code lengths of the format, each byte a run: (count - 1) << 4 | length,
// for the symbols in order.
constexpr unsigned char kLiteralLengths[98] = {
    11, 124, 8,  7,  28, 7,  188, 13,  76,  4,   10,  8,   12, 10, 12, 10, 8,  23, 8,  9,  7,  6,  7,  8,  7,
    6,  55,  8,  23, 24, 12, 11,  7,   9,   11,  12,  6,   7,  22, 5,  7,  24, 6,  11, 9,  6,  7,  22, 7,  11,
    38, 7,   9,  8,  25, 11, 8,   11,  9,   12,  8,   12,  5,  38, 5,  38, 5,  11, 7,  5,  6,  21, 6,  10, 53,
    8,  7,   24, 10, 27, 44, 253, 253, 253, 252, 252, 252, 13, 12, 45, 12, 45, 12, 61, 12, 45, 44, 173};
constexpr unsigned char kLengthLengths[6] = {2, 35, 36, 53, 38, 23};
constexpr unsigned char kDistanceLengths[7] = {2, 20, 53, 230, 247, 151, 248};

// Copy lengths: the base of each length symbol and its count of extra bits.
constexpr unsigned short kLengthBase[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr unsigned char kLengthExtra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

constexpr unsigned kMaxCodeLength = 13;

// Indexed by the next Bits bits of the stream (the first bit lowest); each
// entry is the symbol | code length << 8.
template <unsigned Bits>
struct DecodingTable {
  static constexpr unsigned kMask = (1u << Bits) - 1;
  std::uint16_t entry[1u << Bits];
};

template <unsigned Bits, std::size_t N>
void buildTable(DecodingTable<Bits>& table, const unsigned char (&runs)[N]) {
  unsigned char lengths[256];
  unsigned symbols = 0;
  for (unsigned char run : runs)
    for (unsigned k = 0; k <= (run >> 4u); ++k)
      lengths[symbols++] = run & 15u;
  // Canonical codes: shorter codes first, and within a length in the order
  // of the symbols.
  unsigned perLength[kMaxCodeLength + 1] = {};
  for (unsigned s = 0; s < symbols; ++s)
    ++perLength[lengths[s]];
  unsigned next[kMaxCodeLength + 1] = {};
  for (unsigned length = 1, code = 0; length <= kMaxCodeLength; ++length) {
    code = (code + perLength[length - 1]) << 1;
    next[length] = code;
  }
  for (unsigned s = 0; s < symbols; ++s) {
    const unsigned length = lengths[s];
    const unsigned inverted = ~next[length]++ & ((1u << length) - 1);
    // The code's most significant bit comes first in the stream.
    unsigned pattern = 0;
    for (unsigned i = 0; i < length; ++i)
      pattern |= ((inverted >> (length - 1 - i)) & 1u) << i;
    for (unsigned index = pattern; index <= DecodingTable<Bits>::kMask; index += 1u << length)
      table.entry[index] = static_cast<std::uint16_t>(s | length << 8);
  }
}

struct Tables {
  DecodingTable<13> literal;
  DecodingTable<7> length;
  DecodingTable<8> distance;
};

const Tables& tables() {
  static const Tables built = [] {
    Tables t;
    buildTable(t.literal, kLiteralLengths);
    buildTable(t.length, kLengthLengths);
    buildTable(t.distance, kDistanceLengths);
    return t;
  }();
  return built;
}

// The input: blocks handed over by a callback, which answers the number of
// bytes, 0 at the end.
struct Input {
  std::size_t (*read)(void* context, const unsigned char*& block);
  void* context;
  const unsigned char* next;
  std::size_t left;
  bool ended;

  bool fetch() {
    if (ended)
      return false;
    left = read(context, next);
    ended = left == 0;
    return !ended;
  }
};

// Up to 64 bits of the stream, the next one lowest.
struct BitBuffer {
  std::uint64_t bits = 0;
  unsigned count = 0;

  // At least 57 bits, unless the input ends first.
  void refill(Input& in) {
    if (in.left >= 8) {
      std::uint64_t word;
      std::memcpy(&word, in.next, 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
      word = __builtin_bswap64(word);
#endif
      bits |= word << count;
      const unsigned taken = (63 - count) >> 3;
      in.next += taken;
      in.left -= taken;
      count |= 56;
      return;
    }
    while (count <= 56 && (in.left > 0 || in.fetch())) {
      bits |= static_cast<std::uint64_t>(*in.next++) << count;
      --in.left;
      count += 8;
    }
  }

  unsigned peek(unsigned n) const { return static_cast<unsigned>(bits) & ((1u << n) - 1); }
  void drop(unsigned n) {
    bits >>= n;
    count -= n;
  }
};

// The output: a callback that takes a block and answers whether all of it
// was written.
struct Output {
  bool (*write)(void* context, const unsigned char* data, std::size_t n);
  void* context;
  unsigned char* buffer;
  unsigned char* blockStart;
  bool firstWindow;

  // Writes every full window before pos; moves the buffer back when the
  // chunk is used up. False when a write fails.
  bool flush(unsigned char*& pos) {
    while (static_cast<std::size_t>(pos - blockStart) >= kWindow) {
      if (!write(context, blockStart, kWindow))
        return false;
      blockStart += kWindow;
      firstWindow = false;
    }
    if (blockStart >= buffer + kHistory + kChunk) {
      const unsigned char* keep = blockStart - kHistory;
      const std::size_t n = static_cast<std::size_t>(pos - keep);
      std::memmove(buffer, keep, n);
      pos = buffer + n;
      blockStart = buffer + kHistory;
    }
    return true;
  }

  // The bytes produced since the last window went out; a failure turns a
  // success into 1.
  int finish(int result, const unsigned char* pos) {
    const std::size_t n = static_cast<std::size_t>(pos - blockStart);
    if (result != 1 && n > 0 && !write(context, blockStart, n) && result == 0)
      return 1;
    return result;
  }
};

void copyMatch(unsigned char*& pos, std::size_t distance, std::size_t length) {
  const unsigned char* from = pos - distance;
  unsigned char* const end = pos + length;
  if (distance >= 8) {
    // Eight bytes at a time, each already written; the last step may run
    // into the slack past the end.
    do {
      std::memcpy(pos, from, 8);
      pos += 8;
      from += 8;
    } while (pos < end);
  } else if (distance == 1) {
    std::memset(pos, *from, length);
  } else {
    // Overlapping: each byte repeats one written just before.
    for (; pos < end; ++pos, ++from)
      *pos = *from;
  }
  pos = end;
}

int explode(Input& in, Output& out) {
  const Tables& t = tables();
  BitBuffer b;
  b.refill(in);
  if (b.count < 8)
    return 2;
  const unsigned coded = b.peek(8);
  b.drop(8);
  if (coded > 1)
    return -1;
  b.refill(in);
  if (b.count < 8)
    return 2;
  const unsigned dictionaryBits = b.peek(8);
  b.drop(8);
  if (dictionaryBits < 4 || dictionaryBits > 6)
    return -2;

  unsigned char* pos = out.blockStart;
  unsigned char* flushAt = pos + kWindow;
  for (;;) {
    // A token takes at most 30 bits: with fewer, the input has ended, and
    // a code that needs more than what is left is cut off.
    b.refill(in);
    if (b.count < 1)
      return out.finish(2, pos);
    if ((b.bits & 1) == 0) {
      unsigned symbol;
      if (coded != 0) {
        const unsigned entry = t.literal.entry[(b.bits >> 1) & DecodingTable<13>::kMask];
        const unsigned used = 1 + (entry >> 8);
        if (used > b.count)
          return out.finish(2, pos);
        symbol = entry & 0xFF;
        b.drop(used);
      } else {
        if (b.count < 9)
          return out.finish(2, pos);
        symbol = (b.bits >> 1) & 0xFF;
        b.drop(9);
      }
      *pos++ = static_cast<unsigned char>(symbol);
    } else {
      const unsigned lengthEntry = t.length.entry[(b.bits >> 1) & DecodingTable<7>::kMask];
      const unsigned lengthSymbol = lengthEntry & 0xFF;
      const unsigned lengthCode = 1 + (lengthEntry >> 8);
      const unsigned extra = kLengthExtra[lengthSymbol];
      if (lengthCode + extra > b.count)
        return out.finish(2, pos);
      b.drop(lengthCode);
      const unsigned length = kLengthBase[lengthSymbol] + b.peek(extra);
      b.drop(extra);
      if (length == kEndLength)
        return out.finish(0, pos);

      const unsigned distanceEntry = t.distance.entry[b.bits & DecodingTable<8>::kMask];
      const unsigned distanceCode = distanceEntry >> 8;
      const unsigned low = length == 2 ? 2 : dictionaryBits;
      if (distanceCode + low > b.count)
        return out.finish(2, pos);
      b.drop(distanceCode);
      const std::size_t distance = ((distanceEntry & 0xFF) << low) + b.peek(low) + 1;
      b.drop(low);
      if (out.firstWindow && distance > static_cast<std::size_t>(pos - out.blockStart))
        return out.finish(-3, pos);
      copyMatch(pos, distance, length);
    }
    if (pos >= flushAt) {
      if (!out.flush(pos))
        return 1;
      flushAt = out.blockStart + kWindow;
    }
  }
}

// Both callbacks of the file wrapper.
struct Files {
  std::FILE* in;
  std::FILE* out;
  unsigned char* inputBlock;
};

std::size_t readFile(void* context, const unsigned char*& block) {
  Files& files = *static_cast<Files*>(context);
  block = files.inputBlock;
  return files.in != nullptr ? std::fread(files.inputBlock, 1, kInputBlock, files.in) : 0;
}

bool writeFile(void* context, const unsigned char* data, std::size_t n) {
  Files& files = *static_cast<Files*>(context);
  return files.out != nullptr && std::fwrite(data, 1, n, files.out) == n;
}

// The buffers of one call.
class Buffers {
public:
  Buffers() : block_(static_cast<unsigned char*>(VEXOMemoryManager::Allocate(kInputBlock + kOutputBuffer))) {
    if (block_ == nullptr)
      throw VEXOAllocException();
  }
  ~Buffers() { VEXOMemoryManager::Deallocate(block_); }
  Buffers(const Buffers&) = delete;
  Buffers& operator=(const Buffers&) = delete;

  unsigned char* input() const { return block_; }
  unsigned char* output() const { return block_ + kInputBlock; }

private:
  unsigned char* block_;
};

} // namespace

int blastdecompressFile(std::FILE* in, std::FILE* out) {
  const Buffers buffers;
  Files files{in, out, buffers.input()};
  Input input{readFile, &files, nullptr, 0, false};
  Output output{writeFile, &files, buffers.output(), buffers.output() + kHistory, true};
  return explode(input, output);
}
