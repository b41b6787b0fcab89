#ifndef VEXOBASE_DIAGNOSTICS_VEXOLOGFILEWRAPPER_H
#define VEXOBASE_DIAGNOSTICS_VEXOLOGFILEWRAPPER_H

#include <cstdio>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/diagnostics/VEXOLogger.h>

class VEXOFilePath;

// A log file and the logger that writes into it, for the lifetime of the
// object. The threshold comes from "VEXOLogLevel" (50 when unset). A file
// that cannot be opened leaves the logger idle, and nothing is reported.
//
// Copies share the file and the logger's stream; the copy's logger is not
// registered. A file the wrapper opened is closed once, with the last copy;
// a caller's file is never closed.
class VEXOBASE_API VEXOLogFileWrapper : public VEXOAllocated {
public:
  // "tralo_read.log" when read is true, else "tralo_write.log", in the
  // current directory, created or truncated.
  explicit VEXOLogFileWrapper(bool read);
  // The file at path, created or truncated; nothing for an invalid path.
  explicit VEXOLogFileWrapper(const VEXOFilePath& path);
  // Writes into the caller's open file, which stays open; nothing for null.
  explicit VEXOLogFileWrapper(std::FILE* file);
  // A text would otherwise convert to the flag and open tralo_read.log.
  explicit VEXOLogFileWrapper(const char* path) = delete;
  VEXOLogFileWrapper(const VEXOLogFileWrapper& other);
  VEXOLogFileWrapper& operator=(const VEXOLogFileWrapper& other);
  // Stops the logger (it leaves the bus and releases its stream) before the
  // file is closed, so that no event reaches a closed file.
  virtual ~VEXOLogFileWrapper();

protected:
  std::FILE* file;
  VEXOLogger logger;
  // The file is the caller's.
  bool borrowed;

private:
  class SharedFile;
  class SharedFileHandle : public VEXOTypedHandle<SharedFile> {
  public:
    using VEXOTypedHandle::VEXOTypedHandle;
  };

  void Open(std::FILE* opened);

  // Closes a file the wrapper opened when the last copy lets go.
  SharedFileHandle shared_;
};

#endif
