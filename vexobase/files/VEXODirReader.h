#ifndef VEXOBASE_FILES_VEXODIRREADER_H
#define VEXOBASE_FILES_VEXODIRREADER_H

#include <cstdint>

#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/text/VEXOString.h>

// The files of one directory whose extension belongs to a chosen set, for
// translators that collect the member files of a multi-file model:
//
//   VEXODynamicArray<VEXOString> extensions;
//   extensions.add(VEXOString("prt"));
//   VEXODirReader reader;
//   reader.SetValidExtension(extensions);
//   reader.readDir(VEXOString("models\\engine"));
//   VEXODynamicArray<VEXOString> parts = reader.findFile(VEXOString("engine_"));
//
// Extensions are compared without regard to case, and a numbered version
// counts as its file: with "prt" valid, "a.PRT" and "a.prt.12" are listed,
// "a.prt.0", "a.prt.x" and "a.prt.bak" are not. Every entry of the
// directory takes part, subdirectories and "." and ".." included, so a
// directory named "b.prt" is listed too. An empty set accepts nothing.
//
// A reader reads once. Entries are names without their directory, in the
// order the platform lists them until sortEntries(). Copies are independent.
class VEXOBASE_API VEXODirReader : public VEXOAllocated {
public:
  // The separator put between the directory and the search pattern.
  static const char* const _szDirSep;

  VEXODirReader();
  VEXODirReader(const VEXODirReader& other);
  VEXODirReader& operator=(const VEXODirReader& other);
  virtual ~VEXODirReader();

  // The extensions, without their dot.
  void SetValidExtension(const VEXODynamicArray<VEXOString>& extensions);

  // Lists the directory and makes the reader valid: true also when the
  // directory does not exist or holds no valid entry (the reader is then
  // valid and empty). False for an empty name and for a reader that is
  // already valid, which keeps its entries. A directory whose search
  // pattern (the name, "\" and "*") takes more than 255 UTF-16 units lists
  // nothing.
  bool readDir(const VEXOString& directory);

  int getEntries() const;
  VEXODynamicArray<VEXOString> getDirInfo() const;
  // Takes the names as the entries, as they are; the reader becomes valid.
  void setDirInfo(const VEXODynamicArray<VEXOString>& names);
  bool isValid() const;

  // The entries that begin with prefix, ignoring case, in entry order. The
  // counting form answers the prefix alone and a count of 0 when none does.
  VEXODynamicArray<VEXOString> findFile(const VEXOString& prefix) const;
  VEXODynamicArray<VEXOString> findFile(const VEXOString& prefix, int& count) const;

  // Names equal without regard to case keep their order; others follow
  // VEXOString's case-sensitive order.
  void sortEntries();

  // One line per entry, "entry %d = %s \n" with the position from 0 and the
  // name in US-ASCII, into the file (created or truncated). Nothing happens
  // when it cannot be opened.
  void printEntries(const char* fileName) const;

  // The name's last extension is a valid one, or is a number other than 0
  // that follows a valid one.
  bool hasValidExtension(const VEXOString& name) const;

private:
  void initDirName(const VEXOString& directory);
  void deleteList();
  // Appends the valid entries of the directory the pattern names.
  void DirParsingForWindows(VEXOString& pattern);
  bool isValidExtension(const VEXOString& extension) const;

  bool valid_;
  std::int32_t entryCount_;
  VEXOString dirName_;
  VEXODynamicArray<VEXOString> entries_;
  VEXODynamicArray<VEXOString> validExtensions_;
};

#endif
