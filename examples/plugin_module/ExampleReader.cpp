// A translator module, loaded by a host at run time (see main.cpp).
//
// The host knows it by name ("ExampleReader", the file ExampleReader.so)
// and by the names of its entry points: the initialisation entry point
// runs once, when the module is first loaded or asked for a function; the
// termination entry point runs when the host frees its libraries. Both are
// C functions without arguments. Every other function the host looks up
// has a signature the host and the module agree on.
//
// The module links libVEXOBase like its host, so both share the event bus:
// what the module prints reaches the host's loggers.

#include <vexobase/VEXOBase.h>

#define EXAMPLE_EXPORT extern "C" __attribute__((visibility("default")))

EXAMPLE_EXPORT void InitExampleReader() { VEXOInfo::Printf("ExampleReader initialised"); }

EXAMPLE_EXPORT void TermExampleReader() { VEXOInfo::Printf("ExampleReader terminated"); }

// Reads a model and answers with the result code of the read.
EXAMPLE_EXPORT long ExampleReaderRead(int parts) {
  VEXOResult result = VEXO_RESULT_SUCCESS;
  for (int i = 0; i < parts; ++i)
    result &= VEXOResult(i == 1 ? VEXO_RESULT_PARTIAL_SUCCESS : VEXO_RESULT_SUCCESS);
  VEXOInfo::Printf("ExampleReader read %d parts", parts);
  return result;
}
