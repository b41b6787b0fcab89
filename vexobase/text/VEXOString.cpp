#include <vexobase/text/VEXOString.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <emmintrin.h>

#include <vexobase/text/VEXOStringCodepageConverter.h>

const std::uint32_t VEXOString::_invariantCharacters[4] = {0xFFFFFBFFu, 0xFFFFFFE5u, 0x87FFFFFEu, 0x87FFFFFEu};

namespace {

// The ICU string object itself comes from the library allocator; ICU keeps
// its character storage (inline for short texts) in its own heap.
icu::UnicodeString* newText() {
  void* block = VEXOMemoryManager::Allocate(sizeof(icu::UnicodeString));
  return block != nullptr ? new (block) icu::UnicodeString() : nullptr;
}

void deleteText(icu::UnicodeString* text) {
  if (text == nullptr)
    return;
  text->~UnicodeString();
  VEXOMemoryManager::Deallocate(text);
}

// Buffer lengths are int32_t in ICU; a longer source cannot be held.
bool fitsLength(std::size_t units, std::size_t factor) {
  return units <= (static_cast<std::size_t>(INT32_MAX) - 2) / factor;
}

// A text whose content is the first n units of `units`, which hold no
// U+0000, followed by the terminator. Null when memory runs out.
// A new text with its buffer opened for capacity units; null (and no text)
// when memory runs out. The caller releases the buffer.
icu::UnicodeString* openText(std::int32_t capacity, char16_t*& buffer) {
  icu::UnicodeString* text = newText();
  if (text == nullptr)
    return nullptr;
  buffer = text->getBuffer(capacity);
  if (buffer == nullptr) {
    deleteText(text);
    return nullptr;
  }
  return text;
}

icu::UnicodeString* makeText(const char16_t* units, std::int32_t n) {
  char16_t* buffer = nullptr;
  icu::UnicodeString* text = openText(n + 1, buffer);
  if (text == nullptr)
    return nullptr;
  if (n > 0)
    std::memcpy(buffer, units, sizeof(char16_t) * static_cast<std::size_t>(n));
  buffer[n] = 0;
  text->releaseBuffer(n + 1);
  return text;
}

icu::UnicodeString* makeEmpty() { return makeText(nullptr, 0); }

// Ends an opened buffer at its first U+0000 (inclusive) within `length`
// units, which hold at least one.
void releaseAtFirstZero(icu::UnicodeString& text, const char16_t* buffer, std::int32_t length) {
  const char16_t* zero = u_memchr(buffer, 0, length);
  text.releaseBuffer(static_cast<std::int32_t>(zero - buffer) + 1);
}

// UTF-8 through ICU's direct decoder, ill-formed sequences as U+FFFD; n
// bytes without a zero among them.
icu::UnicodeString* decodeUtf8(const char* s, std::int32_t n) {
  if (n == 0)
    return makeEmpty();
  // One byte never yields more than one UTF-16 unit.
  char16_t* buffer = nullptr;
  icu::UnicodeString* text = openText(n + 1, buffer);
  if (text == nullptr)
    return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t length = 0;
  u_strFromUTF8WithSub(buffer, n + 1, &length, s, n, 0xFFFD, nullptr, &status);
  if (U_FAILURE(status))
    length = 0;
  buffer[length] = 0;
  text->releaseBuffer(length + 1);
  return text;
}

// Decodes n bytes with an open converter into a new text. UTF-8 takes ICU's
// direct decoder, which substitutes ill-formed sequences exactly as the
// converter does; other code pages go through the converter, and since
// some (UTF-7, SCSU, the ISO-2022 family) can yield U+0000 from non-zero
// bytes, their output is ended at its first U+0000.
icu::UnicodeString* decodeBytes(const char* s, std::int32_t n, UConverter* converter) {
  if (ucnv_getType(converter) == UCNV_UTF8)
    return decodeUtf8(s, n);
  // One byte rarely yields more than one UTF-16 unit in other code pages;
  // those get a second pass with the reported size.
  std::int32_t capacity = n + 1;
  char16_t* buffer = nullptr;
  icu::UnicodeString* text = openText(capacity, buffer);
  if (text == nullptr)
    return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t length = ucnv_toUChars(converter, buffer, capacity, s, n, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING) {
    text->releaseBuffer(0);
    capacity = length + 1;
    buffer = text->getBuffer(capacity);
    if (buffer == nullptr) {
      deleteText(text);
      return nullptr;
    }
    status = U_ZERO_ERROR;
    length = ucnv_toUChars(converter, buffer, capacity, s, n, &status);
  }
  if (U_FAILURE(status))
    length = 0;
  buffer[length] = 0;
  releaseAtFirstZero(*text, buffer, length + 1);
  return text;
}

// Whether a code page name is UTF-8's as callers write it, "UTF-8" or
// "UTF8" in any case: that decoding needs no converter.
bool namesUtf8(const char* codepage) {
  const char* p = codepage;
  if ((p[0] | 0x20) != 'u' || (p[1] | 0x20) != 't' || (p[2] | 0x20) != 'f')
    return false;
  p += p[3] == '-' ? 4 : 3;
  return p[0] == '8' && p[1] == 0;
}

// Used only when no converter can be had at all (out of memory, or a
// conversion run after the cache was destroyed): ICU's own default decoding.
icu::UnicodeString* decodeWithIcuDefault(const char* s, std::int32_t n) {
  icu::UnicodeString decoded(s, n, static_cast<const char*>(nullptr));
  if (decoded.isBogus())
    return nullptr;
  std::int32_t zero = decoded.indexOf(static_cast<char16_t>(0));
  return makeText(decoded.getBuffer(), zero >= 0 ? zero : decoded.length());
}

int sign(int value) { return (value > 0) - (value < 0); }

// The UTF conversions share one rule: any non-zero ICU status, warnings
// included (output that fills the buffer with no room for the terminator),
// leaves the buffer holding the empty string.
template <class Unit, class Convert>
VEXOResult convertUtf(const icu::UnicodeString* text, Unit* buffer, int capacity, Convert convert) {
  if (buffer == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  if (capacity <= 0)
    return VEXO_RESULT_FAILURE;
  buffer[0] = 0;
  if (text == nullptr)
    return VEXO_RESULT_FAILURE;
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t length = 0;
  convert(buffer, capacity, &length, text->getBuffer(), text->length() - 1, &status);
  if (status != U_ZERO_ERROR) {
    buffer[0] = 0;
    return VEXO_RESULT_FAILURE;
  }
  return VEXO_RESULT_SUCCESS;
}

// ICU's pre-flight length plus the terminator.
template <class Unit, class Convert>
int preflightUtf(const icu::UnicodeString* text, Convert convert) {
  if (text == nullptr)
    return 0;
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t length = 0;
  convert(static_cast<Unit*>(nullptr), 0, &length, text->getBuffer(), text->length() - 1, &status);
  return length + 1;
}

// Lane k of kLastLanes + r is set for the last r lanes of eight.
constexpr std::int16_t kLastLanes[16] = {0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1};

// The UTF-8 length of n units (at most (INT32_MAX - 1) / 3), -1 when a
// surrogate, paired or not, is among them: every unit takes one byte, one
// more from 0x80 and one more from 0x800. Eight units at a time; the last
// units of a text of eight or more are the last eight with the lanes
// already counted masked off, shorter texts are counted unit by unit.
std::int32_t utf8LengthWithoutSurrogates(const char16_t* units, std::int32_t n) {
  if (n < 8) {
    std::int32_t bytes = 0;
    bool surrogate = false;
    for (std::int32_t i = 0; i < n; ++i) {
      const char16_t unit = units[i];
      bytes += 1 + (unit >= 0x80) + (unit >= 0x800);
      surrogate |= (unit & 0xF800) == 0xD800;
    }
    return surrogate ? -1 : bytes;
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i from80 = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i from800 = _mm_set1_epi16(static_cast<short>(0xF800));
  const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
  __m128i narrow = zero;
  __m128i surrogates = zero;
  // -1 per lane below 0x80 and again below 0x800, summed in 32-bit lanes.
  const auto count = [&](const char16_t* at, __m128i lanes) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i high = _mm_and_si128(block, from800);
    const __m128i below =
        _mm_add_epi16(_mm_cmpeq_epi16(_mm_and_si128(block, from80), zero), _mm_cmpeq_epi16(high, zero));
    narrow = _mm_add_epi32(narrow, _mm_madd_epi16(_mm_and_si128(below, lanes), _mm_set1_epi16(1)));
    surrogates = _mm_or_si128(surrogates, _mm_and_si128(_mm_cmpeq_epi16(high, surrogate), lanes));
  };
  const __m128i all = _mm_set1_epi16(-1);
  std::int32_t i = 0;
  for (; i + 8 <= n; i += 8)
    count(units + i, all);
  if (i < n)
    count(units + (n - 8), _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLastLanes + (n - i))));
  const __m128i pairs = _mm_add_epi32(narrow, _mm_shuffle_epi32(narrow, _MM_SHUFFLE(1, 0, 3, 2)));
  const std::int32_t bytes = 3 * n + _mm_cvtsi128_si32(_mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, 1)));
  return _mm_movemask_epi8(surrogates) != 0 ? -1 : bytes;
}

