#include "ToolSupport.h"

#include <vexobase/core/VEXOResult.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/text/VEXOFloatUtil.h>
#include <vexobase/text/VEXOString.h>

#include <cstring>

namespace {

// Exit statuses above this one are the shell's own (126 cannot execute,
// 127 not found, 128 + N killed by signal N).
constexpr int kLastPlainStatus = 125;

} // namespace

int usageError(const char* command, const std::string& message) {
  const std::string where = *command != '\0' ? std::string("vexo ") + command : "vexo";
  std::fprintf(stderr, "%s: %s; see '%s --help'\n", where.c_str(), message.c_str(), where.c_str());
  return kUsageError;
}

int commandError(const char* command, int status, const std::string& message) {
  std::fprintf(stderr, "vexo %s: %s\n", command, message.c_str());
  return status;
}

bool isHelp(const char* argument) {
  return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

int exitStatusOf(const VEXOResult& result) {
  if (result.IsSuccess())
    return 0;
  const int code = result.GetReturnCode();
  return code >= 1 && code <= kLastPlainStatus && code != kUsageError ? code : kFailed;
}

bool parseNumber(std::string_view text, double& value) {
  // vexostrtod reads up to the first character that is not part of a
  // number; the copy gives it an end to stop at. Blanks in front, which it
  // would skip, are refused here.
  const std::string copy(text);
  if (copy.empty() || copy[0] == ' ' || copy[0] == '\t')
    return false;
  char* end = nullptr;
  const double parsed = VEXOFloatUtil::vexostrtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size())
    return false;
  value = parsed;
  return true;
}

VEXOFilePath pathOf(const char* argument) { return VEXOFilePath(VEXOString(std::string_view(argument))); }
