#ifndef VEXOBASE_CORE_VEXOERRORREPORT_H
#define VEXOBASE_CORE_VEXOERRORREPORT_H

// How the layers below diagnostics report an error: they hand a text to
// VEXOReportError, and diagnostics, which knows the error events, posts it
// as one. Diagnostics installs its reporter while the library loads, ahead
// of every other static initialiser of the library, so that no report made
// by library code is lost whatever order the other initialisers run in.
// Without a reporter a report goes nowhere.
//
// Internal to the library: neither installed nor exported.

using VEXOErrorReporter = void (*)(const char* text);

// Installs the reporter; null turns reports off. Any thread.
void VEXOSetErrorReporter(VEXOErrorReporter reporter);

// Hands text, which must not be null, to the reporter as it stands: a '%'
// in it is no format.
void VEXOReportError(const char* text);

#endif