// The UTF-8 length of a text's content (terminator excluded) when it holds
// no surrogate and is short enough for the count, else -1.
std::int32_t plainUtf8Length(const icu::UnicodeString& text) {
  const std::int32_t n = text.length() - 1;
  return n <= (INT32_MAX - 1) / 3 ? utf8LengthWithoutSurrogates(text.getBuffer(), n) : -1;
}

// The UTF-8 sequence of a unit that is no surrogate, its first byte lowest,
// and its length. The forms are chosen by masks, not branches: scripts
// change from word to word, which a branch predictor cannot follow.
inline std::uint32_t utf8Sequence(std::uint32_t unit, int& length) {
  const std::uint32_t two = unit >= 0x80;
  const std::uint32_t three = unit >= 0x800;
  length = static_cast<int>(1 + two + three);
  const std::uint32_t last = 0x80 | (unit & 0x3F);
  const std::uint32_t pair = (0xC0 | unit >> 6) | last << 8;
  const std::uint32_t triple = (0xE0 | unit >> 12) | (0x80 | (unit >> 6 & 0x3F)) << 8 | last << 16;
  std::uint32_t sequence = unit ^ ((unit ^ pair) & (0 - two));
  return sequence ^ ((sequence ^ triple) & (0 - three));
}

// Stores a sequence as a four-byte word (the sequence and zeros, in memory
// order on this little-endian platform) and steps past it.
inline void storeUtf8Sequence(std::uint32_t sequence, int length, char*& out) {
  std::memcpy(out, &sequence, sizeof sequence);
  out += length;
}

