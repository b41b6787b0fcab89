/*
 * Keeps text and raw bytes in one growable buffer, where a final zero byte alone tells the two
 * apart. Appending takes one of two paths: text is written over the old terminator and gets a new
 * one behind it, while raw bytes go after the last byte, whatever that is. Both paths ask reserve
 * for room and release the buffer it hands back only after copying, because the source may lie
 * inside that buffer. The length never exceeds the capacity, and a borrowed buffer is never freed.
 */
#include <vexobase/text/Gk_String.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include <vexobase/core/VEXOException.h>

namespace {

// Keeps the first small appends from allocating one by one: adding single bytes takes the capacity
// through 8, 16, 32.
constexpr std::int64_t kMinimumCapacity = 8;

// memmove that accepts an empty range with null pointers.
inline void moveBytes(char* to, const char* from, int n) {
  if (n > 0)
    std::memmove(to, from, static_cast<std::size_t>(n));
}

} // namespace

Gk_String::Gk_String() : buffer_(nullptr), capacity_(0), length_(0), borrowed_(false) {}

Gk_String::Gk_String(const char* s) : Gk_String() {
  if (!s)
    s = "";
  appendText(s, static_cast<int>(std::strlen(s)));
}

Gk_String::Gk_String(const char* s, int n) : Gk_String() {
  if (n <= 0)
    return;
  reserve(n); // a new string: no old buffer comes back
  if (s)
    std::memcpy(buffer_, s, static_cast<std::size_t>(n));
  else
    std::memset(buffer_, 0, static_cast<std::size_t>(n));
  length_ = n;
}

Gk_String::Gk_String(bool borrow, char* s) : Gk_String() {
  if (borrow && s) {
    buffer_ = s;
    // For "abc" both values are 4, so appending even one character to it moves the string to its
    // own buffer. Text that still fits, after a chop for instance, is written into the caller's
    // buffer.
    length_ = capacity_ = static_cast<std::int32_t>(std::strlen(s) + 1);
    borrowed_ = true;
    return;
  }
  if (!s)
    s = const_cast<char*>("");
  appendText(s, static_cast<int>(std::strlen(s)));
}

// The bytes are taken exactly, with or without a terminator, and the copy never borrows, even when
// other does.
Gk_String::Gk_String(const Gk_String& other) : Gk_String() { appendBytes(other.buffer_, other.length_); }

Gk_String::Gk_String(const Gk_ROString& other) : Gk_String() { append(other); }

Gk_String::~Gk_String() {
  if (!borrowed_)
    VEXOMemoryManager::Deallocate(buffer_);
}

Gk_String& Gk_String::operator=(const Gk_String& other) {
  if (this != &other) {
    // The copy is made before anything here changes, so a failed allocation leaves this string as
    // it was. After the swaps the copy's destructor disposes of the old buffer.
    Gk_String copy(other);
    std::swap(buffer_, copy.buffer_);
    std::swap(capacity_, copy.capacity_);
    std::swap(length_, copy.length_);
    std::swap(borrowed_, copy.borrowed_);
  }
  return *this;
}

char* Gk_String::reallocate(std::int64_t capacity) {
  // Callers compute sizes in 64 bits, so doubling 1.5 billion arrives here as 3 billion and throws
  // instead of wrapping.
  if (capacity > INT32_MAX)
    throw VEXOAllocException();
  char* buffer = static_cast<char*>(VEXOMemoryManager::Allocate(static_cast<std::size_t>(capacity)));
  if (!buffer)
    throw VEXOAllocException();
  moveBytes(buffer, buffer_, length_);
  // A borrowed buffer is not handed back, since callers deallocate what they receive.
  char* old = borrowed_ ? nullptr : buffer_;
  buffer_ = buffer;
  capacity_ = static_cast<std::int32_t>(capacity);
  borrowed_ = false;
  return old;
}

char* Gk_String::reserve(std::int64_t n) {
  if (n <= capacity_)
    return nullptr;
  // A capacity of 8 asked for 9 bytes becomes 16; asked for 40 it becomes 40.
  return reallocate(std::max({2 * static_cast<std::int64_t>(capacity_), n, kMinimumCapacity}));
}

void Gk_String::grow(int n) {
  // Unlike in reserve, an n equal to the capacity still reallocates: grow(8) at capacity 8 gives
  // 16.
  if (0 < n && n < capacity_)
    return;
  VEXOMemoryManager::Deallocate(reallocate(
      std::max({2 * static_cast<std::int64_t>(capacity_), static_cast<std::int64_t>(n), kMinimumCapacity})));
}

void Gk_String::appendBytes(const char* bytes, int n) {
  if (n <= 0 || !bytes)
    return;
  char* old = reserve(static_cast<std::int64_t>(length_) + n);
  moveBytes(buffer_ + length_, bytes, n);
  length_ += n;
  VEXOMemoryManager::Deallocate(old);
}

