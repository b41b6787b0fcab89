// The file-system side of VEXOFilePath: where the canonical "\" text meets
// the platform. A path reaches a system call only through PlatformPath, so
// the length limit and the conversion to UTF-8 with "/" separators are kept
// in one place.

#include <vexobase/files/VEXOFilePath.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The longest mode text a stream is opened with.
constexpr std::size_t kMaxModeLength = 15;

// The platform form of one path, held on the stack.
class PlatformPath {
public:
  explicit PlatformPath(const VEXOFilePath& path)
      : fits_(path.GetPlatformBuffer(text_, sizeof text_).IsSuccess()) {}

  // False when the path was refused: too long, or without a UTF-8 form.
  bool Fits() const { return fits_; }
  const char* Text() const { return text_; }

private:
  char text_[VEXO_MAX_PLATFORM_PATH];
  bool fits_;
};

VEXOResult ResultOf(bool ok) { return ok ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE; }

// A rename that never replaces an existing target, as callers of the
// library expect; a plain POSIX rename would overwrite it silently.
bool RenameWithoutReplacing(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS)
    return false;
  // The file system cannot refuse the replacement itself.
  struct stat target;
  if (lstat(to, &target) == 0 || errno != ENOENT)
    return false;
  return std::rename(from, to) == 0;
}

// Reads one field of the status record into out, which is written only
// when the status call and the field's own check succeed.
template <class T, class Read>
VEXOResult ReadStatusField(const VEXOFilePath& path, T& out, Read read) {
  struct stat st;
  const VEXOResult result = path.GetFileStats(st);
  if (!result.IsSuccess())
    return result;
  return ResultOf(read(st, out));
}

} // namespace

VEXOResult VEXOFilePath::GetPlatformBuffer(char* buffer, int size) const {
  if (buffer == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  if (size <= 0)
    return VEXO_RESULT_FAILURE;
  buffer[0] = '\0';
  // The same limit as the wide buffer of VEXO_MAX_PATH units.
  if (path_.length() + 1 > VEXO_MAX_PATH)
    return VEXO_RESULT_FAILURE;
  if (!path_.convertToUTF8(buffer, size).IsSuccess()) {
    buffer[0] = '\0';
    return VEXO_RESULT_FAILURE;
  }
  for (char* c = buffer; *c != '\0'; ++c) {
    if (*c == '\\')
      *c = '/';
  }
  return VEXO_RESULT_SUCCESS;
}

bool VEXOFilePath::DoesFileExist() const {
  const PlatformPath path(*this);
  if (!path.Fits())
    return false;
  // Not blocking: a FIFO without a writer must not hang an existence test.
  const int fd = open(path.Text(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat st;
  const bool isFile = fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  close(fd);
  return isFile;
}

std::FILE* VEXOFilePath::OpenFile(const char* mode) const {
  if (mode == nullptr || strnlen(mode, kMaxModeLength + 1) > kMaxModeLength)
    return nullptr;
  const PlatformPath path(*this);
  if (!path.Fits())
    return nullptr;
  std::FILE* stream = std::fopen(path.Text(), mode);
  // A directory opens for reading here, but it is not a file: refuse it as
  // a missing one.
  struct stat st;
  if (stream != nullptr && (fstat(fileno(stream), &st) != 0 || S_ISDIR(st.st_mode))) {
    std::fclose(stream);
    errno = EISDIR;
    return nullptr;
  }
  return stream;
}

VEXOResult VEXOFilePath::RenameFile(const VEXOFilePath& newPath) const {
  if (!IsValid() || !newPath.IsValid())
    return VEXO_RESULT_INVALID_ARGUMENT;
  const PlatformPath from(*this);
  const PlatformPath to(newPath);
  return ResultOf(from.Fits() && to.Fits() && RenameWithoutReplacing(from.Text(), to.Text()));
}

bool VEXOFilePath::RemoveFile() const {
  if (!IsValid())
    return false;
  // unlink, not remove: remove would also take an empty directory.
  const PlatformPath path(*this);
  return path.Fits() && unlink(path.Text()) == 0;
}

VEXOResult VEXOFilePath::MakeDirectory() const {
  if (!IsValid())
    return VEXO_RESULT_INVALID_ARGUMENT;
  const PlatformPath path(*this);
  return ResultOf(path.Fits() && mkdir(path.Text(), 0777) == 0);
}

VEXOResult VEXOFilePath::RemoveEmptyDirectory() const {
  if (!IsValid())
    return VEXO_RESULT_INVALID_ARGUMENT;
  const PlatformPath path(*this);
  return ResultOf(path.Fits() && rmdir(path.Text()) == 0);
}

VEXOResult VEXOFilePath::GetFileStats(struct stat& st) const {
  if (!IsValid())
    return VEXO_RESULT_FAILURE;
  const PlatformPath path(*this);
  struct stat status;
  if (!path.Fits() || stat(path.Text(), &status) != 0)
    return VEXO_RESULT_FAILURE;
  st = status;
  return VEXO_RESULT_SUCCESS;
}

VEXOResult VEXOFilePath::GetFileSize(long& size) const {
  // The size is a 32-bit count: a larger file fails instead of wrapping.
  return ReadStatusField(*this, size, [](const struct stat& st, long& out) {
    if (st.st_size > INT32_MAX)
      return false;
    out = static_cast<long>(st.st_size);
    return true;
  });
}

VEXOResult VEXOFilePath::GetCreationDate(std::int64_t& t) const {
  return ReadStatusField(*this, t, [](const struct stat& st, std::int64_t& out) {
    out = st.st_ctime;
    return true;
  });
}

VEXOResult VEXOFilePath::GetLastAccessDate(std::int64_t& t) const {
  return ReadStatusField(*this, t, [](const struct stat& st, std::int64_t& out) {
    out = st.st_atime;
    return true;
  });
}

VEXOResult VEXOFilePath::GetLastModificationDate(std::int64_t& t) const {
  return ReadStatusField(*this, t, [](const struct stat& st, std::int64_t& out) {
    out = st.st_mtime;
    return true;
  });
}

VEXOFilePath VEXOFilePath::GetCurrentWorkingDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr)
    return VEXOFilePath();
  const VEXOString text(buffer, "UTF-8");
  if (text.length() + 1 > VEXO_MAX_PATH)
    return VEXOFilePath();
  return VEXOFilePath(text);
}
