#ifndef VEXOBASE_FILES_VEXOFILEFINDER_H
#define VEXOBASE_FILES_VEXOFILEFINDER_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>

// Finds the directory of the search path ("PATH") that holds a file.
// A derived finder says which file name is looked for.
class VEXOBASE_API VEXOFileFinder : public VEXOAllocated {
public:
  virtual ~VEXOFileFinder();
  // The file name to look for when asked for `name`.
  virtual VEXOResult GetExactName(const VEXOString& name, VEXOString& exact) = 0;

  // The first directory of the search path, in order, where the exact name
  // is a file (a directory does not count), with its closing "/". The
  // entries are split at ":", empty entries kept (an empty entry stands
  // for the root directory "/"). Failure, with directory emptied, when no
  // entry holds the file, the search path is not set or the name cannot
  // be made.
  VEXOResult Find(VEXOString& directory);

protected:
  explicit VEXOFileFinder(const VEXOString& name);

  // The name as the caller gave it.
  VEXOString fileName;
};

// Finds a shared library by its name without platform decoration: the file
// looked for is the name with the suffix of AddSuffix and the extension
// ".so".
class VEXOBASE_API VEXOSharedLibFileFinder : public VEXOFileFinder {
public:
  explicit VEXOSharedLibFileFinder(const VEXOString& name);

  // Prefix, suffix and extension applied in this order.
  VEXOResult GetExactName(const VEXOString& name, VEXOString& exact) override;
  // Text a derived finder appends to the name before the extension (a
  // build variant, for instance); the base appends nothing.
  virtual VEXOResult AddSuffix(VEXOString& name);

  // Shared libraries are named without a prefix: nothing is added.
  VEXOResult AddPrefix(VEXOString& name);
  // Appends ".so".
  VEXOResult AddExtension(VEXOString& name);
};

#endif
