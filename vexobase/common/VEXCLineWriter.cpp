#include <vexobase/common/VEXCLineWriter.h>

#include <atomic>

namespace {

// Constant-initialised, so that it is null before any initialiser runs.
std::atomic<VEXCLineWriter> lineWriter{nullptr};

} // namespace

void VEXCSetLineWriter(VEXCLineWriter writer) { lineWriter.store(writer, std::memory_order_release); }

void VEXCWriteLine(VEXOOutputStream* stream, const char* text, int length) {
  if (const VEXCLineWriter writer = lineWriter.load(std::memory_order_acquire))
    writer(stream, text, length);
}
