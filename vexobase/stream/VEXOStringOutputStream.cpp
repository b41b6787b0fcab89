#include <vexobase/stream/VEXOStringOutputStream.h>

VEXOStringOutputStream::VEXOStringOutputStream() = default;

VEXOStringOutputStream::VEXOStringOutputStream(const VEXOStringOutputStream& other) : VEXOOutputStream(other) {
  // Through write, so that the copy carries its own terminator.
  write(other.text, other.text.len());
}

VEXOStringOutputStream& VEXOStringOutputStream::operator=(const VEXOStringOutputStream& other) {
  if (this != &other) {
    VEXOOutputStream::operator=(other);
    text.clear();
    write(other.text, other.text.len());
  }
  return *this;
}

VEXOStringOutputStream::~VEXOStringOutputStream() = default;

void VEXOStringOutputStream::write(const char* const data, int len) {
  if (data == nullptr || len <= 0)
    return;
  // The bytes stay raw in `text` (a written zero byte is data, not an end),
  // and one zero byte is kept in the capacity right after them, so that
  // contents() hands out the buffer itself.
  text.append(len, const_cast<char*>(data));
  const int used = text.len();
  text.grow(used + 1);
  static_cast<char*>(text)[used] = '\0';
}

void VEXOStringOutputStream::flush() {}

void VEXOStringOutputStream::close() {}

const char* VEXOStringOutputStream::contents() const {
  const char* bytes = text;
  return bytes != nullptr ? bytes : "";
}
