// A host that loads a translator module by name:
//
//   plugin_host MODULE_DIRECTORY
//
// The module is looked for in the directory given to
// VEXOLibrary::AddDirectoryToPath first, then by the platform's search
// (LD_LIBRARY_PATH, run paths), then beside libVEXOBase.

#include <vexobase/VEXOBase.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s MODULE_DIRECTORY\n", argv[0]);
    return 2;
  }
  // The module's messages are events; the console logger shows them.
  VEXOConsoleLogger::SetUp(-1);
  VEXOString directory(argv[1]);
  if (VEXOLibrary::AddDirectoryToPath(directory).IsFailure())
    return 2;

  VEXOResult result = VEXO_RESULT_SUCCESS;
  {
    // The library object names the module and its entry points; nothing is
    // loaded before the first function is asked for. "true": the module may
    // be unloaded when the host frees its libraries.
    VEXOTraloLibrary reader("ExampleReader", "InitExampleReader", "TermExampleReader", true);
    void* function = nullptr;
    result = reader.GetFunction("ExampleReaderRead", function);
    if (result.IsFailure()) {
      std::fprintf(stderr, "host: the module cannot be loaded\n");
      return result.GetReturnCode();
    }
    const auto read = reinterpret_cast<long (*)(int)>(function);
    result = VEXOResult(read(3));
    std::printf("host: the module answered %s\n", result.GetMessage());
    std::fflush(stdout);
  }
  // Runs the termination entry point of every library nobody holds any
  // more (the reader above is gone) and unloads its module.
  (void)VEXOLibraryManager::FreeLibraries();
  std::printf("host: done\n");
  return result.GetReturnCode();
}