// The sequences of eight units without surrogates as utf8Sequence forms
// them, with their lengths; vector selects instead of the masks.
inline void utf8Sequences8(__m128i units, std::uint32_t (&sequences)[8], std::int16_t (&lengths)[8]) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80))), zero);
  const __m128i upTo2 = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xF800))), zero);
  const __m128i low6 = _mm_set1_epi16(0x3F);
  const __m128i continuation = _mm_set1_epi16(0x80);
  const __m128i last = _mm_or_si128(_mm_and_si128(units, low6), continuation);
  const __m128i middle = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(units, 6), low6), continuation);
  const __m128i pair =
      _mm_or_si128(_mm_or_si128(_mm_srli_epi16(units, 6), _mm_set1_epi16(0xC0)), _mm_slli_epi16(last, 8));
  const __m128i triple =
      _mm_or_si128(_mm_or_si128(_mm_srli_epi16(units, 12), _mm_set1_epi16(0xE0)), _mm_slli_epi16(middle, 8));
  // First two bytes: the unit, the pair or the triple's; third byte: the
  // triple's last.
  __m128i firstTwo = _mm_or_si128(_mm_and_si128(one, units), _mm_andnot_si128(one, pair));
  firstTwo = _mm_or_si128(_mm_and_si128(upTo2, firstTwo), _mm_andnot_si128(upTo2, triple));
  const __m128i third = _mm_andnot_si128(upTo2, last);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(sequences), _mm_unpacklo_epi16(firstTwo, third));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(sequences + 4), _mm_unpackhi_epi16(firstTwo, third));
  // 3, less one from 0x800 down and one more below 0x80.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(lengths),
                   _mm_add_epi16(_mm_set1_epi16(3), _mm_add_epi16(one, upTo2)));
}

