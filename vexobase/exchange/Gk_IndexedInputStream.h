#ifndef VEXOBASE_EXCHANGE_GK_INDEXEDINPUTSTREAM_H
#define VEXOBASE_EXCHANGE_GK_INDEXEDINPUTSTREAM_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/stream/VEXOFilterInputStream.h>

// Counts the lines that pass through it, so that a reader can tell in which
// line of the file it is: every line feed read adds one, every line feed
// given back (add) takes one away. Everything else is the source's.
//
// The source is not owned, except the one a duplicate() made for its copy.
class VEXOBASE_API Gk_IndexedInputStream : public VEXOFilterInputStream {
public:
  explicit Gk_IndexedInputStream(VEXOInputStream* source);
  // Copies the source and the line count.
  Gk_IndexedInputStream& operator=(const Gk_IndexedInputStream& other);
  ~Gk_IndexedInputStream() override;

  // A new stream with the same line count over source->duplicate(), which
  // it owns; null when the source cannot be duplicated.
  VEXOInputStream* duplicate() override;
  int readChar() override;
  int read(char* const data, int len) override;
  bool add(char c) override;
  bool add(const Gk_String& s) override;

  // The line feeds read so far.
  int getLineNumber() const;

protected:
  std::int32_t line;

private:
  Gk_IndexedInputStream(const Gk_IndexedInputStream& other);

  // The duplicated source of a duplicate(), deleted with the stream.
  VEXOInputStream* ownedSource_;
};

#endif
