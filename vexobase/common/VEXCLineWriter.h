#ifndef VEXOBASE_COMMON_VEXCLINEWRITER_H
#define VEXOBASE_COMMON_VEXCLINEWRITER_H

class VEXOOutputStream;

// How the event layer writes a line to an output stream it knows only by
// name: the streams sit above it and install the writer while the library
// loads, ahead of every other static initialiser of the library. Without a
// writer nothing is written.
//
// Internal to the library: neither installed nor exported.

// Writes length bytes of text and a line feed to stream, then flushes it.
using VEXCLineWriter = void (*)(VEXOOutputStream* stream, const char* text, int length);

void VEXCSetLineWriter(VEXCLineWriter writer);

// Hands the line to the writer; stream is not null.
void VEXCWriteLine(VEXOOutputStream* stream, const char* text, int length);

#endif
