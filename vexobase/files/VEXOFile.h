#ifndef VEXOBASE_FILES_VEXOFILE_H
#define VEXOBASE_FILES_VEXOFILE_H

#include <cstdint>
#include <cstdio>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/text/VEXOString.h>

// A shared description of one file, known by a path, by a C stream the
// caller opened, or by a descriptor number. Readers ask it for a C stream;
// it opens one on its path when asked and closes only what it opened
// itself, so a caller's stream is never closed behind the caller's back.
//
// Failures are reported by results only; nothing throws.
class VEXOBASE_API VEXOFile : public VEXOReferenceCount {
public:
  // Who opened the stream the object holds. Any value other than these
  // three asked of GetFilePointer behaves as FilePointerBinary.
  enum VEXOFilePointerOpenType : std::int32_t {
    // The object did not open it: there is none, or it is the caller's.
    FilePointerNone = 0,
    // Opened by the object for reading in text mode ("r").
    FilePointerText = 1,
    // Opened by the object for reading in binary mode ("rb").
    FilePointerBinary = 2,
  };

  // No stream, empty path, no descriptor.
  VEXOFile();
  explicit VEXOFile(const VEXOFilePath& path);
  // Paths built from the text, invalid characters kept.
  explicit VEXOFile(const VEXOString& path);
  explicit VEXOFile(const char* path);
  // The descriptor is kept when it is 0 or greater.
  explicit VEXOFile(int descriptor);
  // The caller's stream, never closed by this object.
  explicit VEXOFile(std::FILE* stream);
  // Closes a stream the object opened.
  ~VEXOFile() override;

  VEXOFile(const VEXOFile&) = delete;
  VEXOFile& operator=(const VEXOFile&) = delete;

  // With FilePointerNone, hands out the stream held (possibly null).
  // Otherwise drops the stream held (closing it when the object opened it)
  // and opens the path again from its start with "r" for FilePointerText or
  // "rb" for any other type; the type asked for is recorded even when the
  // open fails. VEXO_RESULT_SUCCESS when the stream handed out is not null.
  VEXOResult GetFilePointer(std::FILE*& out, VEXOFilePointerOpenType type);
  // The stream held; VEXO_RESULT_FAILURE and null when there is none.
  VEXOResult GetFilePointer(std::FILE*& out);
  VEXOFilePointerOpenType GetFilePointerOpenType() const;
  // The descriptor when there is one (0 or greater); out is untouched
  // otherwise.
  VEXOResult GetFileDescriptor(int& out) const;
  // The whole path text, when the path is valid.
  VEXOResult GetFileName(VEXOString& out) const;
  VEXOResult GetFilePath(VEXOFilePath& out) const;
  // A stream is held, the path is valid, or the descriptor is one of the
  // standard streams 0, 1 and 2.
  bool IsValidFile() const;
  // Closes a stream the object opened (then no stream, no descriptor,
  // FilePointerNone); a caller's stream stays held and open.
  void Close();
  // Removes the file by its path unless the object opened a stream itself;
  // on success the path becomes empty.
  bool RemoveFile();
  // Refused while the object holds a stream it opened; on success the
  // object's path becomes newPath.
  VEXOResult RenameFile(const VEXOFilePath& newPath);

private:
  bool OwnsStream() const { return stream_ != nullptr && openType_ != FilePointerNone; }

  std::FILE* stream_;
  VEXOFilePath path_;
  std::int32_t descriptor_;
  VEXOFilePointerOpenType openType_;
};

class VEXOBASE_API VEXOFileHandle : public VEXOTypedHandle<VEXOFile> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
