#include <vexobase/stream/VEXOOutputStream.h>

#include <vexobase/common/VEXCLineWriter.h>

namespace {

// The event layer below writes an event's default description through
// this; installed before any initialiser of default priority can post one.
void writeLine(VEXOOutputStream* stream, const char* text, int length) {
  stream->write(text, length);
  stream->writeChar('\n');
  stream->flush();
}

__attribute__((constructor(101))) void installLineWriter() { VEXCSetLineWriter(&writeLine); }

} // namespace

VEXOOutputStream::~VEXOOutputStream() = default;

// The address of c dies when this call returns.
void VEXOOutputStream::writeChar(char c) { write(&c, 1); }
