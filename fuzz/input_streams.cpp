// VEXOMemStream and VEXOStringInputStream against byte models, driven by
// hostile counts and offsets (negative, at the limits of 32 and 64 bits)
// in both byte orders: every extraction's bytes and result, every offset,
// and every read, skip, push-back and rest of the text.

#include <cstring>
#include <string>
#include <vector>

#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/stream/VEXOMemStream.h>
#include <vexobase/stream/VEXOStringInputStream.h>
#include <vexobase/text/VEXOString.h>

#include "FuzzSupport.h"

namespace {

// A module's loader: fills the buffer, the size and the offset.
class LoadedStream : public VEXOMemStream {
public:
  // Empty input loads nothing, so the stream keeps whatever state its base constructor gave it;
  // fuzzMemStream models that state as offset -1.
  explicit LoadedStream(const std::string& bytes) {
    if (!bytes.empty()) {
      buffer = static_cast<char*>(VEXOMemoryManager::Allocate(bytes.size()));
      std::memcpy(buffer, bytes.data(), bytes.size());
      size = static_cast<int>(bytes.size());
      offset = 0;
    }
  }
};

// The bytes of the buffer inside [offset, offset + len), in the stream's
// order, laid over what dst held.
struct MemModel {
  std::string bytes;
  // Held in 64 bits so that offset + j cannot overflow when the offset sits at a 32-bit limit.
  std::int64_t offset;
  // 0 selects reversed byte order; every other value means the order of the buffer.
  int fileType = 1;

  bool inside(std::int64_t index) const { return index >= 0 && index < static_cast<std::int64_t>(bytes.size()); }

