// vexo: the command-line face of VEXOBase, for checking an installation and
// for looking up what a result code means.
//
// Exit statuses: 0 on success; 64 (EX_USAGE of sysexits.h) for every usage
// error, which no result code can give (see exitStatusOf); `vexo result`
// otherwise exits with the return code of the code it explains.

#include <vexobase/VEXOBase.h>

#include <unicode/uversion.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr int kUsageError = 64;
// Exit statuses above this one are the shell's own (126 cannot execute,
// 127 not found, 128 + N killed by signal N).
constexpr int kLastPlainStatus = 125;

const char kMainHelp[] =
    "usage: vexo <command> [arguments]\n"
    "       vexo <command> --help\n"
    "\n"
    "commands:\n"
    "  info          library version, ICU version, processor count, allocator mode\n"
    "  result CODE   explain a result code and exit with its return code\n"
    "  --version     library and ICU versions\n"
    "  --help        this text\n"
    "\n"
    "exit status:\n"
    "  0       success; for 'result', a code that is a success\n"
    "  1-125   for 'result', the code's return code (VEXOResult::GetReturnCode),\n"
    "          except 64\n"
    "  1       also for 'result', a failure whose return code cannot be told by\n"
    "          an exit status: 0, 64 or above 125 (the output shows it)\n"
    "  64      usage error (EX_USAGE): unknown command, missing, extra or bad\n"
    "          argument\n";

const char kInfoHelp[] =
    "usage: vexo info\n"
    "\n"
    "Prints the library version, the ICU version, the processor count and the\n"
    "allocator mode. Exits with 0, or 64 when given an argument.\n";

const char kResultHelp[] =
    "usage: vexo result CODE\n"
    "\n"
    "Explains a 32-bit result code: its criticity, domain, number, message and\n"
    "return code. CODE is hex with 0x (0x0100000B) or decimal (16777227), from\n"
    "0 to 0xFFFFFFFF; negative numbers are refused.\n"
    "\n"
    "exit status:\n"
    "  0       the code is a success (complete or partial)\n"
    "  1-125   the code's return code, except 64: the number (bits 0-15) of a\n"
    "          failure in domain 0, or 1 for a failure in another domain\n"
    "  1       a failure whose return code cannot be told by an exit status:\n"
    "          0, 64 or above 125 (\"return code:\" shows it)\n"
    "  64      usage error: no CODE, more than one, or a CODE that is not a\n"
    "          32-bit number\n";

// Prints a one-line usage error with the hint at --help, and gives its
// exit status. `command` is empty for the main command line.
int usageError(const char* command, const std::string& message) {
  const std::string where = *command != '\0' ? std::string("vexo ") + command : "vexo";
  std::fprintf(stderr, "%s: %s; see '%s --help'\n", where.c_str(), message.c_str(), where.c_str());
  return kUsageError;
}

bool isHelp(const char* argument) {
  return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

std::string icuVersion() {
  UVersionInfo version;
  u_getVersion(version);
  char text[U_MAX_VERSION_STRING_LENGTH];
  u_versionToString(version, text);
  return text;
}

const char* allocatorMode() {
  return VEXOMemoryManager::_allocType == VEXOMemoryManager::VEXO_ALLOC_KERNEL ? "modeling kernel"
                                                                              : "C runtime";
}

int commandVersion() {
  std::printf("vexo %s (VEXOBase %s, ICU %s)\n", VEXOBASE_VERSION_STRING, VEXOBASE_VERSION_STRING,
              icuVersion().c_str());
  return 0;
}

int commandInfo(int count, char** arguments) {
  if (count != 0)
    return usageError("info", std::string("takes no arguments, got '") + arguments[0] + "'");
  std::printf("VEXOBase version: %s\n", VEXOBASE_VERSION_STRING);
  std::printf("ICU version:      %s\n", icuVersion().c_str());
  std::printf("processors:       %u\n", std::thread::hardware_concurrency());
  std::printf("allocator mode:   %s\n", allocatorMode());
  return 0;
}

// Reads a code as written on the command line: 0x... in hex, otherwise
// decimal, nothing else around the digits. Gives an empty text on success
// and otherwise what is wrong with it.
std::string parseCode(std::string_view text, std::uint32_t& code) {
  const std::string quoted = "'" + std::string(text) + "'";
  if (!text.empty() && text[0] == '-')
    return quoted + " is negative: codes go from 0 to 0xFFFFFFFF (write -1 as 0xFFFFFFFF)";
  const bool hex = text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  std::string_view digits = hex ? text.substr(2) : text;
  std::uint64_t value = 0;
  const char* last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, value, hex ? 16 : 10);
  const bool tooLarge = error == std::errc::result_out_of_range;
  if (digits.empty() || end != last || (error != std::errc() && !tooLarge))
    return quoted + " is not a code in hex (0x...) or decimal";
  if (tooLarge || value > UINT32_MAX)
    return quoted + " is out of range: codes go from 0 to 0xFFFFFFFF";
  code = static_cast<std::uint32_t>(value);
  return {};
}

// The exit status that tells a result: its return code, unless that reads
// as something else. A status is eight bits (256 would read as success),
// 64 is the usage error, and above 125 the shell speaks; such failures exit
// with 1, the status GetReturnCode itself gives when it cannot say more.
int exitStatusOf(const VEXOResult& result) {
  if (result.IsSuccess())
    return 0;
  const int code = result.GetReturnCode();
  return code >= 1 && code <= kLastPlainStatus && code != kUsageError ? code : 1;
}

int commandResult(int count, char** arguments) {
  if (count != 1) {
    return usageError("result", count == 0 ? std::string("expected a CODE (for example 0x0100000B)")
                                           : "expected one CODE, got " + std::to_string(count) + " arguments");
  }
  std::uint32_t code = 0;
  const std::string problem = parseCode(arguments[0], code);
  if (!problem.empty())
    return usageError("result", problem);
  VEXOResult result(static_cast<long>(static_cast<std::int32_t>(code)));
  const int status = exitStatusOf(result);
  std::printf("code:        0x%08X\n", static_cast<unsigned>(code));
  std::printf("criticity:   %u\n", result.GetCriticity());
  std::printf("domain:      %u\n", result.GetDomain());
  std::printf("number:      %u\n", result.GetNumber());
  std::printf("message:     %s\n", result.GetMessage());
  std::printf("return code: %d\n", result.GetReturnCode());
  std::printf("exit status: %d\n", status);
  return status;
}

struct Command {
  const char* name;
  const char* help;
  // Runs the command on the arguments that follow its name, none of which
  // asks for help.
  int (*run)(int count, char** arguments);
};

const Command kCommands[] = {
    {"info", kInfoHelp, commandInfo},
    {"result", kResultHelp, commandResult},
};

} // namespace

int main(int argc, char** argv) {
  if (argc < 2)
    return usageError("", "no command given");
  const char* name = argv[1];
  const int count = argc - 2;
  char** arguments = argv + 2;
  if (isHelp(name) || std::strcmp(name, "--version") == 0) {
    if (count != 0)
      return usageError("", std::string(name) + " takes no arguments, got '" + arguments[0] + "'");
    if (isHelp(name)) {
      std::fputs(kMainHelp, stdout);
      return 0;
    }
    return commandVersion();
  }
  for (const Command& command : kCommands) {
    if (std::strcmp(name, command.name) != 0)
      continue;
    for (int i = 0; i < count; ++i) {
      if (isHelp(arguments[i])) {
        std::fputs(command.help, stdout);
        return 0;
      }
    }
    return command.run(count, arguments);
  }
  return usageError("", std::string("unknown command '") + name + "'");
}