// Writes the UTF-8 of n units without surrogates into a buffer that holds
// it. Eight ASCII units are packed to eight bytes at once, other blocks of
// eight formed at once; every unit but the last three is stored as a
// four-byte word, whose bytes past its sequence those of the units after it
// always overwrite; the last three are written byte by byte, so nothing
// past the text is touched.
void encodeUtf8(const char16_t* units, std::int32_t n, char* out) {
  const __m128i from80 = _mm_set1_epi16(static_cast<short>(0xFF80));
  std::int32_t i = 0;
  for (; i + 11 <= n; i += 8) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(block, from80), _mm_setzero_si128())) == 0xFFFF) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(block, block));
      out += 8;
      continue;
    }
    std::uint32_t sequences[8];
    std::int16_t lengths[8];
    utf8Sequences8(block, sequences, lengths);
    for (int k = 0; k < 8; ++k)
      storeUtf8Sequence(sequences[k], lengths[k], out);
  }
  for (; i < n; ++i) {
    int length = 0;
    const std::uint32_t sequence = utf8Sequence(units[i], length);
    if (i + 3 < n) {
      storeUtf8Sequence(sequence, length, out);
      continue;
    }
    for (int k = 0; k < length; ++k)
      out[k] = static_cast<char>(sequence >> (8 * k));
    out += length;
  }
}

bool isRestrictedAsciiByte(char c) {
  unsigned char byte = static_cast<unsigned char>(c);
  // 0x1A is the ASCII converter's substitution byte.
  return byte < 128 && byte != 0x1A && (VEXOString::_invariantCharacters[byte / 32] >> (byte % 32) & 1u) != 0;
}

} // namespace

VEXOString::VEXOString(icu::UnicodeString* text) : badConversion_(false), text_(text) {}

VEXOString::VEXOString() : VEXOString(makeEmpty()) {}

VEXOString::VEXOString(const VEXOString& other) : badConversion_(other.badConversion_), text_(nullptr) {
  if (other.text_ == nullptr) {
    text_ = makeEmpty();
    return;
  }
  // ICU shares the character storage of copies until one of them changes.
  text_ = newText();
  if (text_ != nullptr)
    *text_ = *other.text_;
}

VEXOString::VEXOString(unsigned short c) : badConversion_(false), text_(nullptr) {
  char16_t unit = static_cast<char16_t>(c);
  text_ = makeText(&unit, c == 0 ? 0 : 1);
}

VEXOString::VEXOString(int c) : badConversion_(false), text_(nullptr) {
  char16_t units[2];
  std::int32_t n = 0;
  if (c > 0 && c <= 0x10FFFF) {
    UBool error = false;
    U16_APPEND(units, n, 2, c, error);
    (void)error;
  }
  text_ = makeText(units, n);
}

VEXOString::VEXOString(const unsigned short* s) : badConversion_(false), text_(nullptr) {
  if (s == nullptr) {
    text_ = makeEmpty();
    return;
  }
  std::size_t n = 0;
  while (s[n] != 0)
    ++n;
  if (!fitsLength(n, 1))
    return;
  // unsigned short and char16_t are both the UTF-16 unit.
  text_ = makeText(reinterpret_cast<const char16_t*>(s), static_cast<std::int32_t>(n));
}

VEXOString::VEXOString(const int* s) : badConversion_(false), text_(nullptr) {
  if (s == nullptr) {
    text_ = makeEmpty();
    return;
  }
  std::size_t n = 0;
  while (s[n] != 0)
    ++n;
  if (!fitsLength(n, 2))
    return;
  // Every code point takes at most two UTF-16 units.
  std::int32_t capacity = static_cast<std::int32_t>(2 * n + 1);
  char16_t* buffer = nullptr;
  text_ = openText(capacity, buffer);
  if (text_ == nullptr)
    return;
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t length = 0;
  u_strFromUTF32(buffer, capacity, &length, reinterpret_cast<const UChar32*>(s), static_cast<std::int32_t>(n),
                 &status);
  if (U_FAILURE(status)) {
    length = 0;
    badConversion_ = true;
  }
  buffer[length] = 0;
  text_->releaseBuffer(length + 1);
}

