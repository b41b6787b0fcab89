#include <vexobase/stream/VEXOInputStream.h>

#include <algorithm>

#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/core/Gk_Exception.h>

namespace {

// How much the default skip reads at a time.
constexpr long kSkipPiece = 8192;

[[noreturn]] void raiseUnsupported() { Gk_ErrMgr::raise(Gk_IOException("Gk_IOException")); }

} // namespace

VEXOInputStream::~VEXOInputStream() { source = nullptr; }

int VEXOInputStream::readChar() {
  char c;
  if (read(&c, 1) < 1)
    return -1;
  return static_cast<unsigned char>(c);
}

long VEXOInputStream::skip(long n) {
  // The scratch buffer is the caller's stack: threads that skip at the same
  // time never share it.
  char scratch[kSkipPiece];
  long skipped = 0;
  while (skipped < n) {
    const int piece = static_cast<int>(std::min(n - skipped, kSkipPiece));
    const int got = read(scratch, piece);
    if (got <= 0)
      break;
    skipped += got;
  }
  return skipped;
}

int VEXOInputStream::available() const { raiseUnsupported(); }

bool VEXOInputStream::add(char) { raiseUnsupported(); }

bool VEXOInputStream::add(const Gk_String&) { raiseUnsupported(); }

long VEXOInputStream::getCurrentOffset() const { raiseUnsupported(); }

void VEXOInputStream::setOffset(long) { raiseUnsupported(); }

void VEXOInputStream::reFill() {}

char* VEXOInputStream::getCurrentPacket(int&, int&) { return nullptr; }
