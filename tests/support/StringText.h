#ifndef VEXOBASE_TESTS_SUPPORT_STRINGTEXT_H
#define VEXOBASE_TESTS_SUPPORT_STRINGTEXT_H

#include <string>

#include <vexobase/text/VEXOString.h>

// What the tests read out of a VEXOString and how they write one.

// The UTF-16 units, terminator excluded.
inline std::u16string units(const VEXOString& s) {
  std::u16string out;
  for (int i = 0; i < s.length(); ++i)
    out.push_back(static_cast<char16_t>(s.charAt(i)));
  return out;
}

// The units as bytes, for texts known to be ASCII.
inline std::string ascii(const VEXOString& s) {
  std::string out;
  for (int i = 0; i < s.length(); ++i)
    out.push_back(static_cast<char>(s.charAt(i)));
  return out;
}

inline VEXOString utf8(const char* text) { return VEXOString(text, "UTF-8"); }

#endif
