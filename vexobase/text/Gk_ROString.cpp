#include <vexobase/text/Gk_ROString.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctype.h>

#include <vexobase/core/VEXOException.h>
#include <vexobase/text/Gk_StringParser.h>
#include <vexobase/text/VEXOFloatUtil.h>

namespace {

// A data block of size bytes and the hidden terminator after them: the
// first count bytes from bytes (zeros when bytes is null), zeros after.
char* copyData(const char* bytes, int count, int size) {
  void* block = VEXOMemoryManager::Allocate(static_cast<std::size_t>(size) + 1);
  if (!block)
    throw VEXOAllocException();
  char* data = static_cast<char*>(block);
  const int copied = bytes && count > 0 ? count : 0;
  if (copied > 0)
    std::memcpy(data, bytes, static_cast<std::size_t>(copied));
  std::memset(data + copied, 0, static_cast<std::size_t>(size - copied) + 1);
  return data;
}

// ---- Path patterns ---------------------------------------------------------

// A set member: one character, or the character after a "\". Returns
// null when the set ends here without its "]" or when the member is "/".
inline const unsigned char* readMember(const unsigned char* p, unsigned char& member) {
  if (*p == '\\')
    ++p;
  member = *p;
  if (member == '\0' || member == '/')
    return nullptr;
  return p + 1;
}

// The glob match of one path. Every element but "*" takes exactly one path
// character, so the pieces between stars have fixed lengths, and placing
// each piece at the first position where it fits never loses a match: the
// star after it can take whatever a later placement would have left. Only
// the most recent star therefore ever moves forward, which bounds the work
// by pattern length times path length.
class PathMatcher {
public:
  // Letters fold with the C tolower of the calling thread's locale (for a
  // character that is not upper case it is the character itself), read
  // from the locale's table once per match instead of once per character.
  explicit PathMatcher(const unsigned char* path) : path_(path), lower_(*__ctype_tolower_loc()) {}

  bool matches(const unsigned char* pattern) const {
    std::size_t i = 0;
    const unsigned char* star = nullptr; // pattern after the latest run of stars
    std::size_t starAt = 0;              // path position the text after that star starts at
    unsigned char starNext = 0;          // folded character that text must start with, 0 for any
    for (;;) {
      bool ok;
      if (*pattern == '*') {
        // One star, with the "?" that follow it (even past further stars)
        // taking their characters first, where the star stands.
        ok = true;
        for (; *pattern == '*' || *pattern == '?'; ++pattern) {
          if (*pattern == '?') {
            if (path_[i] == '\0' || path_[i] == '/') {
              ok = false;
              break;
            }
            ++i;
          }
        }
        if (ok) {
          if (*pattern == '\0')
            return true;
          star = pattern;
          starAt = i;
          starNext = firstCharacter(pattern);
          continue;
        }
      } else if (*pattern == '\0') {
        // A used-up pattern matches the path and everything below it.
        if (path_[i] == '\0' || path_[i] == '/')
          return true;
        ok = false;
      } else {
        ok = matchOne(pattern, i);
        if (ok) {
          ++i;
          continue;
        }
      }
      if (!star)
        return false;
      // The star takes one more character, and those that cannot start the
      // text after it.
      do {
        if (path_[starAt] == '\0')
          return false;
        ++starAt;
      } while (starNext != 0 && path_[starAt] != '\0' && fold(path_[starAt]) != starNext);
      i = starAt;
      pattern = star;
    }
  }

private:
  unsigned char fold(unsigned char c) const { return static_cast<unsigned char>(lower_[c]); }
  bool same(unsigned char a, unsigned char b) const { return a == b || fold(a) == fold(b); }

  // The folded character a literal element at pattern matches, 0 for a set.
  unsigned char firstCharacter(const unsigned char* pattern) const {
    if (*pattern == '[')
      return 0;
    if (*pattern == '\\' && pattern[1] != '\0')
      ++pattern;
    return fold(*pattern);
  }

  // What "?" and a set may take at position i: one character, not "/", and
  // not a "." that begins the path or a component of it.
  bool takesOne(std::size_t i) const {
    const unsigned char c = path_[i];
    if (c == '\0' || c == '/')
      return false;
    return !(c == '.' && (i == 0 || path_[i - 1] == '/'));
  }

