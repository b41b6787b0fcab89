#ifndef VEXOBASE_STREAM_VEXOOUTPUTSTREAM_H
#define VEXOBASE_STREAM_VEXOOUTPUTSTREAM_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>

// The abstract byte sink that loggers and the stream formatter write to.
// Streams move narrow bytes only; text encodings are the strings' concern.
//
// A stream belongs to one thread at a time. Derived classes supply write,
// flush and close; writeChar is one write of one byte unless a derived class
// has a cheaper path.
class VEXOBASE_API VEXOOutputStream : public VEXOAllocated {
public:
  VEXOOutputStream() : sink(nullptr) {}
  VEXOOutputStream(const VEXOOutputStream& other) = default;
  VEXOOutputStream& operator=(const VEXOOutputStream& other) = default;
  virtual ~VEXOOutputStream();

  virtual void writeChar(char c);
  virtual void write(const char* const data, int len) = 0;
  virtual void flush() = 0;
  virtual void close() = 0;

protected:
  explicit VEXOOutputStream(VEXOOutputStream* sink) : sink(sink) {}

  // The stream a filter writes to; null for streams that write by
  // themselves. Never owned.
  VEXOOutputStream* sink;
};

#endif
