#ifndef VEXOBASE_FILES_VEXOFILEINPUTSTREAM_H
#define VEXOBASE_FILES_VEXOFILEINPUTSTREAM_H

#include <cstdint>
#include <cstdio>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/files/VEXOFileDescriptor.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/stream/VEXOInputStream.h>

// An input stream over a file descriptor, or over standard input for the
// console stream. Reads are not buffered: each read goes to the
// descriptor, so readers that take one byte at a time use the buffer
// handlers instead.
//
// A stream reads at the descriptor's own position until it is duplicated;
// from then on the original and each duplicate keep their own position and
// seek to it before every read, sharing one descriptor. They must not read
// concurrently.
class VEXOBASE_API VEXOFileInputStream : public VEXOInputStream {
public:
  // Opens the file for reading; raises "CANNOT_OPEN_FILE" as the
  // descriptor does, and no stream is built.
  explicit VEXOFileInputStream(const VEXOFilePath& path);
  // Reads the descriptor of the caller's stream, which stays the caller's.
  explicit VEXOFileInputStream(std::FILE* file);
  ~VEXOFileInputStream() override;

  // Takes the other stream's source, size and position, and shares its
  // descriptor.
  VEXOFileInputStream& operator=(const VEXOFileInputStream& other);

  // Gives this stream its own position, then a new heap stream sharing the
  // descriptor at that same position.
  VEXOInputStream* duplicate() override;
  // The count read: 0 at the end of the file, -1 on error.
  int read(char* const data, int len) override;
  // Moves by n and returns the new position (not a count).
  long skip(long n) override;
  // The size taken when the stream was built, less the position.
  int available() const override;
  // Step the position back by one byte or by the string's len().
  bool add(char c) override;
  bool add(const Gk_String& s) override;
  long getCurrentOffset() const override;
  void setOffset(long offset) override;

  // Standard input, with size and position -1; built before any static
  // initialiser of the library that may use it runs, and never closed.
  static VEXOFileInputStream console;

private:
  VEXOFileInputStream();
  VEXOFileInputStream(const VEXOFileInputStream& other);

  // Moves the position by delta and returns the new one.
  long Move(long delta);

  // The file's size in bytes when the stream was built; -1 for the console.
  std::int32_t size_;
  // The stream's own position, or -1: the descriptor's position is used.
  std::int32_t offset_;
  VEXOFileDescriptorHandle descriptor_;
};

#endif
