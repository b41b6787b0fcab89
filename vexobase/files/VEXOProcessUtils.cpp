/*
 * Tells whether a module loaded in this process has a given file name, compared without directory
 * or extensions. ContainsModule passes a Search through dl_iterate_phdr to VisitModule, which
 * records the outcome there and ends the walk by returning nonzero.
 */
#include <vexobase/files/VEXOProcessUtils.h>

#include <climits>
#include <cstring>

#include <link.h>
#include <unistd.h>

#include <vexobase/files/VEXOFilePath.h>

namespace {

constexpr int kMaxModules = 4096;

struct Search {
  const char* name;
  int visited;
  bool found;
};

// Compares the part of the file name of `path` before its first "." with
// the name searched for.
bool Matches(const char* path, const char* name) {
  const char* slash = std::strrchr(path, '/');
  const char* file = slash != nullptr ? slash + 1 : path;
  const std::size_t length = strnlen(file, VEXO_MAX_PATH - 1);
  const void* dot = std::memchr(file, '.', length);
  const std::size_t stem =
      dot != nullptr ? static_cast<std::size_t>(static_cast<const char*>(dot) - file) : length;
  // "/usr/lib/libm.so.6" has the stem "libm", of length 4; comparing lengths first keeps "lib"
  // from matching as a prefix.
  return std::strlen(name) == stem && std::strncmp(file, name, stem) == 0;
}

int VisitModule(dl_phdr_info* info, std::size_t, void* data) {
  Search& search = *static_cast<Search*>(data);
  if (search.visited++ >= kMaxModules)
    return 1;
  const char* path = info->dlpi_name;
  // The program itself is listed without a name.
  char program[PATH_MAX];
  if (path == nullptr || path[0] == '\0') {
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0)
      return 0;
    // readlink writes no terminator, which is why one byte of the buffer was held back.
    program[length] = '\0';
    path = program;
  }
  search.found = Matches(path, search.name);
  return search.found ? 1 : 0;
}

} // namespace

bool VEXOProcessUtils::ContainsModule(const char* name) {
  if (name == nullptr)
    return false;
  Search search{name, 0, false};
  dl_iterate_phdr(VisitModule, &search);
  return search.found;
}