VEXOString::VEXOString(const char* s, const char* codepage) : badConversion_(false), text_(nullptr) {
  std::size_t n = s != nullptr ? std::strlen(s) : 0;
  if (!fitsLength(n, 1))
    return;
  std::int32_t length = static_cast<std::int32_t>(n);
  if (codepage != nullptr && namesUtf8(codepage)) {
    text_ = decodeUtf8(s, length);
    return;
  }
  VEXOStringCodepageConverter* cache = VEXOStringCodepageConverter::Instance();
  UConverter* converter = nullptr;
  if (codepage != nullptr && *codepage != 0) {
    converter = cache->Open(codepage);
    badConversion_ = converter == nullptr;
  }
  if (converter == nullptr)
    converter = cache->Open(nullptr);
  text_ = converter != nullptr ? decodeBytes(s, length, converter) : decodeWithIcuDefault(s, length);
}

VEXOString::~VEXOString() { deleteText(text_); }

VEXOString& VEXOString::operator=(const VEXOString& other) {
  if (this == &other)
    return *this;
  badConversion_ = other.badConversion_;
  if (text_ != nullptr && other.text_ != nullptr) {
    *text_ = *other.text_;
    return *this;
  }
  icu::UnicodeString* copy = nullptr;
  if (other.text_ == nullptr) {
    copy = makeEmpty();
  } else if ((copy = newText()) != nullptr) {
    *copy = *other.text_;
  }
  deleteText(text_);
  text_ = copy;
  return *this;
}

VEXOString& VEXOString::operator=(VEXOString&& other) noexcept {
  badConversion_ = other.badConversion_;
  icu::UnicodeString* mine = text_;
  text_ = other.text_;
  other.text_ = mine;
  return *this;
}

VEXOString VEXOString::operator+(const VEXOString& other) const {
  std::int32_t n = text_ != nullptr ? length() : 0;
  std::int32_t m = other.text_ != nullptr ? other.length() : 0;
  if (static_cast<std::int64_t>(n) + m > INT32_MAX - 2)
    return VEXOString(static_cast<icu::UnicodeString*>(nullptr));
  char16_t* buffer = nullptr;
  icu::UnicodeString* text = openText(n + m + 1, buffer);
  if (text == nullptr)
    return VEXOString(text);
  if (n > 0)
    std::memcpy(buffer, text_->getBuffer(), sizeof(char16_t) * static_cast<std::size_t>(n));
  if (m > 0)
    std::memcpy(buffer + n, other.text_->getBuffer(), sizeof(char16_t) * static_cast<std::size_t>(m));
  buffer[n + m] = 0;
  text->releaseBuffer(n + m + 1);
  return VEXOString(text);
}

int VEXOString::length() const { return text_ != nullptr ? text_->length() - 1 : -1; }

unsigned short VEXOString::charAt(int i) const {
  if (i < 0 || i > length())
    return 0xFFFF;
  return text_->charAt(i);
}

bool VEXOString::equals(const VEXOString& other) const { return text_ != nullptr && compareTo(other) == 0; }

bool VEXOString::equalsIgnoreCase(const VEXOString& other) const {
  return text_ != nullptr && compareToIgnoreCase(other) == 0;
}

// Both operands keep their terminators: a shorter text meets U+0000 where
// the longer one goes on, which orders them as without terminators.
int VEXOString::compareTo(const VEXOString& other) const {
  if (text_ == nullptr)
    return -1;
  if (other.text_ == nullptr)
    return 1;
  return sign(text_->compareCodePointOrder(*other.text_));
}

namespace {

// Default case folding of an ASCII unit: only A-Z change.
inline char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// The lanes of eight units of a and b that differ once A-Z are folded:
// the difference is nothing, or only the case bit 0x20 where a's unit is a
// letter. A unit with the case bit set and moved by 0x8000 - 'a' is below
// 0x8000 + 26, as a signed lane, only when it is a letter.
inline __m128i foldedDifference8(const char16_t* a, const char16_t* b) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
  const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
  const __m128i caseBit = _mm_set1_epi16(0x20);
  const __m128i moved = _mm_add_epi16(_mm_or_si128(x, caseBit), _mm_set1_epi16(static_cast<short>(0x8000 - 'a')));
  const __m128i letter = _mm_cmplt_epi16(moved, _mm_set1_epi16(static_cast<short>(-0x8000 + 26)));
  return _mm_andnot_si128(_mm_and_si128(letter, caseBit), _mm_xor_si128(x, y));
}

inline bool isZero(__m128i lanes) {
  return _mm_movemask_epi8(_mm_cmpeq_epi16(lanes, _mm_setzero_si128())) == 0xFFFF;
}

