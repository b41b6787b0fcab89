/*
 * Hands reading, skipping and offset calls straight to the wrapped stream and keeps no position of
 * its own, so reading through the filter also advances the source. The source must not be null, as
 * no call checks it.
 */
#include <vexobase/stream/VEXOFilterInputStream.h>

VEXOFilterInputStream::VEXOFilterInputStream(VEXOInputStream* source) : VEXOInputStream(source) {}

VEXOFilterInputStream::~VEXOFilterInputStream() = default;

int VEXOFilterInputStream::readChar() { return source->readChar(); }

int VEXOFilterInputStream::read(char* const data, int len) { return source->read(data, len); }

long VEXOFilterInputStream::skip(long n) { return source->skip(n); }

int VEXOFilterInputStream::available() const { return source->available(); }

bool VEXOFilterInputStream::add(const Gk_String& s) { return source->add(s); }

long VEXOFilterInputStream::getCurrentOffset() const { return source->getCurrentOffset(); }

void VEXOFilterInputStream::setOffset(long offset) { source->setOffset(offset); }

// Not forwarded, unlike its neighbours; a filter with something to refill overrides it.
void VEXOFilterInputStream::reFill() {}

char* VEXOFilterInputStream::getCurrentPacket(int& pos, int& length) {
  return source->getCurrentPacket(pos, length);
}
