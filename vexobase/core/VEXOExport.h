#ifndef VEXOBASE_CORE_VEXOEXPORT_H
#define VEXOBASE_CORE_VEXOEXPORT_H

// VEXOBASE_API marks the exported interface of libVEXOBase.so. The library
// is built with hidden visibility, so whatever lacks the mark stays private;
// on ELF the same attribute serves the library and its consumers.
#define VEXOBASE_API __attribute__((visibility("default")))

// VEXOBASE_LOCAL keeps a member of an exported class out of the export: a
// member that only the library's own code calls and whose signature names a
// type of ICU. ICU's C++ names carry its version, so such a symbol would
// change with every ICU the library is built against.
#define VEXOBASE_LOCAL __attribute__((visibility("hidden")))

#endif