// The comparison of two texts unit by unit after the blocks of eight that
// match; n is the shorter length with terminator. Kept out of line, so that
// the comparison of equal ASCII names, nearly every call, saves no
// registers.
__attribute__((noinline)) int compareFolded(const icu::UnicodeString& x, const icu::UnicodeString& y, int n) {
  const char16_t* a = x.getBuffer();
  const char16_t* b = y.getBuffer();
  int i = 0;
  while (i + 8 <= n && isZero(foldedDifference8(a + i, b + i)))
    i += 8;
  for (; i < n; ++i) {
    if (a[i] >= 0x80 || b[i] >= 0x80)
      return sign(x.caseCompare(y, U_FOLD_CASE_DEFAULT));
    const char16_t fa = foldAscii(a[i]);
    const char16_t fb = foldAscii(b[i]);
    if (fa != fb)
      return fa < fb ? -1 : 1;
  }
  return 0;
}

} // namespace

// Names and keys are nearly always ASCII, and ICU's full folding costs far
// more than the comparison itself: the units are compared here with A-Z
// folded, and ICU takes over at the first difference in a unit outside
// ASCII. Texts whose units all match that way fold alike (the default
// folding maps each character alone, and the units outside ASCII are the
// same), so they are equal for ICU too. Both buffers end with their
// terminator and hold no other U+0000, so the walk stops at the shorter one.
int VEXOString::compareToIgnoreCase(const VEXOString& other) const {
  if (text_ == nullptr)
    return -1;
  if (other.text_ == nullptr)
    return 1;
  const char16_t* a = text_->getBuffer();
  const char16_t* b = other.text_->getBuffer();
  const int n = std::min(text_->length(), other.text_->length());
  // Texts of eight units or more: the blocks of eight, the last eight
  // (which may overlap the ones before) included, are all compared before
  // one test. Where they do not all match, or the texts are shorter, the
  // comparison is decided from the start.
  if (n >= 8) {
    __m128i difference = foldedDifference8(a + (n - 8), b + (n - 8));
    for (int i = 0; i + 8 < n; i += 8)
      difference = _mm_or_si128(difference, foldedDifference8(a + i, b + i));
    if (isZero(difference))
      return 0;
  }
  return compareFolded(*text_, *other.text_, n);
}

bool VEXOString::operator<(const VEXOString& other) const { return text_ == nullptr || compareTo(other) < 0; }

bool VEXOString::operator<=(const VEXOString& other) const { return text_ == nullptr || compareTo(other) <= 0; }

bool VEXOString::operator>(const VEXOString& other) const { return text_ != nullptr && compareTo(other) > 0; }

int VEXOString::hashCode() const {
  if (text_ == nullptr)
    return 0;
  std::int32_t h = text_->hashCode();
  // The absolute value of INT32_MIN is not representable.
  if (h == INT32_MIN)
    return INT32_MAX;
  return h < 0 ? -h : h;
}

int VEXOString::indexOf(unsigned short c) const {
  return text_ != nullptr ? text_->indexOf(static_cast<char16_t>(c)) : -1;
}

int VEXOString::lastIndexOf(unsigned short c) const {
  return text_ != nullptr ? text_->lastIndexOf(static_cast<char16_t>(c)) : -1;
}

int VEXOString::indexOf(unsigned short c, int from) const {
  return text_ != nullptr ? text_->indexOf(static_cast<char16_t>(c), from) : -1;
}

int VEXOString::lastIndexOf(unsigned short c, int from) const {
  return text_ != nullptr ? text_->lastIndexOf(static_cast<char16_t>(c), from) : -1;
}

// Substring searches run over the contents without their terminators; the
// search range is handed to ICU instead of editing either string, so that
// strings stay safe to read from several threads.
int VEXOString::indexOf(const VEXOString& s, int from) const {
  int n = length();
  int m = s.length();
  if (n < 0 || m < 0)
    return -1;
  if (m == 0)
    return from < n ? n : -1;
  int start = from < 0 ? 0 : from;
  if (start > n)
    return -1;
  return text_->indexOf(s.text_->getBuffer(), 0, m, start, n - start);
}

int VEXOString::lastIndexOf(const VEXOString& s, int from) const {
  int n = length();
  int m = s.length();
  if (n < 0 || m < 0)
    return -1;
  if (m == 0)
    return from <= n ? n : -1;
  int start = from < 0 ? 0 : from;
  if (start > n)
    return -1;
  return text_->lastIndexOf(s.text_->getBuffer(), 0, m, start, n - start);
}

