/*
 * Keeps a running line number for a wrapped input stream by counting line feeds as bytes are read
 * and subtracting them as bytes are given back. The bytes themselves come from and return to the
 * source. A second pointer marks a source this object must delete; duplicate() alone sets it to a
 * stream.
 */
#include <vexobase/exchange/Gk_IndexedInputStream.h>

#include <algorithm>

#include <vexobase/text/Gk_String.h>

Gk_IndexedInputStream::Gk_IndexedInputStream(VEXOInputStream* source)
    : VEXOFilterInputStream(source), line(0), ownedSource_(nullptr) {}

// The copy shares the source without owning it, otherwise both destructors would delete the same
// stream.
Gk_IndexedInputStream::Gk_IndexedInputStream(const Gk_IndexedInputStream& other)
    : VEXOFilterInputStream(other), line(other.line), ownedSource_(nullptr) {}

Gk_IndexedInputStream& Gk_IndexedInputStream::operator=(const Gk_IndexedInputStream& other) {
  if (this != &other) {
    // An owned source is deleted on being replaced, unless the other stream reads from that same
    // source and it must live on.
    if (ownedSource_ != nullptr && ownedSource_ != other.source) {
      delete ownedSource_;
      ownedSource_ = nullptr;
    }
    source = other.source;
    line = other.line;
  }
  return *this;
}

Gk_IndexedInputStream::~Gk_IndexedInputStream() { delete ownedSource_; }

VEXOInputStream* Gk_IndexedInputStream::duplicate() {
  VEXOInputStream* copy = source != nullptr ? source->duplicate() : nullptr;
  if (copy == nullptr)
    return nullptr;
  Gk_IndexedInputStream* duplicate = new Gk_IndexedInputStream(copy);
  duplicate->line = line;
  duplicate->ownedSource_ = copy;
  return duplicate;
}

int Gk_IndexedInputStream::readChar() {
  const int c = source->readChar();
  if (c == '\n')
    ++line;
  return c;
}

int Gk_IndexedInputStream::read(char* const data, int len) {
  const int n = source->read(data, len);
  // n may be -1 at the end, which would make an invalid range for std::count.
  if (n > 0)
    line += static_cast<std::int32_t>(std::count(data, data + n, '\n'));
  return n;
}

bool Gk_IndexedInputStream::add(char c) {
  if (c == '\n')
    --line;
  if (source != nullptr)
    source->add(c);
  return true;
}

bool Gk_IndexedInputStream::add(const Gk_String& s) {
  const char* bytes = s;
  if (s.len() > 0)
    line -= static_cast<std::int32_t>(std::count(bytes, bytes + s.len(), '\n'));
  if (source != nullptr)
    source->add(s);
  return true;
}

int Gk_IndexedInputStream::getLineNumber() const { return line; }
