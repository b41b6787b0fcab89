#ifndef VEXOBASE_FILES_VEXOFILEOUTPUTSTREAM_H
#define VEXOBASE_FILES_VEXOFILEOUTPUTSTREAM_H

#include <cstdio>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/files/VEXOFileDescriptor.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/stream/VEXOOutputStream.h>

// An output stream over a file descriptor, or over standard output for the
// console stream. Writes are not buffered: each write goes to the
// descriptor at its current position. Copies share the descriptor, which
// is released with the last stream that holds it.
class VEXOBASE_API VEXOFileOutputStream : public VEXOOutputStream {
public:
  // Creates or truncates the file; raises "CANNOT_OPEN_FILE" as the
  // descriptor does, and no stream is built.
  explicit VEXOFileOutputStream(const VEXOFilePath& path);
  // Writes to the descriptor of the caller's stream, past its buffer; the
  // stream stays the caller's.
  explicit VEXOFileOutputStream(std::FILE* file);
  // Takes a reference to the descriptor.
  explicit VEXOFileOutputStream(VEXOFileDescriptor* descriptor);
  VEXOFileOutputStream(const VEXOFileOutputStream& other);
  VEXOFileOutputStream& operator=(const VEXOFileOutputStream& other);
  ~VEXOFileOutputStream() override;

  void write(const char* const data, int len) override;
  // Nothing is held back, so both do nothing; the descriptor is released
  // when the stream is destroyed.
  void flush() override;
  void close() override;

  // Standard output; built before any static initialiser of the library
  // that may use it runs, and never closed.
  static VEXOFileOutputStream console;

private:
  VEXOFileOutputStream();

  VEXOFileDescriptorHandle descriptor_;
};

#endif
