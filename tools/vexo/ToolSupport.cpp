#include "ToolSupport.h"

#include <vexobase/core/VEXOResult.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/text/VEXOFloatUtil.h>
#include <vexobase/text/VEXOString.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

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

std::string parseArguments(int count, char** arguments, std::initializer_list<ValueFlag> flags,
                           std::size_t maxPositional, std::vector<const char*>& positional) {
  for (int i = 0; i < count; ++i) {
    const char* argument = arguments[i];
    const ValueFlag* flag = nullptr;
    for (const ValueFlag& candidate : flags)
      flag = std::strcmp(argument, candidate.name) == 0 ? &candidate : flag;
    if (flag != nullptr) {
      if (i + 1 == count)
        return std::string(flag->name) + " needs " + flag->value;
      const std::string problem = flag->take(arguments[++i]);
      if (!problem.empty())
        return problem;
    } else if (argument[0] == '-' && argument[1] != '\0') {
      return std::string("unknown argument '") + argument + "'";
    } else if (positional.size() == maxPositional) {
      return std::string("unexpected argument '") + argument + "'";
    } else {
      positional.push_back(argument);
    }
  }
  return {};
}

// Whether text is written as a decimal number: a sign, digits with at most
// one point and at least one digit, then an exponent letter with a sign and
// digits. The library's reader takes more (a lone point, an exponent
// without digits), which a user did not mean as a number.
bool isDecimalNumber(std::string_view text) {
  std::size_t i = 0, digits = 0;
  const auto digitRun = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
      ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    ++i;
  digits += digitRun();
  if (i < text.size() && text[i] == '.') {
    ++i;
    digits += digitRun();
  }
  if (digits == 0)
    return false;
  if (i < text.size() && std::strchr("eEdD", text[i]) != nullptr) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
      ++i;
    if (digitRun() == 0)
      return false;
  }
  return i == text.size();
}

bool parseNumber(std::string_view text, double& value) {
  if (!isDecimalNumber(text))
    return false;
  const std::string copy(text);
  value = VEXOFloatUtil::vexostrtod(copy.c_str(), nullptr);
  return true;
}

std::string displayName(const VEXOFilePath& path) {
  char text[VEXO_MAX_PLATFORM_PATH];
  if (path.GetPlatformBuffer(text, sizeof text).IsSuccess())
    return text;
  return path.GetPath().toUTF8();
}

VEXOFilePath pathOf(const char* argument) { return VEXOFilePath(VEXOString(std::string_view(argument))); }

VEXOFilePath sampleFile(const char* name) {
  char program[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0)
    return VEXOFilePath();
  program[length] = '\0';
  std::string directory(program);
  directory.erase(directory.rfind('/') + 1);
  // VEXO_SAMPLES_FROM_BINDIR: the installed samples seen from the
  // installed program's directory.
  for (const char* place : {"samples/", VEXO_SAMPLES_FROM_BINDIR "/"}) {
    char found[PATH_MAX];
    // The path without the ".." of the way there.
    if (realpath((directory + place + name).c_str(), found) == nullptr)
      continue;
    const VEXOFilePath candidate = pathOf(found);
    if (candidate.DoesFileExist())
      return candidate;
  }
  return VEXOFilePath();
}