bool VEXOString::startsWith(const VEXOString& s) const {
  int n = length();
  int m = s.length();
  return m > 0 && n >= m && text_->compare(0, m, s.text_->getBuffer(), 0, m) == 0;
}

bool VEXOString::endsWith(const VEXOString& s) const {
  int n = length();
  int m = s.length();
  return m > 0 && n >= m && text_->compare(n - m, m, s.text_->getBuffer(), 0, m) == 0;
}

VEXOString VEXOString::substring(int begin) const { return substring(begin, length()); }

VEXOString VEXOString::substring(int begin, int end) const {
  int n = length();
  if (begin < 0)
    begin = 0;
  if (end > n)
    end = n;
  if (end <= begin)
    return VEXOString();
  return VEXOString(makeText(text_->getBuffer() + begin, end - begin));
}

VEXOString VEXOString::replace(unsigned short from, unsigned short to) const {
  int n = length();
  if (n < 0)
    return VEXOString();
  icu::UnicodeString* text = newText();
  if (text == nullptr)
    return VEXOString(text);
  // Room for the content, its terminator and, when 0 is replaced, a new one.
  char16_t* buffer = text->getBuffer(n + 2);
  if (buffer == nullptr) {
    deleteText(text);
    return VEXOString(static_cast<icu::UnicodeString*>(nullptr));
  }
  const char16_t* source = text_->getBuffer();
  const char16_t f = static_cast<char16_t>(from);
  const char16_t t = static_cast<char16_t>(to);
  std::int32_t units = n + 1;
  for (std::int32_t i = 0; i < units; ++i)
    buffer[i] = source[i] == f ? t : source[i];
  if (from == 0)
    buffer[units++] = 0;
  releaseAtFirstZero(*text, buffer, units);
  return VEXOString(text);
}

bool VEXOString::getBadConversion() const { return badConversion_; }

// A text without surrogates whose UTF-8 fits is encoded here; every other
// case takes ICU's conversion, which writes the buffer as before.
VEXOResult VEXOString::convertToUTF8(char* buffer, int capacity) const {
  if (buffer != nullptr && text_ != nullptr) {
    const std::int32_t bytes = plainUtf8Length(*text_);
    if (bytes >= 0 && bytes < capacity) {
      encodeUtf8(text_->getBuffer(), text_->length() - 1, buffer);
      buffer[bytes] = 0;
      return VEXO_RESULT_SUCCESS;
    }
  }
  return convertUtf(text_, buffer, capacity, u_strToUTF8);
}

