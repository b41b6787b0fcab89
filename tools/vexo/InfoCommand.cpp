// vexo info and vexo --version: what is installed.

#include "ToolSupport.h"

#include <vexobase/VEXOVersion.h>
#include <vexobase/concurrency/VEXOMemoryManager.h>

#include <unicode/uversion.h>

#include <thread>

namespace {

// Prints the versions of the library and of ICU along with facts about the machine and the
// allocator, either as a labelled list or as a single version line. Both forms get the ICU version
// from the same helper, so they agree.
const char kInfoHelp[] = "usage: vexo info\n"
                         "\n"
                         "Prints the library version, the ICU version, the processor count and the\n"
                         "allocator mode. Exits with 0, or 64 when given an argument.\n";

std::string icuVersion() {
  UVersionInfo version;
  u_getVersion(version);
  char text[U_MAX_VERSION_STRING_LENGTH];
  u_versionToString(version, text);
  // The return type copies the text into a string, so nothing points to the local buffer
  // afterwards.
  return text;
}

const char* allocatorMode() {
  return VEXOMemoryManager::_allocType == VEXOMemoryManager::VEXO_ALLOC_KERNEL ? "modeling kernel" : "C runtime";
}

int runInfo(int count, char** arguments) {
  // The first argument is quoted only when the count shows there is one.
  if (count != 0)
    return usageError("info", std::string("takes no arguments, got '") + arguments[0] + "'");
  std::printf("VEXOBase version: %s\n", VEXOBASE_VERSION_STRING);
  std::printf("ICU version:      %s\n", icuVersion().c_str());
  // The standard library may return 0 here when it cannot tell the number.
  std::printf("processors:       %u\n", std::thread::hardware_concurrency());
  std::printf("allocator mode:   %s\n", allocatorMode());
  return 0;
}

} // namespace

const Command kInfoCommand = {"info", kInfoHelp, runInfo};

int printVersion() {
  std::printf("vexo %s (VEXOBase %s, ICU %s)\n", VEXOBASE_VERSION_STRING, VEXOBASE_VERSION_STRING,
              icuVersion().c_str());
  return 0;
}
