// Gk_String, Gk_ROString and Gk_RWString against byte models under
// hostile lengths, positions and offsets: the bytes in use after every
// edit (a borrowed buffer is never written past its end), and the visible
// text, length, find, reverseFind, comparisons and number readers of a
// read-only string whose offset goes anywhere, INT_MIN and INT_MAX
// included.

#include <cctype>
#include <string>
#include <vector>

#include <vexobase/text/Gk_String.h>

#include "FuzzSupport.h"

namespace {

// ---- Gk_String: every byte in use, a final zero being the terminator.

struct StringModel {
  std::string bytes;

  bool terminated() const { return !bytes.empty() && bytes.back() == '\0'; }
  int dataLen() const { return static_cast<int>(bytes.size()) - (terminated() ? 1 : 0); }
  std::string text() const { return bytes.substr(0, static_cast<std::size_t>(dataLen())); }

  // Text goes in front of the terminator; raw bytes without one stay raw.
  void appendText(const std::string& t) {
    if (!bytes.empty() && !terminated()) {
      bytes += t;
      return;
    }
    bytes = text() + t + '\0';
  }
  void chop(int n) {
    n = std::max(n, 0);
    if (n >= dataLen())
      return;
    bytes = bytes.substr(0, static_cast<std::size_t>(n)) + (terminated() ? std::string(1, '\0') : std::string());
  }
};

void requireSame(const Gk_String& s, const StringModel& model) {
  require(s.len() == static_cast<int>(model.bytes.size()));
  require(s.dataLen() == model.dataLen());
  const char* buffer = s;
  require((buffer == nullptr) == model.bytes.empty());
  require(model.bytes.empty() || std::memcmp(buffer, model.bytes.data(), model.bytes.size()) == 0);
}

void fuzzString(FuzzInput& in) {
  // Borrowed from a heap block of exactly the text and its terminator.
  const std::string first = in.piece(16);
  const std::string initial = first.substr(0, first.find('\0'));
  std::vector<char> borrowed(initial.begin(), initial.end());
  borrowed.push_back('\0');
  Gk_String s;
  StringModel model;
  switch (in.byte() % 3) {
  case 0:
    s = Gk_String(initial.c_str());
    model.bytes = initial + '\0';
    break;
  case 1:
    s = Gk_String(first.data(), static_cast<int>(first.size()));
    model.bytes = first;
    break;
  default:
    break;
  }
  Gk_String lender(true, borrowed.data());
  StringModel lenderModel{initial + '\0'};
  for (int step = 0; step < 48 && !in.empty(); ++step) {
    Gk_String& target = in.byte() % 2 ? s : lender;
    StringModel& m = &target == &s ? model : lenderModel;
    const int n = in.count<int>();
    switch (in.byte() % 12) {
    case 0: {
      const std::string piece = in.piece(12);
      const std::string text = piece.substr(0, piece.find('\0'));
      target.append(text.c_str());
      m.appendText(text);
      break;
    }
    case 1: {
      const char c = static_cast<char>(in.byte());
      target.append(c);
      m.bytes.push_back(c);
      break;
    }
    case 2: {
      std::string raw = in.piece(12);
      const int count = std::min(n, static_cast<int>(raw.size()));
      target.append(count, &raw[0]);
      if (count > 0)
        m.bytes += raw.substr(0, static_cast<std::size_t>(count));
      break;
    }
    case 3: {
      // Itself appended: the bytes read must stay valid while it grows.
      // Doubling is kept to lengths a run can hold.
      if (m.bytes.size() > 4096)
        break;
      const StringModel before = m;
      target.append(target);
      if (before.bytes.empty())
        m.bytes = before.bytes;
      else
        m.appendText(before.text());
      break;
    }
    case 4: {
      const Gk_ROString visible(in.piece(12).c_str());
      target.append(visible);
      m.appendText(std::string(static_cast<const char*>(visible)));
      break;
    }
    case 5: {
      // Padding is bounded: a huge n is a request for that much memory.
      const int width = n % 4096;
      target.ensure(width);
      const int w = std::max(width, 0);
      if (m.dataLen() >= w) {
        m.chop(w);
      } else {
        const bool terminator = m.bytes.empty() || m.terminated();
        m.bytes = m.text() + std::string(static_cast<std::size_t>(w - m.dataLen()), ' ') +
                  (terminator ? std::string(1, '\0') : std::string());
      }
      break;
    }
    case 6:
      target.chop(n);
      m.chop(n);
      break;
    case 7: {
      target.shrinkFront(n);
      m.bytes.erase(0, static_cast<std::size_t>(std::clamp(n, 0, m.dataLen())));
      break;
    }
    case 8:
      target.shrinkEnd(n);
      m.chop(m.dataLen() - std::clamp(n, 0, m.dataLen()));
      break;
    case 9: {
      const int pos = in.count<int>();
      const Gk_String part = target.subset(pos, n);
      const int from = std::max(pos, 0);
      const int count = from < m.dataLen() && n > 0 ? std::min(n, m.dataLen() - from) : 0;
      requireSame(part, StringModel{m.bytes.substr(static_cast<std::size_t>(count > 0 ? from : 0),
                                                   static_cast<std::size_t>(count)) +
                                    '\0'});
      break;
    }
    case 10:
      // A request of 0 or less doubles the capacity at every call, as the
      // string's contract says; the requests here are the bounded ones.
      target.grow(1 + std::abs(n % 4096));
      break;
    default: {
      const Gk_RWString text = target.dataStr();
      const std::string expected = m.text();
      require(std::string(static_cast<const char*>(text)) == expected.substr(0, expected.find('\0')));
      break;
    }
    }
    requireSame(target, m);
    require((s == lender) == (model.text() == lenderModel.text()));
    require((s < lender) == (model.text() < lenderModel.text()));
  }
  // The lender's bytes, while it still borrows, are the caller's buffer.
  requireSame(lender, lenderModel);
}

// ---- Gk_ROString: data, a hidden terminator after it, and an offset.

struct ReadOnlyModel {
  std::string data;
  std::int64_t offset = 0;

