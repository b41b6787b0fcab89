#ifndef VEXOBASE_CORE_VEXOEXPORT_H
#define VEXOBASE_CORE_VEXOEXPORT_H

// VEXOBASE_API marks the exported interface of libVEXOBase.so. The library
// is built with hidden visibility, so whatever lacks the mark stays private;
// on ELF the same attribute serves the library and its consumers.
#define VEXOBASE_API __attribute__((visibility("default")))

#endif
