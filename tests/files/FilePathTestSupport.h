#ifndef VEXOBASE_TESTS_FILES_FILEPATHTESTSUPPORT_H
#define VEXOBASE_TESTS_FILES_FILEPATHTESTSUPPORT_H

#include <string>
#include <vector>

#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/text/VEXOString.h>

#include <support/StringText.h>

// Paths are compared as UTF-8, so that a failed check prints them readably.
inline std::string toUtf8(const VEXOFilePath& path) { return toUtf8(path.GetPath()); }

inline VEXOFilePath PathOf(const std::string& text) { return VEXOFilePath(utf8(text)); }

#endif