void Gk_String::appendText(const char* text, int n) {
  if (length_ > 0 && !terminated()) {
    appendBytes(text, n);
    return;
  }
  // The text goes where the terminator is (at 0 in an empty string), and a
  // terminator follows it.
  const int at = length_ > 0 ? length_ - 1 : 0;
  // Appending "cd" to "ab" (length 3) starts at 2, puts the terminator at 4 and ends with length
  // 5.
  char* old = reserve(static_cast<std::int64_t>(at) + n + 1);
  moveBytes(buffer_ + at, text, n);
  buffer_[at + n] = '\0';
  length_ = at + n + 1;
  VEXOMemoryManager::Deallocate(old);
}

int Gk_String::len() const { return length_; }

int Gk_String::dataLen() const { return terminated() ? length_ - 1 : length_; }

char Gk_String::operator[](int i) const { return buffer_[i]; }

char& Gk_String::operator[](int i) { return buffer_[i]; }

Gk_String::operator char*() const { return length_ > 0 ? buffer_ : nullptr; }

void Gk_String::append(const char* s) {
  if (s)
    appendText(s, static_cast<int>(std::strlen(s)));
}

void Gk_String::append(const Gk_String& s) {
  // An empty string becomes a copy, raw bytes staying raw.
  if (length_ == 0)
    appendBytes(s.buffer_, s.length_);
  else
    appendText(s.buffer_, s.dataLen());
}

void Gk_String::append(const Gk_ROString& s) {
  const char* text = s.text();
  appendText(text, static_cast<int>(std::strlen(text)));
}

// A zero byte added to a raw or empty string makes it count as terminated; a 'c' added to a
// terminated "ab" leaves the zero in the middle and the string unterminated.
void Gk_String::append(char c) { appendBytes(&c, 1); }

void Gk_String::append(int n, char* bytes) { appendBytes(bytes, n); }

void Gk_String::ensure(int n) {
  if (n < 0)
    n = 0;
  const int text = dataLen();
  if (text >= n) {
    chop(n);
    return;
  }
  // This is read before the padding overwrites the old terminator. As 0 or 1 it also enters the
  // sizes: ensure(5) on "ab" writes three blanks from index 2, a terminator at 5, and sets length
  // 6.
  const bool terminator = length_ == 0 || terminated();
  char* old = reserve(static_cast<std::int64_t>(n) + terminator);
  std::memset(buffer_ + text, ' ', static_cast<std::size_t>(n - text));
  if (terminator)
    buffer_[n] = '\0';
  length_ = n + terminator;
  VEXOMemoryManager::Deallocate(old);
}

void Gk_String::chop(int n) {
  if (n < 0)
    n = 0;
  if (n >= dataLen())
    return;
  if (terminated()) {
    buffer_[n] = '\0';
    length_ = n + 1;
  } else {
    length_ = n;
  }
}

void Gk_String::clear() { length_ = 0; }

void Gk_String::shrinkFront(int n) {
  n = std::clamp(n, 0, dataLen());
  // The count includes the terminator, so it moves along with the text: dropping 2 from "abcd"
  // moves 3 bytes and leaves length 3.
  moveBytes(buffer_, buffer_ + n, length_ - n);
  length_ -= n;
}

void Gk_String::shrinkEnd(int n) { chop(dataLen() - std::clamp(n, 0, dataLen())); }

void Gk_String::shrinkCharsAtEnd(int n) { shrinkEnd(n); }

Gk_String Gk_String::subset(int pos, int n) const {
  const int text = dataLen();
  if (pos < 0)
    pos = 0;
  // From "abcdef", position 4 and n 10 give 2 bytes. With a count of 0 no address is formed from
  // buffer_, which may be null, and the result is a lone terminator.
  const int count = pos < text && n > 0 ? std::min(n, text - pos) : 0;
  Gk_String result;
  result.appendText(count > 0 ? buffer_ + pos : "", count);
  return result;
}

Gk_RWString Gk_String::dataStr() const {
  Gk_RWString result;
  result.assignText(buffer_, dataLen());
  return result;
}

Gk_RWString Gk_String::rwString() const { return dataStr(); }

bool operator==(const Gk_String& a, const Gk_String& b) {
  const int n = a.dataLen();
  // The conversion to char* gives null for an empty string, so n == 0 is settled before memcmp. An
  // empty string thus equals one that holds only a terminator.
  return n == b.dataLen() &&
         (n == 0 || std::memcmp(static_cast<char*>(a), static_cast<char*>(b), static_cast<std::size_t>(n)) == 0);
}

bool operator<(const Gk_String& a, const Gk_String& b) {
  const int na = a.dataLen();
  const int nb = b.dataLen();
  const int common = std::min(na, nb);
  const int order =
      common == 0 ? 0
                  : std::memcmp(static_cast<char*>(a), static_cast<char*>(b), static_cast<std::size_t>(common));
  // When the common part is equal the shorter text comes first, "ab" before "abc". memcmp compares
  // unsigned bytes, so those above 127 sort after ASCII.
  return order < 0 || (order == 0 && na < nb);
}

bool operator==(const Gk_String& a, const char* b) {
  if (!b)
    b = "";
  const std::size_t n = std::strlen(b);
  return static_cast<std::size_t>(a.dataLen()) == n && (n == 0 || std::memcmp(static_cast<char*>(a), b, n) == 0);
}

bool operator==(const char* a, const Gk_String& b) { return b == a; }
