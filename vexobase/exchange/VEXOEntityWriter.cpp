/*
 * Keeps the shared buffer handle for derived writers, which do the encoding in Write.
 */
#include <vexobase/exchange/VEXOEntityWriter.h>

VEXOEntityWriter::VEXOEntityWriter(const VEXOBufferHandle& buffer) : buffer(buffer) {}

VEXOEntityWriter::~VEXOEntityWriter() = default;
