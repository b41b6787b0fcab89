#ifndef VEXOBASE_FILES_GK_FILEELEMENT_H
#define VEXOBASE_FILES_GK_FILEELEMENT_H

#include <cstdint>

#include <sys/stat.h>

#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/text/Gk_ROString.h>
#include <vexobase/text/Gk_String.h>

// One path of the older toolkit, in narrow text, with the file tests and
// changes its callers need. The path text is kept as given; "/" and "\"
// both separate components when it reaches the file system (it is used as
// UTF-8 with "/" separators there).
//
// Every test reads the file's status and answers false or 0 when the status
// cannot be read.
class VEXOBASE_API Gk_FileElement : public VEXOAllocated {
public:
  // The empty path.
  Gk_FileElement();
  Gk_FileElement(const char* path);
  Gk_FileElement(const Gk_String& path);
  Gk_FileElement(const Gk_FileElement& other) = default;
  Gk_FileElement& operator=(const Gk_FileElement& other) = default;
  virtual ~Gk_FileElement();

  bool exists() const;
  bool isFile() const;
  bool isDirectory() const;
  // The owner's read and write permissions.
  bool canRead() const;
  bool canWrite() const;
  // The size in bytes; 0 when unknown or beyond 32 bits.
  std::int32_t length() const;
  // Seconds since 1970-01-01 UTC of the last modification.
  std::int64_t lastModified() const;

  // The text after the last "/"; the whole path without one.
  Gk_String baseName() const;
  // The text before the last "/", else before the last "\", else ".".
  Gk_String dirName() const;
  // The base name up to its first ".".
  Gk_String identifier() const;
  // Cuts the path at its first "." (wherever it is) and appends "." and
  // extension: "c:/dir/file.tar.gz" with "x" becomes "c:/dir/file.x".
  void changeExtn(const char* extension);
  // Every "/" and "\" becomes "_".
  void flatten();
  // The rest of the path after base's path and a "/"; empty when the path
  // does not begin so.
  Gk_String relativeName(const Gk_FileElement& base) const;
  Gk_String pathName() const;

  bool erase() const;
  bool renameTo(const Gk_FileElement& target) const;
  // Creates the parent directory (dirName) and its missing ancestors when
  // it does not exist; true when it was created. False when it exists
  // already or cannot be created.
  bool ensureParent() const;

  // The working directory; empty when it cannot be read into 1024 bytes.
  static Gk_String getCurrentDir();

  // Never equal, not even to itself: callers compare pathName().
  bool operator==(const Gk_FileElement& other) const;

protected:
  // The status of the path; false when it cannot be read.
  bool status(struct stat& st) const;
  // The path as the platform takes it: "\" turned into "/".
  Gk_String platformPath() const;

  Gk_String path;
};

// A path seen as a directory.
class VEXOBASE_API Gk_DirElement : public Gk_FileElement {
public:
  using Gk_FileElement::Gk_FileElement;
  Gk_DirElement(const Gk_FileElement& element) : Gk_FileElement(element) {}

  // Creates the missing ancestors (through dirName), then the directory;
  // true when that last creation succeeds.
  bool mkdir() const;
  // Removes the directory, which must be empty.
  bool rmdir() const;
  // The path ends with a "." that does not follow another ".".
  bool isDot() const;
  bool isDotDot() const;

  // The entries of the directory, "." and ".." included, each as the
  // directory path, "/" and the entry name; empty when it cannot be read.
  VEXODynamicArray<Gk_FileElement> children() const;
  // The regular files below the directory, at any depth, whose path matches
  // pattern (Gk_ROString::matchPathPattern). Subdirectories are walked
  // once each, even when links lead back into them.
  VEXODynamicArray<Gk_FileElement> fetchLeafFiles(const Gk_ROString& pattern) const;
  // The directory's own path as read from its "." entry; empty when the
  // directory cannot be read.
  Gk_String fullPath() const;
};

#endif
