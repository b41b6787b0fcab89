#ifndef VEXOBASE_TESTS_FILES_FILEPATHTESTSUPPORT_H
#define VEXOBASE_TESTS_FILES_FILEPATHTESTSUPPORT_H

#include <string>
#include <vector>

#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/text/VEXOString.h>

// Texts are written in the tests as UTF-8 and compared as UTF-8, so that a
// failed check prints readable paths.
inline VEXOString U8(const std::string& text) { return VEXOString(text.c_str(), "UTF-8"); }

inline std::string Utf8(const VEXOString& text) {
  const int size = text.getConvertToUTF8Size();
  if (size <= 0)
    return std::string();
  std::vector<char> buffer(static_cast<std::size_t>(size));
  if (!text.convertToUTF8(buffer.data(), size).IsSuccess())
    return "<no UTF-8 form>";
  return std::string(buffer.data());
}

inline std::string Utf8(const VEXOFilePath& path) { return Utf8(path.GetPath()); }

inline VEXOFilePath PathOf(const std::string& text) { return VEXOFilePath(U8(text)); }

#endif
