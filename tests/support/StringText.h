#ifndef VEXOBASE_TESTS_SUPPORT_STRINGTEXT_H
#define VEXOBASE_TESTS_SUPPORT_STRINGTEXT_H

#include <cstddef>
#include <string>
#include <vector>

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

// A text written in the test as UTF-8, and a string's UTF-8 form, so that a
// failed check prints readable text.
inline VEXOString utf8(const std::string& text) { return VEXOString(text.c_str(), "UTF-8"); }

inline std::string toUtf8(const VEXOString& s) {
  const int size = s.getConvertToUTF8Size();
  if (size <= 0)
    return std::string();
  std::vector<char> buffer(static_cast<std::size_t>(size));
  if (!s.convertToUTF8(buffer.data(), size).IsSuccess())
    return "<no UTF-8 form>";
  return std::string(buffer.data());
}

#endif
