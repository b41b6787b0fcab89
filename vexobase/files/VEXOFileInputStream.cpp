/*
 * Reads a file, a caller's C stream or standard input through a descriptor, with offset_ choosing
 * between two modes. While it is -1, reads and moves use the descriptor's own position; otherwise
 * they use and update offset_ alone. duplicate moves a stream into the second mode before copying
 * it, so neither stream's reads shift the other's position.
 */
#include <vexobase/files/VEXOFileInputStream.h>

#include <vexobase/text/Gk_String.h>

// Built ahead of every initialiser of default priority, so the library's
// own start-up code may read it, and destroyed after them.
VEXOFileInputStream VEXOFileInputStream::console __attribute__((init_priority(101)));

VEXOFileInputStream::VEXOFileInputStream()
    : size_(-1), offset_(-1), descriptor_(new VEXOFileDescriptor(0, VEXOFileDescriptor::IOModeRead)) {}

VEXOFileInputStream::VEXOFileInputStream(const VEXOFilePath& path)
    : size_(-1), offset_(-1), descriptor_(new VEXOFileDescriptor(path, VEXOFileDescriptor::IOModeRead)) {
  // Taken once, so bytes added to the file later do not show in available().
  size_ = descriptor_->fileSize();
}

VEXOFileInputStream::VEXOFileInputStream(std::FILE* file)
    : size_(-1), offset_(-1), descriptor_(new VEXOFileDescriptor(file, VEXOFileDescriptor::IOModeRead)) {
  size_ = descriptor_->fileSize();
}

VEXOFileInputStream::VEXOFileInputStream(const VEXOFileInputStream& other)
    : VEXOInputStream(other), size_(other.size_), offset_(other.offset_), descriptor_(other.descriptor_) {}

VEXOFileInputStream::~VEXOFileInputStream() = default;

VEXOFileInputStream& VEXOFileInputStream::operator=(const VEXOFileInputStream& other) {
  VEXOInputStream::operator=(other);
  size_ = other.size_;
  // Copied as it is: when it is -1, both streams read at the descriptor's one position, and a read
  // through either moves the other.
  offset_ = other.offset_;
  descriptor_ = other.descriptor_;
  return *this;
}

VEXOInputStream* VEXOFileInputStream::duplicate() {
  // A stream that has its own position keeps it: the descriptor's position
  // is then wherever the last reader of the shared descriptor left it.
  if (offset_ == -1)
    offset_ = static_cast<std::int32_t>(descriptor_->offset(0));
  return new VEXOFileInputStream(*this);
}

int VEXOFileInputStream::read(char* const data, int len) {
  if (len <= 0)
    return 0;
  const int got = descriptor_->readBytes(data, static_cast<unsigned>(len), offset_);
  // End of file (0) and errors (-1) must leave the stream's own position where it was.
  if (offset_ != -1 && got > 0)
    offset_ += got;
  return got;
}

long VEXOFileInputStream::Move(long delta) {
  if (offset_ == -1)
    return descriptor_->offset(delta);
  offset_ += static_cast<std::int32_t>(delta);
  return offset_;
}

long VEXOFileInputStream::skip(long n) { return Move(n); }

int VEXOFileInputStream::available() const { return static_cast<int>(size_ - getCurrentOffset()); }

bool VEXOFileInputStream::add(char) {
  // The character itself is ignored: nothing is pushed back, and the next read takes the byte from
  // the source again.
  Move(-1);
  return true;
}

bool VEXOFileInputStream::add(const Gk_String& s) {
  Move(-s.len());
  return true;
}

long VEXOFileInputStream::getCurrentOffset() const {
  return offset_ != -1 ? offset_ : descriptor_.GetInstance()->offset(0);
}

void VEXOFileInputStream::setOffset(long offset) {
  if (offset_ == -1)
    descriptor_->seek(offset);
  else
    offset_ = static_cast<std::int32_t>(offset);
}
