/*
 * Builds the buffer base; only the copy constructor takes over a handler, the others leave it
 * empty.
 */
#include <vexobase/exchange/VEXOBuffer.h>

VEXOBuffer::VEXOBuffer() = default;

VEXOBuffer::VEXOBuffer(const VEXOFileHandle& file) : file(file) {}

VEXOBuffer::VEXOBuffer(const VEXOBuffer& other)
    : VEXOReferenceCount(other), file(other.file), handler(other.handler) {}

VEXOBuffer::~VEXOBuffer() = default;
