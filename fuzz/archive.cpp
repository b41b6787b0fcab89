// Arbitrary bytes read through VEXOArchive with one fixed schema (class
// tags, counts, counted strings, numbers, raw blocks) until the archive
// throws, which it must do once the bytes run out. The first byte chooses
// how many bytes the stream hands out per read (1 to 8, or all), so that
// values and strings also arrive in pieces.
//
// Besides crashes and leaks, the target checks that the archive never
// counts more bytes than the input holds and that reading allocates in
// proportion to the input, never to the lengths and counts it declares:
// the heap may grow during one input by at most three times its size (a
// string's bytes, their block and their UTF-16 text) plus a constant (one
// 64 KiB growth step of a string's block and small objects).

#include <vexobase/exchange/VEXOArchive.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <sanitizer/allocator_interface.h>

#include <vexobase/stream/VEXOInputStream.h>

namespace {

constexpr std::size_t kHeapAllowance = 72 * 1024;

void Check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "archive fuzz: %s\n", what);
    __builtin_trap();
  }
}

// The heap in use and its peak, kept by the sanitizer's allocation hooks.
std::size_t liveBytes = 0;
std::size_t peakBytes = 0;

void OnAllocate(const volatile void*, std::size_t size) {
  liveBytes += size;
  peakBytes = std::max(peakBytes, liveBytes);
}

void OnFree(const volatile void* block) {
  liveBytes -= __sanitizer_get_allocated_size(const_cast<const void*>(block));
}

class FuzzStream : public VEXOInputStream {
public:
  FuzzStream(const std::uint8_t* data, std::size_t size, int piece) : data_(data), size_(size), piece_(piece) {}

  VEXOInputStream* duplicate() override { return nullptr; }
  int read(char* const out, int len) override {
    const std::size_t n =
        std::min({static_cast<std::size_t>(len), static_cast<std::size_t>(piece_), size_ - position_});
    std::memcpy(out, data_ + position_, n);
    position_ += n;
    return static_cast<int>(n);
  }

private:
  const std::uint8_t* data_;
  std::size_t size_;
  int piece_;
  std::size_t position_ = 0;
};

// Reaches the protected string length.
struct Reader : VEXOArchive {
  using VEXOArchive::GetCStringLength;
  using VEXOArchive::VEXOArchive;
};

// Every loop reads at least one byte per turn, so the schema ends with the
// input.
void ReadSchema(Reader& archive) {
  for (;;) {
    VEXOString name;
    unsigned short tag = 0;
    if (archive.RestoreClassObject(name, &tag) == VEXO_RESULT_SUCCESS)
      archive.RestoreClassObject("CLine", &tag);
    const std::uint32_t count = archive.RestoreCount();
    for (std::uint32_t i = 0; i < count; ++i) {
      VEXOString text;
      archive.RestoreCString(text);
      Check(text.length() >= 0, "a restored string without text");
      short s;
      long l;
      float f;
      double d;
      archive >> s >> l >> f >> d;
      Check(f == f, "a float read as NaN");
    }
    char block[16];
    archive.Read(block, archive.GetCStringLength() % sizeof block);
    unsigned char c;
    int i;
    archive >> c >> i;
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The default code page's converter is built once, on first use.
  VEXOString warm("warm");
  __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const int piece = data[0] % 9 == 0 ? 1 << 30 : data[0] % 9;
  FuzzStream stream(data + 1, size - 1, piece);
  Reader archive(&stream);
  const std::size_t before = liveBytes;
  peakBytes = liveBytes;
  bool thrown = false;
  try {
    ReadSchema(archive);
  } catch (VEXOArchiveException* e) {
    Check(e->GetCause() == eArchiveShortRead || e->GetCause() == eArchiveNotANumber, "an unknown cause");
    delete e;
    thrown = true;
  }
  Check(thrown, "the schema ended without a throw");
  Check(archive.GetTotal() <= size - 1, "more bytes counted than the input holds");
  Check(peakBytes - before <= 3 * size + kHeapAllowance, "heap use beyond what the input can back");
  return 0;
}