  std::string visible() const {
    if (offset < 0 || offset > static_cast<std::int64_t>(data.size()))
      return std::string();
    const std::string rest = data.substr(static_cast<std::size_t>(offset));
    return rest.substr(0, rest.find('\0'));
  }
  int len() const {
    return static_cast<int>(std::min<std::int64_t>(INT_MAX, static_cast<std::int64_t>(data.size()) - offset));
  }
};

void requireSame(const Gk_ROString& s, const ReadOnlyModel& model, FuzzInput& in) {
  const std::string visible = model.visible();
  require(std::string(static_cast<const char*>(s)) == visible);
  require(s.len() == model.len() && s.offsetVal() == model.offset);
  for (int i = 0; i < 4; ++i) {
    const std::int64_t at = model.offset + i;
    if (at >= 0 && at < static_cast<std::int64_t>(model.data.size()))
      require(s[i] == model.data[static_cast<std::size_t>(at)]);
  }

  const Gk_ROString needle(in.piece(4).c_str());
  const std::string wanted(static_cast<const char*>(needle));
  const std::size_t found = visible.find(wanted);
  require(s.find(needle) == (found == std::string::npos ? s.len() : static_cast<int>(found)));
  const char c = static_cast<char>(in.byte() % 4 == 0 ? 0 : in.byte());
  const std::size_t at = c == '\0' ? visible.size() : visible.find(c);
  require(s.find(c) == (at == std::string::npos ? -1 : static_cast<int>(at)));

  const int from = in.count<int>();
  int expected = -1;
  const std::int64_t start = std::int64_t{model.len()} - from - 1;
  if (model.len() > 1 && start >= 0 && start < static_cast<std::int64_t>(model.data.size())) {
    for (std::int64_t i = start; i >= 0 && expected < 0; --i)
      if (model.data[static_cast<std::size_t>(i)] == c)
        expected = static_cast<int>(i);
  }
  require(s.reverseFind(c, from) == expected);

  const CInteger number = readCInteger(visible, 10);
  require(s.intValue() == static_cast<int>(number.clamped(INT_MIN, INT_MAX)));
  require(s.uIntValue() == number.unsigned32());
}

void fuzzReadOnly(FuzzInput& in) {
  ReadOnlyModel model;
  model.data = in.piece(24);
  Gk_ROString s(model.data.data(), static_cast<int>(model.data.size()));
  ReadOnlyModel otherModel;
  const std::string other = in.piece(8);
  otherModel.data = other.substr(0, other.find('\0')) + '\0';
  const Gk_ROString second(other.c_str());
  for (int step = 0; step < 32 && !in.empty(); ++step) {
    switch (in.byte() % 4) {
    case 0: {
      const int o = in.count<int>();
      s.setoffset(o);
      model.offset = o;
      break;
    }
    case 1: {
      const int n = in.count<int>();
      s.offset(n);
      model.offset = std::clamp<std::int64_t>(model.offset + n, INT_MIN, INT_MAX);
      break;
    }
    case 2: {
      // Copies keep the offset; assignment too.
      const Gk_ROString copy(s);
      Gk_ROString assigned;
      assigned = copy;
      requireSame(assigned, model, in);
      break;
    }
    default: {
      Gk_RWString lowered(s);
      lowered.toLower();
      std::string expected = model.visible();
      for (char& ch : expected)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      require(std::string(static_cast<const char*>(lowered)) == expected);
      break;
    }
    }
    requireSame(s, model, in);
    require((s == second) == (model.visible() == otherModel.visible()));
    require((s < second) == (model.visible() < otherModel.visible()));
    require(Gk_String(s) == model.visible().c_str());
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  if (in.byte() % 2)
    fuzzString(in);
  else
    fuzzReadOnly(in);
  return 0;
}
