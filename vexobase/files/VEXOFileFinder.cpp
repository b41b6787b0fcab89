/*
 * Looks for a file in the directories of the search path and reports the first that holds it. Find
 * takes the exact file name from GetExactName and the path from VEXOEnvironment, then tests the
 * directories in order. VEXOSharedLibFileFinder composes the name in three steps, of which only
 * the extension changes it.
 */
#include <vexobase/files/VEXOFileFinder.h>

#include <vexobase/files/VEXOEnvironment.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/text/VEXOStringTokenizer.h>

namespace {
constexpr unsigned short kSearchPathSeparator = ':';
constexpr unsigned short kDirectorySeparator = '/';
} // namespace

VEXOFileFinder::VEXOFileFinder(const VEXOString& name) : fileName(name) {}

VEXOFileFinder::~VEXOFileFinder() = default;

VEXOResult VEXOFileFinder::Find(VEXOString& directory) {
  VEXOResult result = VEXO_RESULT_FAILURE;
  // Cleared before the search, so an empty directory tells FindSharedExternalLibrary that nothing
  // was found.
  directory = VEXOString();
  VEXOString exact;
  VEXOResult found = GetExactName(fileName, exact);
  VEXOString variable;
  VEXOString searchPath;
  found &= VEXOEnvironment::GetPathEnvName(variable);
  found &= VEXOEnvironment::GetVariable(variable, searchPath);
  if (found.IsFailure())
    return result;
  const VEXOStringTokenizer entries(searchPath, kSearchPathSeparator);
  for (int i = 0; i < entries.GetTokenCount(); ++i) {
    // With the path "/a:/b" and geo.so present only in /b, "/a/geo.so" is tried first and "/b/" is
    // returned.
    const VEXOString candidate = entries[i] + VEXOString(kDirectorySeparator);
    if (VEXOFilePath(candidate + exact).DoesFileExist()) {
      directory = candidate;
      return VEXO_RESULT_SUCCESS;
    }
  }
  return result;
}

VEXOSharedLibFileFinder::VEXOSharedLibFileFinder(const VEXOString& name) : VEXOFileFinder(name) {}

VEXOResult VEXOSharedLibFileFinder::GetExactName(const VEXOString& name, VEXOString& exact) {
  VEXOString composed = name;
  VEXOResult result = AddPrefix(composed);
  result &= AddSuffix(composed);
  result &= AddExtension(composed);
  if (composed.length() == 0 || result.IsFailure())
    return VEXO_RESULT_FAILURE;
  exact = composed;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOSharedLibFileFinder::AddSuffix(VEXOString&) { return VEXO_RESULT_SUCCESS; }

VEXOResult VEXOSharedLibFileFinder::AddPrefix(VEXOString&) { return VEXO_RESULT_SUCCESS; }

VEXOResult VEXOSharedLibFileFinder::AddExtension(VEXOString& name) {
  // Callers pass the name without its extension: "geo" gives "geo.so", but "geo.so" gives
  // "geo.so.so".
  name = name + VEXOString(".so");
  return VEXO_RESULT_SUCCESS;
}