  // A partial extraction counts as success, and the offset advances by the bytes copied, not by
  // len. With "ABCD", offset 2 and len 4, dst gets 'C', 'D', keeps its last two bytes, and the
  // offset becomes 4. From offset -2, 'A' and 'B' land in dst[2] and dst[3], and the offset
  // becomes 0.
  bool extract(unsigned char* dst, int len) {
    int count = 0;
    if (fileType != 0) {
      for (int j = 0; j < len; ++j) {
        if (inside(offset + j)) {
          dst[j] = static_cast<unsigned char>(bytes[offset + j]);
          ++count;
        }
      }
    } else {
      // The reversed order packs from dst[0], leaving no gap for indexes outside the buffer:
      // offset -2 and len 4 over "ABCD" put 'B' in dst[0] and 'A' in dst[1].
      for (int k = len - 1; k >= 0; --k) {
        if (inside(offset + k))
          dst[count++] = static_cast<unsigned char>(bytes[offset + k]);
      }
    }
    offset += count;
    return count > 0;
  }
};

// Extracts a T with the stream and with the model, both starting from the
// same bytes, and compares results and values byte for byte.
template <class T, class Extract>
void compareExtraction(FuzzInput& in, MemModel& model, Extract extract) {
  // The starting value comes from the input, so a byte that a partial extraction should have left
  // alone shows up when it changes.
  T mine = in.take<T>();
  T theirs = mine;
  const bool got = extract(mine);
  require(got == model.extract(reinterpret_cast<unsigned char*>(&theirs), static_cast<int>(sizeof(T))));
  // Compared as bytes because a float or double may hold a NaN, which is unequal to itself.
  require(std::memcmp(&mine, &theirs, sizeof(T)) == 0);
}

// long and unsigned long are stored in four bytes: the missing bytes of a
// partial value are those of the caller's low 32 bits, and the result is
// extended from 32 bits.
template <class Wide, class Narrow, class Extract>
void compareWideExtraction(FuzzInput& in, MemModel& model, Extract extract) {
  Wide mine = in.take<Wide>();
  Narrow narrow = static_cast<Narrow>(mine);
  const bool got = extract(mine);
  const bool expected = model.extract(reinterpret_cast<unsigned char*>(&narrow), 4);
  require(got == expected);
  // The cast extends by the signedness of Narrow: four 0xFF bytes give -1 for long and 4294967295
  // for a 64-bit unsigned long. After a failed extraction the value is not compared.
  if (expected)
    require(mine == static_cast<Wide>(narrow));
}

void fuzzMemStream(FuzzInput& in) {
  MemModel model;
  model.bytes = in.piece(64);
  model.offset = model.bytes.empty() ? -1 : 0;
  LoadedStream s(model.bytes);
  for (int step = 0; step < 64 && !in.empty(); ++step) {
    switch (in.byte() % 20) {
    case 0:
      compareExtraction<char>(in, model, [&](char& v) { return s.ExtractChar(v); });
      break;
    case 1:
      compareExtraction<unsigned char>(in, model, [&](unsigned char& v) { return s.ExtractUChar(v); });
      break;
    case 2:
      compareExtraction<short>(in, model, [&](short& v) { return s.ExtractShort(v); });
      break;
    case 3:
      compareExtraction<unsigned short>(in, model, [&](unsigned short& v) { return s.ExtractUShort(v); });
      break;
    case 4:
      compareExtraction<unsigned short>(in, model, [&](unsigned short& v) { return s.ExtractWideChar(v); });
      break;
    case 5:
      compareExtraction<int>(in, model, [&](int& v) { return s.ExtractInt(v); });
      break;
    case 6:
      compareExtraction<unsigned int>(in, model, [&](unsigned int& v) { return s.ExtractUInt(v); });
      break;
    case 7:
      compareExtraction<float>(in, model, [&](float& v) { return s.ExtractFloat(v); });
      break;
    case 8:
      compareExtraction<double>(in, model, [&](double& v) { return s.ExtractDouble(v); });
      break;
    case 9:
      compareWideExtraction<long, std::int32_t>(in, model, [&](long& v) { return s.ExtractLong(v); });
      break;
    case 10:
      compareWideExtraction<unsigned long, std::uint32_t>(in, model,
                                                          [&](unsigned long& v) { return s.ExtractULong(v); });
      break;
    case 11: {
      // At most 80 elements are written, whatever the count.
      const int count = std::min(in.count<int>(), 80);
      char mine[80];
      char theirs[80];
      std::memset(mine, '#', sizeof mine);
      std::memset(theirs, '#', sizeof theirs);
      // Ends up as the result of the last one-byte extraction: a count of 5 with 3 bytes left
      // stores 3 and yields false, and so does a count of 0.
      bool expected = false;
      for (int i = 0; i < count; ++i) {
        expected = model.extract(reinterpret_cast<unsigned char*>(&theirs[i]), 1);
        if (!expected)
          break;
      }
      const bool got = in.byte() % 2 ? s.ExtractChars(mine, count)
                                     : s.ExtractUChars(reinterpret_cast<unsigned char*>(mine), count);
      require(got == expected && std::memcmp(mine, theirs, sizeof mine) == 0);
      require(!s.ExtractChars(nullptr, 4));
      break;
    }
    case 12: {
      const int count = in.count<int>();
      std::string bytes;
      unsigned char c = 0;
      // A huge count ends when the bytes run out. What was read stays consumed and becomes the
      // text, though the call then returns false; a count of 0 succeeds with an empty text.
      while (count >= 0 && static_cast<int>(bytes.size()) < count && model.extract(&c, 1))
        bytes.push_back(static_cast<char>(c));
      VEXOString out("kept");
      const bool got = s.GetString(count, out);
      require(got == (count >= 0 && static_cast<int>(bytes.size()) == count));
      require(unitsOf(out) == (count < 0 ? u"kept" : unitsOf(VEXOString(bytes.c_str()))));
      break;
    }
    case 13: {
      // Unlike GetString, a count of 0 fails and leaves the output alone, while any positive count
      // succeeds even when the data runs short.
      const int count = in.count<int>();
      std::u16string units;
      // Cleared before each extraction, so a unit with only one byte left has zero as its other
      // byte.
      unsigned short unit = 0;
      while (count > 0 && static_cast<int>(units.size()) < count &&
             (unit = 0, model.extract(reinterpret_cast<unsigned char*>(&unit), 2)))
        units.push_back(static_cast<char16_t>(unit));
      VEXOString out("kept");
      require(s.GetWString(count, out) == (count > 0));
      require(unitsOf(out) == (count > 0 ? units.substr(0, units.find(char16_t(0))) : u"kept"));
      break;
    }
    case 14: {
      const long o = in.count<long>();
      // Negative offsets down to INT32_MIN and the end itself are accepted. A refused offset must
      // leave the old one, which the GetOffset check after the switch confirms.
      const bool accepted = o <= static_cast<long>(model.bytes.size()) && o >= INT32_MIN;
      require(s.SetOffsetAt(o) == accepted);
      if (accepted)
        model.offset = o;
      break;
    }
    case 15: {
      const long n = in.count<long>();
      // Limiting the step first keeps the 64-bit sum from overflowing. It loses nothing, since
      // UINT32_MAX is the whole distance from INT32_MIN to INT32_MAX.
      const std::int64_t step = std::clamp<std::int64_t>(n, -std::int64_t{UINT32_MAX}, std::int64_t{UINT32_MAX});
      model.offset = std::clamp<std::int64_t>(model.offset + step, INT32_MIN, INT32_MAX);
      s.Skip(n);
      break;
    }
    case 16:
      model.fileType = in.byte() % 3;
      s.SetFileType(model.fileType);
      break;
    default: {
      const char* at = s.GetBuffer();
      // The pointer is null at the end of the data as well as before its start.
      require((at != nullptr) == model.inside(model.offset));
      require(at == nullptr || *at == model.bytes[static_cast<std::size_t>(model.offset)]);
      break;
    }
    }
    require(s.GetOffset() == model.offset);
    require(s.GetSize() == static_cast<long>(model.bytes.size()));
    require(s.IsStreamValid() == !model.bytes.empty());
  }
}

void fuzzStringStream(FuzzInput& in) {
  // From a C text, or from raw bytes served whole (a final zero excepted).
  const bool raw = in.byte() % 2;
  std::string bytes = in.piece(64);
  std::string served;
  Gk_String text;
  if (raw) {
    text = Gk_String(bytes.data(), static_cast<int>(bytes.size()));
    // Just one zero is dropped, so "ab\0\0" serves "ab\0"; zeros inside the text are served like
    // other bytes.
    served = !bytes.empty() && bytes.back() == '\0' ? bytes.substr(0, bytes.size() - 1) : bytes;
  } else {
    served = bytes.substr(0, bytes.find('\0'));
    text = Gk_String(served.c_str());
  }
  const std::int64_t end = static_cast<std::int64_t>(served.size());
  VEXOStringInputStream s(text);
  std::int64_t position = 0;
  const auto inside = [&] { return position >= 0 && position < end; };
  for (int step = 0; step < 64 && !in.empty(); ++step) {
    switch (in.byte() % 8) {
    case 0: {
      const int c = s.readChar();
      // Bytes come back as 0 to 255, which keeps 0xFF distinct from the -1 given outside the text.
      // The position moves only on a successful read.
      require(c == (inside() ? static_cast<unsigned char>(served[position++]) : -1));
      break;
    }
    case 1: {
      const int len = std::min(in.count<int>(), 80);
      char data[80];
      const int got = s.read(data, len);
      const int expected = len > 0 && inside() ? static_cast<int>(std::min<std::int64_t>(len, end - position)) : 0;
      require(got == expected);
      // The test for 0 comes first because compare throws when the position lies past the end, as
      // a negative one does once cast.
      require(expected == 0 || served.compare(static_cast<std::size_t>(position), expected, data, expected) == 0);
      position += expected;
      break;
    }
    case 2: {
      const long n = in.count<long>();
      // Skipping never goes backwards, and does nothing from a position outside the text.
      const std::int64_t expected = n > 0 && inside() ? std::min<std::int64_t>(n, end - position) : 0;
      require(s.skip(n) == expected);
      position += expected;
      break;
    }
    case 3:
      // The character pushed back is not stored: the position steps back and the next read gives
      // the original byte. At 0 or below it stays put.
      require(s.add('x'));
      if (position > 0)
        --position;
      break;
    case 4: {
      const Gk_String back(in.piece(8).c_str());
      require(s.add(back));
      // len() counts the terminator, so pushing back "ab" from position 5 leads to 2. A negative
      // position is raised to 0, unlike with a single character.
      position = std::max<std::int64_t>(0, position - back.len());
      break;
    }
    case 5: {
      const long o = in.count<long>();
      s.setOffset(o);
      // Out-of-range offsets are clamped, not refused, so the position may be negative or far past
      // the end.
      position = std::clamp<long>(o, INT32_MIN, INT32_MAX);
      break;
    }
    case 6: {
      const Gk_String rest = s.contents();
      const std::string expected = inside() ? served.substr(position) : std::string();
      // dataLen() leaves out the terminator that len() would count. Taking the rest does not move
      // the position.
      require(rest.dataLen() == static_cast<int>(expected.size()));
      require(expected.empty() || std::memcmp(static_cast<char*>(rest), expected.data(), expected.size()) == 0);
      break;
    }
    default: {
      VEXOStringInputStream copy(s);
      // The copy starts at the same position but reads on its own, so s advances by one byte, not
      // two.
      require(copy.getCurrentOffset() == position && copy.readChar() == s.readChar());
      if (inside())
        ++position;
      break;
    }
    }
    require(s.getCurrentOffset() == position);
    // A flag for whether a byte can be read, not the number of bytes left.
    require(s.available() == (inside() ? 1 : 0));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  if (in.byte() % 2)
    fuzzMemStream(in);
  else
    fuzzStringStream(in);
  return 0;
}
