/*
 * Routes single characters through the derived stream's write.
 */
#include <vexobase/stream/VEXOOutputStream.h>

VEXOOutputStream::~VEXOOutputStream() = default;

// The address of c dies when this call returns.
void VEXOOutputStream::writeChar(char c) { write(&c, 1); }
