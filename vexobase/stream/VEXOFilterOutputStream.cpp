/*
 * Hands writes, flush and close straight to the sink, so closing the filter closes the sink it
 * does not own.
 */
#include <vexobase/stream/VEXOFilterOutputStream.h>

VEXOFilterOutputStream::~VEXOFilterOutputStream() = default;

void VEXOFilterOutputStream::writeChar(char c) { sink->writeChar(c); }

void VEXOFilterOutputStream::write(const char* const data, int len) { sink->write(data, len); }

void VEXOFilterOutputStream::flush() { sink->flush(); }

void VEXOFilterOutputStream::close() { sink->close(); }
