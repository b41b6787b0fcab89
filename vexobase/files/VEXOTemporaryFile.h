#ifndef VEXOBASE_FILES_VEXOTEMPORARYFILE_H
#define VEXOBASE_FILES_VEXOTEMPORARYFILE_H

#include <cstdio>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/files/VEXOFilePath.h>

// A uniquely named scratch file that removes itself.
//
// The name is "VEXOTemp-P<process id>-T<thread id>-" and a unique suffix,
// followed by "_" and the name part of the source file that made it (with
// "_" and the line when the line is not 0) and by "_" and the name part of
// a hint path; a part that would take the whole name to VEXO_MAX_PATH
// units is left out. The file lies in the directory named by TMP, else
// TMPDIR, else /tmp, else the current directory.
//
// The name is reserved when the object is built by creating the empty file
// exclusively, readable and writable by its owner only, so no other process
// can take the name or have it point elsewhere between naming and opening.
// When no directory lets it be created, the name is made of the source and
// hint parts alone, or is "VEXOTemp_1", in the current directory, and is
// reserved the same way there; a name that cannot be reserved at all is
// left empty, so the object never opens or removes a file it did not make.
//
// Copies share one file: its stream, opened, closed and removed for all of
// them; the last copy to go terminates it.
class VEXOBASE_API VEXOTemporaryFile : public VEXOAllocated {
public:
  VEXOTemporaryFile();
  // Callers pass their own source file name and line (__FILE__, __LINE__),
  // so that the name shows which code made the file.
  VEXOTemporaryFile(const VEXOFilePath& hint, const char* sourceName, unsigned line);
  VEXOTemporaryFile(const VEXOTemporaryFile& other);
  VEXOTemporaryFile& operator=(const VEXOTemporaryFile& other);
  // Terminates the file when this is its last copy.
  virtual ~VEXOTemporaryFile();

  // The stream already open, else the path opened with mode (null: "w+b");
  // null when the open fails.
  std::FILE* Open(const char* mode = nullptr);
  // Closes the stream; the file stays on disk.
  void Close();
  // Removes the file without closing the stream: 0 when removed or when
  // there is no path, -1 when the removal fails.
  int Remove();
  void GetPath(VEXOFilePath& out) const;
  // Closes, removes the file (a failure is ignored) and empties the path.
  void Terminate();

private:
  class State;
  class StateHandle : public VEXOTypedHandle<State> {
  public:
    using VEXOTypedHandle::VEXOTypedHandle;
  };

  void InitializeName(const VEXOFilePath& hint, const char* sourceName, unsigned line);

  StateHandle state_;
};

#endif
