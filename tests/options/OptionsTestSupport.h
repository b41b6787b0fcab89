#ifndef VEXOBASE_TESTS_OPTIONS_OPTIONSTESTSUPPORT_H
#define VEXOBASE_TESTS_OPTIONS_OPTIONSTESTSUPPORT_H

#include <string>

#include <vexobase/text/VEXOString.h>

inline std::string Utf8(const VEXOString& s) {
  std::string out(static_cast<std::size_t>(s.getConvertToUTF8Size()), '\0');
  if (!out.empty() && s.convertToUTF8(&out[0], static_cast<int>(out.size())) == VEXO_RESULT_SUCCESS)
    out.resize(out.size() - 1);
  return out;
}

inline VEXOString Text(const std::string& utf8) { return VEXOString(utf8.c_str(), "UTF-8"); }

#endif
