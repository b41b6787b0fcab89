/*
 * Opens or borrows a log file and ties a logger to it. The constructors that open a file go
 * through Open, which puts the file under a shared count before it starts the logger; a borrowed
 * file gets no such count and stays open.
 */
#include <vexobase/diagnostics/VEXOLogFileWrapper.h>

#include <vexobase/files/VEXOFilePath.h>

class VEXOLogFileWrapper::SharedFile : public VEXOReferenceCount {
public:
  explicit SharedFile(std::FILE* file) : file_(file) {}
  // file_ is never null here, since Open returns early on null.
  ~SharedFile() override { std::fclose(file_); }

private:
  std::FILE* file_;
};

VEXOLogFileWrapper::VEXOLogFileWrapper(bool read) : file(nullptr), borrowed(false) {
  Open(std::fopen(read ? "tralo_read.log" : "tralo_write.log", "w"));
}

VEXOLogFileWrapper::VEXOLogFileWrapper(const VEXOFilePath& path) : file(nullptr), borrowed(false) {
  if (path.IsValid())
    Open(path.OpenFile("w"));
}

VEXOLogFileWrapper::VEXOLogFileWrapper(std::FILE* f) : file(f), borrowed(f != nullptr) {
  if (f != nullptr)
    logger.Initialize(f, VEXO_LEVEL_FROM_ENVIRONMENT);
}

VEXOLogFileWrapper::VEXOLogFileWrapper(const VEXOLogFileWrapper& other)
    : VEXOAllocated(other), file(other.file), logger(other.logger), borrowed(other.borrowed),
      shared_(other.shared_) {}

VEXOLogFileWrapper& VEXOLogFileWrapper::operator=(const VEXOLogFileWrapper& other) {
  if (this != &other) {
    // The stream that writes into the old file goes before the file.
    logger = other.logger;
    file = other.file;
    borrowed = other.borrowed;
    shared_ = other.shared_;
  }
  return *this;
}

VEXOLogFileWrapper::~VEXOLogFileWrapper() {
  // Members are destroyed in reverse order of declaration, so shared_ goes before logger and may
  // close the file; the logger therefore has to be stopped here.
  logger.Finalize();
  file = nullptr;
  borrowed = false;
}

void VEXOLogFileWrapper::Open(std::FILE* opened) {
  if (opened == nullptr)
    return;
  file = opened;
  shared_ = SharedFileHandle(new SharedFile(opened));
  logger.Initialize(opened, VEXO_LEVEL_FROM_ENVIRONMENT);
}
