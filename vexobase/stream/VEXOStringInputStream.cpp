#include <vexobase/stream/VEXOStringInputStream.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <vexobase/core/Gk_ErrMgr.h>

VEXOStringInputStream::VEXOStringInputStream(const Gk_String& text) : text(text), position(0) {
  Gk_ErrMgr::checkAbort();
  const int length = this->text.len();
  if (length == 0 || this->text[length - 1] != '\0')
    Gk_ErrMgr::doAssert(__FILE__, __LINE__);
}

VEXOStringInputStream::VEXOStringInputStream(const VEXOStringInputStream& other)
    : VEXOInputStream(other), text(other.text), position(other.position) {}

VEXOStringInputStream& VEXOStringInputStream::operator=(const VEXOStringInputStream& other) {
  if (this != &other) {
    VEXOInputStream::operator=(other);
    text = other.text;
    position = other.position;
  }
  return *this;
}

VEXOStringInputStream::~VEXOStringInputStream() = default;

int VEXOStringInputStream::end() const { return text.dataLen(); }

VEXOInputStream* VEXOStringInputStream::duplicate() {
  Gk_ErrMgr::checkAbort();
  return nullptr;
}

int VEXOStringInputStream::readChar() {
  if (position < 0 || position >= end())
    return -1;
  // The cast keeps bytes of 0x80 and above in 128 to 255, so the byte 0xFF reads as 255 and not as
  // the end mark -1.
  return static_cast<unsigned char>(text[position++]);
}

int VEXOStringInputStream::read(char* const data, int len) {
  if (data == nullptr || len <= 0 || position < 0 || position >= end())
    return 0;
  // With 10 characters, position 7 and len 8, count is 3; the next call then returns 0.
  const int count = std::min(len, end() - position);
  std::memcpy(data, static_cast<const char*>(text) + position, static_cast<std::size_t>(count));
  position += count;
  return count;
}

int VEXOStringInputStream::available() const { return position >= 0 && position < end() ? 1 : 0; }

bool VEXOStringInputStream::add(char) {
  if (position > 0)
    --position;
  return true;
}

bool VEXOStringInputStream::add(const Gk_String& s) {
  // len() includes a terminator, so a string built from "ab" steps back 3, from 5 to 2.
  position = static_cast<int>(std::max<std::int64_t>(0, std::int64_t{position} - s.len()));
  return true;
}

long VEXOStringInputStream::getCurrentOffset() const { return position; }

// An offset beyond 32 bits saturates, so that it stays outside the text
// instead of being cut to its low bits.
void VEXOStringInputStream::setOffset(long offset) {
  position = static_cast<int>(std::clamp<long>(offset, INT32_MIN, INT32_MAX));
}

Gk_String VEXOStringInputStream::contents() const {
  if (position < 0 || position >= end())
    return Gk_String("");
  return text.subset(position, end() - position);
}
