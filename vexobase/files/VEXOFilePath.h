#ifndef VEXOBASE_FILES_VEXOFILEPATH_H
#define VEXOBASE_FILES_VEXOFILEPATH_H

#include <cstdint>
#include <cstdio>

#include <sys/stat.h>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>

// The platform limit on a path: 259 UTF-16 units and the terminating NUL.
// Every operation that hands a path to the file system refuses a longer one
// exactly as it would a missing file.
inline constexpr int VEXO_MAX_PATH = 260;

// Bytes that the platform form (UTF-8, "/" separators, terminator included)
// of any path within VEXO_MAX_PATH can need: one UTF-16 unit never takes
// more than three UTF-8 bytes.
inline constexpr int VEXO_MAX_PLATFORM_PATH = (VEXO_MAX_PATH - 1) * 3 + 1;

// A file-system path as a value, with the path algebra translators need.
//
// The text is held in one canonical form: "\" is the only separator, and
// every "/" given on input becomes "\". The algebra (name, directory,
// extensions, joining, ResolveAgainst) works on that text alone and never
// touches the file system. Only at the moment a path reaches the platform
// is it converted to UTF-8 with "/" separators, so that names outside ASCII
// reach the file system intact.
//
// A path is valid when its text is not empty. File-system operations report
// failure by their result only; no operation throws.
class VEXOBASE_API VEXOFilePath : public VEXOAllocated {
public:
  // The empty, invalid path.
  VEXOFilePath();
  VEXOFilePath(const VEXOFilePath& other);
  // The text with "/" turned into "\"; with replaceInvalid, the characters a
  // file name cannot hold are then replaced (ReplaceInvalidCharacters).
  explicit VEXOFilePath(const VEXOString& path, bool replaceInvalid = false);
  // Narrow text in the default code page; a null pointer gives the empty path.
  explicit VEXOFilePath(const char* path, bool replaceInvalid = false);
  // The directory, a "\" unless the directory as given already ends with
  // one, then the name.
  VEXOFilePath(const VEXOString& directory, const VEXOString& name, bool replaceInvalid = false);
  // A text literal as the second argument would otherwise convert to the
  // flag and silently build the one-text path.
  VEXOFilePath(const VEXOString& directory, const char* name) = delete;
  virtual ~VEXOFilePath();

  // Copies the text unchanged.
  VEXOFilePath& operator=(const VEXOFilePath& other);

  // Queries: text only, no file-system access.
  virtual VEXOString GetPath() const;
  // The text after the last "\", or all of it.
  virtual VEXOString GetName() const;
  // The name up to its first ".".
  virtual VEXOString GetNameWithoutExtension() const;
  // The name up to its last ".".
  virtual VEXOString GetNameWithoutLastExtension() const;
  // The name after its last ".", without the dot; empty without a dot.
  virtual VEXOString GetLastExtension() const;
  // The text before the last "\"; empty without one.
  virtual VEXOString GetDirectory() const;
  virtual bool IsValid() const;
  // Begins with a separator, or with a drive such as "C:\".
  virtual bool IsAbsolute() const;
  // One leading "." of ext is ignored; the comparison ignores case.
  virtual bool HasLastExtensionIgnoringCase(const VEXOString& ext) const;

  // Appends "." and ext as they stand: a dot is always added, and the text
  // does not pass through the separator fix.
  virtual void AddExtension(const VEXOString& ext);
  // Replaces the name's last extension (or appends one); a "." is put in
  // front of ext unless it has one.
  virtual VEXOFilePath ReplaceLastExtension(const VEXOString& ext) const;
  // Replaces everything from the name's first "." on by ext, used as it
  // stands: callers pass the dot themselves.
  virtual VEXOFilePath ReplaceFirstExtension(const VEXOString& ext) const;
  // Where the file this path names is found when the file at base refers to
  // it: ever longer tails of this path are tried under base's directory,
  // skipping drive components and ".", never using a network server name.
  // The first candidate that exists is returned, else the longest one, else
  // the empty path. An existing absolute path is returned as it is.
  virtual VEXOFilePath ResolveAgainst(const VEXOFilePath& base) const;

  // True when the file opens for reading; a directory does not count.
  virtual bool DoesFileExist() const;
  // A C stream the caller owns and closes; null when the path or a mode of
  // more than 15 characters does not fit, or when the open fails; a
  // directory does not open, as if it were missing.
  virtual std::FILE* OpenFile(const char* mode) const;
  // Never replaces an existing file at newPath. This object keeps its text.
  virtual VEXOResult RenameFile(const VEXOFilePath& newPath) const;
  virtual bool RemoveFile() const;
  // One level: missing parents are not created.
  virtual VEXOResult MakeDirectory() const;
  virtual VEXOResult RemoveEmptyDirectory() const;

  // The file's status record. "Creation" is the status-change time.
  VEXOResult GetFileStats(struct stat& st) const;
  // The size as a 32-bit signed count of bytes; a file too large for that
  // gives VEXO_RESULT_FAILURE rather than a wrong size.
  VEXOResult GetFileSize(long& size) const;
  // Seconds since 1970-01-01 UTC.
  VEXOResult GetCreationDate(std::int64_t& t) const;
  VEXOResult GetLastAccessDate(std::int64_t& t) const;
  VEXOResult GetLastModificationDate(std::int64_t& t) const;

  // A new path: text begins with "." (an extension) and is appended
  // directly, or is joined with one "\".
  VEXOFilePath operator+(const VEXOString& text) const;

  // The process's working directory in canonical form; the empty path when
  // it cannot be read or does not fit VEXO_MAX_PATH.
  static VEXOFilePath GetCurrentWorkingDirectory();

  // The platform form of the path (UTF-8, "/" separators) for the library's
  // own calls into the file system. VEXO_RESULT_FAILURE, with an empty
  // buffer, when the path does not fit VEXO_MAX_PATH, the buffer is too
  // small (VEXO_MAX_PLATFORM_PATH bytes always suffice) or the text has no
  // UTF-8 form; VEXO_RESULT_INVALID_ARGUMENT for a null buffer.
  VEXOResult GetPlatformBuffer(char* buffer, int size) const;

protected:
  // A hook for derived classes; does nothing.
  virtual void Initialize();
  // Turns every "/" of text into "\".
  virtual void FixSeparator(VEXOString& text);

  // Positions in a path text, -1 when absent. Extension marks are looked up
  // at or after the last separator, so a dot in a directory never counts.
  static int GetLastSeparatorIndex(const VEXOString& text);
  static int GetNameIndex(const VEXOString& text);
  static int GetFirstExtensionIndex(const VEXOString& text);
  static int GetLastExtensionIndex(const VEXOString& text);

  // The UTF-16 form; VEXO_RESULT_FAILURE when size cannot hold it with its
  // terminator.
  VEXOResult GetWideCharacterBuffer(unsigned short* buffer, int size) const;
  // The same in the default code page, unrepresentable characters left as
  // the converter's substitution bytes.
  VEXOResult GetMBCSBuffer(char* buffer, int size) const;

  // Makes the name safe: each of \ / | " : * ? < > becomes "_". The
  // directory, a drive's ":" included, is left alone.
  void ReplaceInvalidCharacters();

private:
  void InitializeFromPathString(const VEXOString& path, bool replaceInvalid);

  VEXOString path_;
};

#endif