  // Tests c against the set whose text starts after "[". Returns the
  // pattern position after the "]", or null for a set that matches nothing
  // (not closed, or with a "/" in it). The whole set is read even once a
  // member matched: its validity does not depend on the path.
  const unsigned char* matchSet(const unsigned char* p, unsigned char c, bool& accepted) const {
    bool negated = false;
    if (*p == '!' || *p == '^') {
      negated = true;
      ++p;
    }
    const unsigned char folded = fold(c);
    bool found = false;
    while (*p != ']') {
      unsigned char low;
      p = readMember(p, low);
      if (!p)
        return nullptr;
      unsigned char high = low;
      // "-" right before "]" is an ordinary member.
      if (*p == '-' && p[1] != ']' && p[1] != '\0') {
        p = readMember(p + 1, high);
        if (!p)
          return nullptr;
      }
      if (!found)
        found = low == high ? same(low, c) : fold(low) <= folded && folded <= fold(high);
    }
    accepted = found != negated;
    return p + 1;
  }

  // Matches the one-character element at pattern (anything but "*" and the
  // end) against path position i; on success moves pattern past it.
  bool matchOne(const unsigned char*& pattern, std::size_t i) const {
    const unsigned char* p = pattern;
    const unsigned char c = path_[i];
    switch (*p) {
    case '?':
      if (!takesOne(i))
        return false;
      pattern = p + 1;
      return true;
    case '[': {
      if (!takesOne(i))
        return false;
      bool accepted = false;
      const unsigned char* next = matchSet(p + 1, c, accepted);
      if (!next || !accepted)
        return false;
      pattern = next;
      return true;
    }
    case '\\':
      // A "\" that ends the pattern stands for itself.
      if (p[1] != '\0')
        ++p;
      [[fallthrough]];
    default:
      if (c == '\0' || !same(c, *p))
        return false;
      pattern = p + 1;
      return true;
    }
  }

