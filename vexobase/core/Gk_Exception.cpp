/*
 * Compares failure tokens in place, byte by byte: exactly for equality and order, and ignoring
 * ASCII case with optional '#' tails in compare. Each comparison first turns a null token into the
 * empty text, so its loop can rely on a terminating zero.
 */
#include <vexobase/core/Gk_Exception.h>

namespace {

const char* textOf(const char* token) { return token ? token : ""; }

// Maps ASCII letters only, so the result does not depend on the locale; being unsigned, bytes from
// 0x80 up sort after ASCII.
unsigned char lowered(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

} // namespace

bool Gk_Marker::operator==(const Gk_Marker& other) const {
  const char* l = textOf(token_);
  const char* r = textOf(other.token_);
  while (*l != '\0' && *l == *r) {
    ++l;
    ++r;
  }
  return *l == *r;
}

bool Gk_Marker::operator<(const Gk_Marker& other) const {
  const char* l = textOf(token_);
  const char* r = textOf(other.token_);
  while (*l != '\0' && *l == *r) {
    ++l;
    ++r;
  }
  return static_cast<unsigned char>(*l) < static_cast<unsigned char>(*r);
}

int Gk_Marker::compare(const Gk_Marker& other) const {
  const char* l = textOf(token_);
  const char* r = textOf(other.token_);
  // A flag is set while its side has entered an optional tail that the other
  // side has not matched with a '#' of its own.
  bool leftOptional = false;
  bool rightOptional = false;
  // For a#b against a#c the left '#' sets leftOptional, the right one clears it, and b < c gives
  // -1.
  for (;;) {
    unsigned char a = lowered(*l);
    unsigned char b = lowered(*r);
    while (a == '#') {
      if (rightOptional)
        rightOptional = false;
      else
        leftOptional = true;
      a = lowered(*++l);
    }
    while (b == '#') {
      if (leftOptional)
        leftOptional = false;
      else
        rightOptional = true;
      b = lowered(*++r);
    }
    if (a == '\0')
      return (b == '\0' || rightOptional) ? 0 : 1;
    if (b == '\0')
      return leftOptional ? 0 : -1;
    if (a < b)
      return -1;
    if (a > b)
      return 1;
    ++l;
    ++r;
  }
}

Gk_Exception::Gk_Exception(const char* token, const Gk_Exception* /*cause*/) : token_(token) {}