VEXOResult VEXOString::convertToUTF16(unsigned short* buffer, int capacity) const {
  if (buffer == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  if (capacity <= 0)
    return VEXO_RESULT_FAILURE;
  int units = getConvertToUTF16Size();
  if (text_ == nullptr || capacity < units) {
    buffer[0] = 0;
    return VEXO_RESULT_FAILURE;
  }
  const char16_t* source = text_->getBuffer();
  for (int i = 0; i < units; ++i)
    buffer[i] = source[i];
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOString::convertToUTF32(int* buffer, int capacity) const {
  return convertUtf(text_, reinterpret_cast<UChar32*>(buffer), capacity, u_strToUTF32);
}

VEXOResult VEXOString::convertToWideCharacter(wchar_t* buffer, int capacity) const {
  return convertUtf(text_, buffer, capacity, u_strToWCS);
}

VEXOResult VEXOString::fromUnicode(UConverter* converter, char* buffer, int capacity) const {
  if (converter == nullptr)
    return VEXO_RESULT_UNEXPECTED_ERROR;
  if (text_ == nullptr)
    return VEXO_RESULT_FAILURE;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_fromUChars(converter, buffer, capacity, text_->getBuffer(), length(), &status);
  if (status != U_ZERO_ERROR) {
    buffer[0] = 0;
    return VEXO_RESULT_FAILURE;
  }
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOString::convertToMBCS(char* buffer, int capacity, const char* codepage, bool substitute,
                                     char substituteChar) const {
  if (buffer == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  if (capacity <= 0)
    return VEXO_RESULT_FAILURE;
  buffer[0] = 0;
  UConverter* converter = VEXOStringCodepageConverter::Instance()->GetBestCodepageConverter(codepage);
  const VEXOResult converted = fromUnicode(converter, buffer, capacity);
  if (converted != VEXO_RESULT_SUCCESS)
    return converted;
  if (substitute) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU substitution sequences are at most four bytes long.
    char substitution[8];
    int8_t substitutionLength = static_cast<int8_t>(sizeof(substitution));
    ucnv_getSubstChars(converter, substitution, &substitutionLength, &status);
    if (U_SUCCESS(status)) {
      for (int i = 0; i < capacity && buffer[i] != 0; ++i) {
        if (std::memchr(substitution, buffer[i], static_cast<std::size_t>(substitutionLength)) != nullptr)
          buffer[i] = substituteChar;
      }
    }
  }
  return VEXO_RESULT_SUCCESS;
}

// Converted in place: the ASCII text is never longer than the buffer, and
// the filter only ever replaces a byte by one byte.
VEXOResult VEXOString::convertToRestrictedASCII(char* buffer, int capacity) const {
  if (buffer == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  if (capacity <= 0)
    return VEXO_RESULT_FAILURE;
  buffer[0] = 0;
  UConverter* converter = VEXOStringCodepageConverter::Instance()->Open(CODEPAGE_NAME_ASCII);
  const VEXOResult converted = fromUnicode(converter, buffer, capacity);
  if (converted != VEXO_RESULT_SUCCESS)
    return converted;
  for (char* p = buffer; *p != 0; ++p) {
    if (!isRestrictedAsciiByte(*p))
      *p = '_';
  }
  return VEXO_RESULT_SUCCESS;
}

// Counted here; a text with a surrogate, paired or not, or too long for
// the count goes to ICU's pre-flight.
int VEXOString::getConvertToUTF8Size() const {
  if (text_ == nullptr)
    return 0;
  const std::int32_t bytes = plainUtf8Length(*text_);
  return bytes >= 0 ? bytes + 1 : preflightUtf<char>(text_, u_strToUTF8);
}

int VEXOString::getConvertToUTF16Size() const { return length() + 1; }

int VEXOString::getConvertToUTF32Size() const { return preflightUtf<UChar32>(text_, u_strToUTF32); }

int VEXOString::getConvertToWideCharacterSize() const { return preflightUtf<wchar_t>(text_, u_strToWCS); }

int VEXOString::getConvertToMBCSSize(const char* codepage) const {
  if (text_ == nullptr)
    return 0;
  UConverter* converter = VEXOStringCodepageConverter::Instance()->GetBestCodepageConverter(codepage);
  if (converter == nullptr)
    return 0;
  UErrorCode status = U_ZERO_ERROR;
  return ucnv_fromUChars(converter, nullptr, 0, text_->getBuffer(), length(), &status) + 1;
}

int VEXOString::getConvertToRestrictedASCIISize() const { return getConvertToMBCSSize(CODEPAGE_NAME_ASCII); }

VEXOString::VEXOString(std::string_view utf8) : badConversion_(false), text_(nullptr) {
  const std::size_t n = std::min(utf8.find('\0'), utf8.size());
  if (!fitsLength(n, 1))
    return;
  text_ = decodeUtf8(utf8.data(), static_cast<std::int32_t>(n));
}

std::string VEXOString::toUTF8() const {
  std::string out;
  const std::int32_t n = length();
  if (n <= 0)
    return out;
  // A text without surrogates is encoded here, as convertToUTF8 does.
  const std::int32_t bytes = plainUtf8Length(*text_);
  if (bytes >= 0) {
    out.resize(static_cast<std::size_t>(bytes));
    encodeUtf8(text_->getBuffer(), n, out.data());
    return out;
  }
  // Three bytes per unit are always enough (a surrogate pair takes four);
  // only a text too long for that in one ICU buffer needs a second pass.
  std::int32_t capacity = static_cast<std::int32_t>(std::min<std::int64_t>(3 * std::int64_t{n}, INT32_MAX));
  for (int pass = 0; pass < 2; ++pass) {
    out.resize(static_cast<std::size_t>(capacity));
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t size = 0;
    u_strToUTF8WithSub(out.data(), capacity, &size, text_->getBuffer(), n, 0xFFFD, nullptr, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      capacity = size;
      continue;
    }
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(size) : 0);
    return out;
  }
  out.clear();
  return out;
}