  const unsigned char* path_;
  const std::int32_t* lower_;
};

inline const unsigned char* bytesOf(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

} // namespace

// ---- Gk_ROString -------------------------------------------------------------

Gk_ROString::Gk_ROString() : data_(nullptr), offset_(0), size_(-1) {}

Gk_ROString::Gk_ROString(const char* text)
    : data_(nullptr), offset_(0), size_(text ? static_cast<std::int32_t>(std::strlen(text)) + 1 : 1) {
  data_ = copyData(text, size_, size_);
}

Gk_ROString::Gk_ROString(const char* bytes, int size)
    : data_(copyData(bytes, size, size > 0 ? size : 0)), offset_(0), size_(size > 0 ? size : 0) {}

Gk_ROString::Gk_ROString(const Gk_ROString& other)
    : data_(other.data_ ? copyData(other.data_, other.size_, other.size_) : nullptr), offset_(other.offset_),
      size_(other.size_) {}

Gk_ROString::~Gk_ROString() { VEXOMemoryManager::Deallocate(data_); }

Gk_ROString Gk_ROString::operator=(const Gk_ROString& other) {
  if (this != &other) {
    char* data = other.data_ ? copyData(other.data_, other.size_, other.size_) : nullptr;
    VEXOMemoryManager::Deallocate(data_);
    data_ = data;
    size_ = other.size_;
    offset_ = other.offset_;
  }
  return *this;
}

void Gk_ROString::assignText(const char* bytes, int n) {
  char* data = copyData(bytes, n, n + 1);
  VEXOMemoryManager::Deallocate(data_);
  data_ = data;
  size_ = n + 1;
  offset_ = 0;
}

const char* Gk_ROString::text() const {
  if (!data_)
    return "";
  if (offset_ < 0 || offset_ > size_)
    return data_ + size_;
  return data_ + offset_;
}

char Gk_ROString::operator[](int i) const { return data_[offset_ + i]; }

Gk_ROString::operator const char*() const { return data_ ? text() : nullptr; }

int Gk_ROString::len() const {
  // An offset far before the data would overflow int.
  const std::int64_t n = std::int64_t{size_} - offset_;
  return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

int Gk_ROString::offsetVal() const { return offset_; }

void Gk_ROString::setoffset(int offset) { offset_ = offset; }

void Gk_ROString::offset(int n) {
  const std::int64_t moved = std::int64_t{offset_} + n;
  offset_ = moved > INT_MAX ? INT_MAX : moved < INT_MIN ? INT_MIN : static_cast<std::int32_t>(moved);
}

int Gk_ROString::find(const Gk_ROString& s) const {
  const char* visible = text();
  const char* at = std::strstr(visible, s.text());
  return at ? static_cast<int>(at - visible) : len();
}

int Gk_ROString::find(char c) const {
  const char* visible = text();
  const char* at = std::strchr(visible, c);
  return at ? static_cast<int>(at - visible) : -1;
}

int Gk_ROString::reverseFind(char c, int from) const {
  if (len() <= 1)
    return -1;
  // In 64 bits, so that no from (INT_MIN included) overflows; a start
  // outside the data finds nothing.
  const std::int64_t start = std::int64_t{len()} - from - 1;
  if (start < 0 || start >= size_)
    return -1;
  for (int i = static_cast<int>(start); i >= 0; --i)
    if (data_[i] == c)
      return i;
  return -1;
}

int Gk_ROString::matchPathString(const Gk_ROString& prefix) const {
  const char* path = text();
  const char* head = prefix.text();
  if (head[0] == '/')
    return path[0] == '/' ? 1 : 0;
  if (path[0] == '/')
    return -1;
  int n = 0;
  while (head[n] != '\0' && path[n] == head[n])
    ++n;
  if (head[n] != '\0')
    return -1;
  if (path[n] == '\0')
    return n;
  return path[n] == '/' ? n + 1 : -1;
}

bool Gk_ROString::matchPathPattern(const Gk_ROString& pattern) const {
  return PathMatcher(bytesOf(text())).matches(bytesOf(pattern.text()));
}

int Gk_ROString::intValue() const {
  const long value = std::strtol(text(), nullptr, 10);
  if (value > INT_MAX)
    return INT_MAX;
  if (value < INT_MIN)
    return INT_MIN;
  return static_cast<int>(value);
}

unsigned int Gk_ROString::uIntValue() const { return Gk_StringToUInt32(text(), nullptr, 10); }

double Gk_ROString::realValue() const { return VEXOFloatUtil::vexoatof(text()); }

namespace {
// The visible text as compared: a string without data reads as "".
inline const char* visibleText(const Gk_ROString& s) {
  const char* text = s;
  return text ? text : "";
}
} // namespace

bool operator==(const Gk_ROString& a, const Gk_ROString& b) {
  return std::strcmp(visibleText(a), visibleText(b)) == 0;
}

bool operator<(const Gk_ROString& a, const Gk_ROString& b) {
  return std::strcmp(visibleText(a), visibleText(b)) < 0;
}

bool operator==(const Gk_ROString& a, const char* b) { return std::strcmp(visibleText(a), b ? b : "") == 0; }
bool operator==(const char* a, const Gk_ROString& b) { return b == a; }

// ---- Gk_RWString -------------------------------------------------------------

Gk_RWString::Gk_RWString() = default;
Gk_RWString::Gk_RWString(const Gk_RWString& other) = default;
Gk_RWString::Gk_RWString(const char* text) : Gk_ROString(text) {}
Gk_RWString::Gk_RWString(char* text) : Gk_ROString(static_cast<const char*>(text)) {}
Gk_RWString::Gk_RWString(char* bytes, int size) : Gk_ROString(bytes, size) {}

Gk_RWString& Gk_RWString::operator=(const Gk_RWString& other) {
  Gk_ROString::operator=(other);
  return *this;
}

char& Gk_RWString::operator[](int i) { return data_[offset_ + i]; }

char Gk_RWString::operator[](int i) const { return data_[offset_ + i]; }

Gk_RWString::operator char*() { return data_ ? const_cast<char*>(text()) : nullptr; }

Gk_RWString::operator const char*() const { return Gk_ROString::operator const char*(); }

void Gk_RWString::toLower() {
  if (!data_)
    return;
  for (char* p = const_cast<char*>(text()); *p != '\0'; ++p)
    *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
}
