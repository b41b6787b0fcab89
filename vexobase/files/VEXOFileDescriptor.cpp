/*
 * Does unbuffered I/O on a POSIX descriptor and settles who closes it. Opening a path creates an
 * Owner that copies share through owner_; a descriptor or stream handed in leaves owner_ empty.
 * Copies use the same descriptor and so the same file position, which seeks, reads and writes
 * move. Interrupted opens, reads and writes are repeated, so callers do not have to handle EINTR.
 */
#include <vexobase/files/VEXOFileDescriptor.h>

#include <cerrno>
#include <climits>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/core/Gk_Exception.h>

// Closes the descriptor when the last copy of the object that opened it
// goes away.
class VEXOFileDescriptor::Owner : public VEXOReferenceCount {
public:
  explicit Owner(int descriptor) : descriptor_(descriptor) {}
  ~Owner() override { ::close(descriptor_); }

private:
  int descriptor_;
};

namespace {

int OpenFlags(VEXOFileDescriptor::IOMode mode) {
  // Text and binary translation are one and the same here.
  switch (mode) {
  case VEXOFileDescriptor::IOModeWrite:
  case VEXOFileDescriptor::IOModeReadWrite:
    return O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
  default:
    return O_RDONLY | O_CLOEXEC;
  }
}

// The open descriptor, or -1. A directory is refused as if it were
// missing: it opens for reading here, but holds no bytes to read.
int OpenPath(const VEXOFilePath& path, VEXOFileDescriptor::IOMode mode) {
  char name[VEXO_MAX_PLATFORM_PATH];
  if (!path.GetPlatformBuffer(name, sizeof name).IsSuccess())
    return -1;
  int fd;
  do {
    fd = ::open(name, OpenFlags(mode), S_IRUSR | S_IWUSR);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return -1;
  struct stat st;
  // Checked on the open descriptor rather than on the name, so the answer is about the very file
  // that was opened.
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

VEXOFileDescriptor::IOMode ModeOf(int descriptor, VEXOFileDescriptor::IOMode mode) {
  if (mode != VEXOFileDescriptor::IOModeNone || descriptor < 0)
    return mode;
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags < 0)
    return mode;
  // The access mode is a value, not a set of flags, so it is masked out and compared: O_RDWR
  // combined with O_APPEND still gives IOModeReadWrite.
  switch (flags & O_ACCMODE) {
  case O_RDONLY:
    return VEXOFileDescriptor::IOModeRead;
  case O_WRONLY:
    return VEXOFileDescriptor::IOModeWrite;
  case O_RDWR:
    return VEXOFileDescriptor::IOModeReadWrite;
  default:
    return mode;
  }
}

// Counts stay within the int that reports them.
std::size_t Clamp(unsigned size) { return size > INT_MAX ? INT_MAX : size; }

} // namespace

VEXOFileDescriptor::VEXOFileDescriptor(const VEXOFilePath& path, IOMode mode)
    : descriptor_(OpenPath(path, mode)), mode_(mode) {
  // Checked before the Owner is made, since its destructor closes whatever number it was given.
  if (descriptor_ < 0)
    Gk_ErrMgr::raise(Gk_Exception("CANNOT_OPEN_FILE"));
  owner_ = OwnerHandle(new Owner(descriptor_));
}

VEXOFileDescriptor::VEXOFileDescriptor(int descriptor, IOMode mode)
    : descriptor_(descriptor), mode_(ModeOf(descriptor, mode)) {}

// A null stream becomes descriptor -1, on which later reads, writes and seeks fail. Bytes the
// stream holds in its own buffer are not seen here.
VEXOFileDescriptor::VEXOFileDescriptor(std::FILE* stream, IOMode mode)
    : VEXOFileDescriptor(stream != nullptr ? fileno(stream) : -1, mode) {}

VEXOFileDescriptor::VEXOFileDescriptor(const VEXOFileDescriptor& other)
    : VEXOReferenceCount(other), descriptor_(other.descriptor_), mode_(other.mode_), owner_(other.owner_) {}

VEXOFileDescriptor::~VEXOFileDescriptor() = default;

VEXOFileDescriptor& VEXOFileDescriptor::operator=(const VEXOFileDescriptor&) { return *this; }

void VEXOFileDescriptor::commit() {}

std::int32_t VEXOFileDescriptor::fileSize() {
  const off_t here = lseek(descriptor_, 0, SEEK_CUR);
  if (here < 0)
    return -1;
  const off_t end = lseek(descriptor_, 0, SEEK_END);
  lseek(descriptor_, here, SEEK_SET);
  // A size of 2147483647 is still reported; one byte more gives -1.
  return end >= 0 && end <= INT32_MAX ? static_cast<std::int32_t>(end) : -1;
}

long VEXOFileDescriptor::MoveTo(long position, int whence) {
  return static_cast<long>(lseek(descriptor_, static_cast<off_t>(position), whence));
}

long VEXOFileDescriptor::offset(long delta) { return MoveTo(delta, SEEK_CUR); }

long VEXOFileDescriptor::seek(long position) { return MoveTo(position, SEEK_SET); }

int VEXOFileDescriptor::readBytes(char* buffer, unsigned size, long position) {
  // The position is not put back afterwards, so a following call with -1 carries on where this one
  // ended.
  if (position != -1 && seek(position) < 0)
    return -1;
  ssize_t got;
  do {
    got = ::read(descriptor_, buffer, Clamp(size));
  } while (got < 0 && errno == EINTR);
  return static_cast<int>(got);
}

int VEXOFileDescriptor::writeBytes(const char* data, unsigned size, long position) {
  if (position != -1 && seek(position) < 0)
    return -1;
  // A pipe or terminal may take part of the data at a time.
  const std::size_t total = Clamp(size);
  std::size_t written = 0;
  while (written < total) {
    const ssize_t put = ::write(descriptor_, data + written, total - written);
    if (put < 0 && errno == EINTR)
      continue;
    // If 4096 of 10000 bytes went out before an error, 4096 is returned and the error is not
    // reported; -1 comes back only when nothing was written. A 0 also ends the loop, which might
    // otherwise never finish.
    if (put <= 0)
      return written > 0 ? static_cast<int>(written) : static_cast<int>(put);
    written += static_cast<std::size_t>(put);
  }
  return static_cast<int>(written);
}
