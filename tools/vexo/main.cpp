// vexo: the command-line face of VEXOBase, for checking an installation and
// for looking up what a result code means.

#include <vexobase/VEXOBase.h>

#include <unicode/uversion.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr int kUsageError = 2;

// The stream is a parameter because requested help goes to stdout, while help shown after a
// mistake goes to stderr.
void printUsage(std::FILE* out) {
  std::fputs("usage: vexo <command> [arguments]\n"
             "\n"
             "commands:\n"
             "  info          library version, ICU version, processor count, allocator mode\n"
             "  result CODE   explain a result code (hex 0x... or decimal) and exit with its\n"
             "                return code\n"
             "  --version     library and ICU versions\n"
             "  --help        this text\n",
             out);
}

// The text is built in a local buffer, so it is returned as a std::string that owns its copy.
std::string icuVersion() {
  UVersionInfo version;
  u_getVersion(version);
  char text[U_MAX_VERSION_STRING_LENGTH];
  u_versionToString(version, text);
  return text;
}

// Any mode other than the kernel one is reported as the C runtime.
const char* allocatorMode() {
  return VEXOMemoryManager::_allocType == VEXOMemoryManager::VEXO_ALLOC_KERNEL ? "modeling kernel"
                                                                              : "C runtime";
}

// The tool has no version number of its own, so the library's is printed for both.
int commandVersion() {
  std::printf("vexo %s (VEXOBase %s, ICU %s)\n", VEXOBASE_VERSION_STRING, VEXOBASE_VERSION_STRING,
              icuVersion().c_str());
  return 0;
}

int commandInfo() {
  std::printf("VEXOBase version: %s\n", VEXOBASE_VERSION_STRING);
  std::printf("ICU version:      %s\n", icuVersion().c_str());
  // The standard allows 0 here when the count cannot be determined.
  std::printf("processors:       %u\n", std::thread::hardware_concurrency());
  std::printf("allocator mode:   %s\n", allocatorMode());
  return 0;
}

// Reads a code as the shell gives it: 0x... in hex, otherwise decimal; a
// leading minus is allowed for codes written as signed 32-bit numbers.
bool parseCode(const char* text, long& code) {
  if (*text == '\0')
    return false;
  // The base is chosen explicitly so that a leading zero does not mean octal: "010" reads as ten.
  // The prefix is looked for only at the very start, so "-0x10" is parsed as decimal, stops at the
  // x and is rejected.
  const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an older error would otherwise be
  // mistaken for one.
  errno = 0;
  long long value = std::strtoll(text, &end, hex ? 16 : 10);
  if (errno != 0 || *end != '\0' || end == text)
    return false;
  // Accepts both readings of 32 bits, from -2147483648 up to 4294967295.
  if (value < INT32_MIN || value > static_cast<long long>(UINT32_MAX))
    return false;
  // Folds both spellings into one signed value: 4294967295 and -1 each become -1.
  code = static_cast<long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
  return true;
}

// The looked-up return code becomes the exit status, so a nonzero status does not by itself mean
// that the command failed.
int commandResult(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("vexo result: expected exactly one CODE (for example 0x0100000B)\n", stderr);
    return kUsageError;
  }
  long code = 0;
  if (!parseCode(argv[2], code)) {
    std::fprintf(stderr, "vexo result: '%s' is not a 32-bit code in hex (0x...) or decimal\n",
                 argv[2]);
    return kUsageError;
  }
  VEXOResult result(code);
  // Going through 32 bits keeps a negative code at eight digits where long is wider: -1 prints as
  // 0xFFFFFFFF.
  std::printf("code:        0x%08X\n", static_cast<unsigned>(static_cast<std::uint32_t>(code)));
  std::printf("criticity:   %u\n", result.GetCriticity());
  std::printf("domain:      %u\n", result.GetDomain());
  std::printf("number:      %u\n", result.GetNumber());
  std::printf("message:     %s\n", result.GetMessage());
  std::printf("return code: %d\n", result.GetReturnCode());
  return result.GetReturnCode();
}

} // namespace

// The argument count is checked first because argv[1] holds no command without it. The result
// command receives the whole argument list and checks its own count, with CODE at argv[2].
int main(int argc, char** argv) {
  if (argc < 2) {
    printUsage(stderr);
    return kUsageError;
  }
  const char* command = argv[1];
  if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "-h") == 0) {
    printUsage(stdout);
    return 0;
  }
  if (std::strcmp(command, "--version") == 0)
    return argc == 2 ? commandVersion() : kUsageError;
  if (std::strcmp(command, "info") == 0) {
    if (argc != 2) {
      std::fputs("vexo info: takes no arguments\n", stderr);
      return kUsageError;
    }
    return commandInfo();
  }
  if (std::strcmp(command, "result") == 0)
    return commandResult(argc, argv);
  std::fprintf(stderr, "vexo: unknown command '%s'\n\n", command);
  printUsage(stderr);
  return kUsageError;
}
