/*
 * Hands out C streams for a file and tracks who must close them. Ownership is held in two fields
 * together: a non-null stream_ with an openType_ other than FilePointerNone is the object's own.
 * GetFilePointer sets that pair, while Close, RenameFile and the destructor act on it through
 * OwnsStream.
 */
#include <vexobase/files/VEXOFile.h>

VEXOFile::VEXOFile() : stream_(nullptr), descriptor_(-1), openType_(FilePointerNone) {}

VEXOFile::VEXOFile(const VEXOFilePath& path)
    : stream_(nullptr), path_(path), descriptor_(-1), openType_(FilePointerNone) {}

VEXOFile::VEXOFile(const VEXOString& path)
    : stream_(nullptr), path_(path), descriptor_(-1), openType_(FilePointerNone) {}

VEXOFile::VEXOFile(const char* path)
    : stream_(nullptr), path_(path), descriptor_(-1), openType_(FilePointerNone) {}

VEXOFile::VEXOFile(int descriptor)
    : stream_(nullptr), descriptor_(descriptor >= 0 ? descriptor : -1), openType_(FilePointerNone) {}

// openType_ stays FilePointerNone, which is what keeps Close from closing the caller's stream.
VEXOFile::VEXOFile(std::FILE* stream) : stream_(stream), descriptor_(-1), openType_(FilePointerNone) {}

VEXOFile::~VEXOFile() { Close(); }

VEXOResult VEXOFile::GetFilePointer(std::FILE*& out, VEXOFilePointerOpenType type) {
  if (type != FilePointerNone) {
    if (OwnsStream())
      std::fclose(stream_);
    // A caller's stream is only forgotten.
    stream_ = nullptr;
    // Without a valid path nothing replaces the stream just dropped, so the call fails with out
    // null.
    if (path_.IsValid())
      stream_ = path_.OpenFile(type == FilePointerText ? "r" : "rb");
    openType_ = type;
  }
  out = stream_;
  return stream_ != nullptr ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE;
}

VEXOResult VEXOFile::GetFilePointer(std::FILE*& out) { return GetFilePointer(out, FilePointerNone); }

VEXOFile::VEXOFilePointerOpenType VEXOFile::GetFilePointerOpenType() const { return openType_; }

VEXOResult VEXOFile::GetFileDescriptor(int& out) const {
  if (descriptor_ < 0)
    return VEXO_RESULT_FAILURE;
  out = descriptor_;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOFile::GetFileName(VEXOString& out) const {
  if (!path_.IsValid())
    return VEXO_RESULT_FAILURE;
  out = path_.GetPath();
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOFile::GetFilePath(VEXOFilePath& out) const {
  if (!path_.IsValid())
    return VEXO_RESULT_FAILURE;
  out = path_;
  return VEXO_RESULT_SUCCESS;
}

bool VEXOFile::IsValidFile() const {
  // Descriptor 1 alone is enough, 7 alone is not, though GetFileDescriptor hands out both.
  return stream_ != nullptr || path_.IsValid() || (descriptor_ >= 0 && descriptor_ <= 2);
}

void VEXOFile::Close() {
  // A second call stops here too, as stream_ is null after the first.
  if (!OwnsStream())
    return;
  std::fclose(stream_);
  stream_ = nullptr;
  descriptor_ = -1;
  openType_ = FilePointerNone;
}

bool VEXOFile::RemoveFile() {
  if (openType_ != FilePointerNone || !path_.RemoveFile())
    return false;
  path_ = VEXOFilePath();
  return true;
}

VEXOResult VEXOFile::RenameFile(const VEXOFilePath& newPath) {
  if (OwnsStream())
    return VEXO_RESULT_FAILURE;
  const VEXOResult result = path_.RenameFile(newPath);
  // The path changes only after the rename worked, so a failure leaves it naming the old file.
  if (result.IsSuccess())
    path_ = newPath;
  return result;
}
