#include <vexobase/files/VEXOFileOutputStream.h>

// Built ahead of every initialiser of default priority, so the library's
// own start-up code (the console logger) may write to it, and destroyed
// after them.
VEXOFileOutputStream VEXOFileOutputStream::console __attribute__((init_priority(101)));

VEXOFileOutputStream::VEXOFileOutputStream()
    : descriptor_(new VEXOFileDescriptor(1, VEXOFileDescriptor::IOModeWrite)) {}

VEXOFileOutputStream::VEXOFileOutputStream(const VEXOFilePath& path)
    : descriptor_(new VEXOFileDescriptor(path, VEXOFileDescriptor::IOModeWrite)) {}

VEXOFileOutputStream::VEXOFileOutputStream(std::FILE* file)
    : descriptor_(new VEXOFileDescriptor(file, VEXOFileDescriptor::IOModeWrite)) {}

VEXOFileOutputStream::VEXOFileOutputStream(VEXOFileDescriptor* descriptor) : descriptor_(descriptor) {}

VEXOFileOutputStream::VEXOFileOutputStream(const VEXOFileOutputStream& other) = default;

VEXOFileOutputStream& VEXOFileOutputStream::operator=(const VEXOFileOutputStream& other) = default;

VEXOFileOutputStream::~VEXOFileOutputStream() = default;

void VEXOFileOutputStream::write(const char* const data, int len) {
  if (descriptor_.IsValid() && len > 0)
    descriptor_->writeBytes(data, static_cast<unsigned>(len), -1);
}

void VEXOFileOutputStream::flush() {
  if (descriptor_.IsValid())
    descriptor_->commit();
}

void VEXOFileOutputStream::close() {}
