#ifndef VEXOBASE_STREAM_VEXOINPUTSTREAM_H
#define VEXOBASE_STREAM_VEXOINPUTSTREAM_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

class Gk_String;

// The abstract byte source of the stream family. Streams that cannot push
// bytes back, report how much is left or move their offset keep the default
// operations, which raise Gk_IOException ("Gk_IOException") through
// Gk_ErrMgr::raise after posting an error event.
//
// A stream belongs to one thread at a time. Sizes and offsets are 32-bit in
// meaning; `long` stays in the signatures where the interface has it.
class VEXOBASE_API VEXOInputStream : public VEXOAllocated {
public:
  VEXOInputStream(const VEXOInputStream& other) = default;
  VEXOInputStream& operator=(const VEXOInputStream& other) = default;
  // Lets go of the source without touching it: sources are never owned.
  virtual ~VEXOInputStream();

  // A new heap stream reading the same data independently, or null when the
  // stream cannot be duplicated.
  virtual VEXOInputStream* duplicate() = 0;
  // The next byte as 0-255, or -1 when read yields nothing or fails.
  virtual int readChar();
  // Up to len bytes into data; the count, 0 at the end, -1 on error.
  virtual int read(char* const data, int len) = 0;
  // Discards up to n bytes by reading them; returns how many went.
  virtual long skip(long n);
  virtual int available() const;
  // Push bytes back in front of the stream (look-ahead of the readers).
  virtual bool add(char c);
  virtual bool add(const Gk_String& s);
  virtual long getCurrentOffset() const;
  virtual void setOffset(long offset);
  virtual void reFill();
  // The packet a packet stream reads from; null for other streams, which
  // leave both arguments alone.
  virtual char* getCurrentPacket(int& pos, int& length);

protected:
  explicit VEXOInputStream(VEXOInputStream* source = nullptr) : source(source) {}

  // The stream a filter reads from; null for streams that read by
  // themselves. Never owned.
  VEXOInputStream* source;
};

#endif
