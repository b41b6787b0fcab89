#ifndef VEXOBASE_FILES_VEXOBLASTDECOMPRESS_H
#define VEXOBASE_FILES_VEXOBLASTDECOMPRESS_H

#include <cstdio>

#include <vexobase/core/VEXOExport.h>

// Decompresses a stream in the implode format of the PKWare Data
// Compression Library (not the implode method of ZIP files) from one C
// stream into the other, for the compressed members of the files
// translators read. Reading starts at the current position of `in`, which
// may be read past the end of the compressed data.
//
// The answer:
//    0  the end code was reached and all output written;
//    1  the output could not be written (fewer bytes written than given);
//    2  the input ended before the end code;
//   -1  the first byte (literal coding) is neither 0 nor 1;
//   -2  the second byte (dictionary size) is not 4, 5 or 6;
//   -3  a copy reaches back before the start of the output.
//
// Output goes out in blocks of 4096 bytes as it is produced; on every
// answer but 1, what was produced before the stop is written too. A null
// `in` reads as an empty stream, a null `out` as one that cannot be
// written. Every call has buffers of its own, so decompressions may run on
// several threads at once.
VEXOBASE_API int blastdecompressFile(std::FILE* in, std::FILE* out);

#endif
