#include <vexobase/text/VEXOStringCodepageConverter.h>

#include <atomic>
#include <cstdint>
#include <cstring>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/uvernum.h>

#include <vexobase/core/VEXOMemoryManager.h>

namespace {

// Built for 12 names at load factor 0.75: 12 * 4/3 + 1.
constexpr std::size_t kInitialBuckets = 17;

// Set once the singleton is gone, so that a conversion run by a static
// destructor after that point gets no converter instead of a dead one.
std::atomic<bool> gCacheDestroyed{false};

// Null equals only null, so the default converter's key stays distinct from an empty name; the
// test also keeps null away from strcmp.
bool sameName(const char* a, const char* b) {
  if (a == nullptr || b == nullptr)
    return a == b;
  return std::strcmp(a, b) == 0;
}

// h = h * 33 + c over the bytes taken as signed; modulo 2^32 arithmetic.
std::uint32_t hashName(const char* name) {
  // Null and "" both hash to 0, and sameName then tells them apart. "AB" gives 65 * 33 + 66 =
  // 2211, which is bucket 1 of 17.
  std::uint32_t h = 0;
  if (name != nullptr) {
    for (const signed char* p = reinterpret_cast<const signed char*>(name); *p != 0; ++p)
      h = h * 33u + static_cast<std::uint32_t>(static_cast<std::int32_t>(*p));
  }
  return h;
}

// A null name stays null: it is the key of the default converter.
bool copyName(const char* name, char*& copy) {
  copy = nullptr;
  if (name == nullptr)
    return true;
  std::size_t size = std::strlen(name) + 1;
  copy = static_cast<char*>(VEXOMemoryManager::Allocate(size));
  if (copy == nullptr)
    return false;
  std::memcpy(copy, name, size);
  return true;
}

// ICU's substitution callback drops a default-ignorable character (U+00AD,
// U+200B, U+FEFF...) that the code page lacks, so that "1\u00AD000" would
// read as the number 1000. This one writes the substitution for every
// character without a form in the code page, ignorable or not.
void substituteEveryUnmapped(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t, UChar32,
                             UConverterCallbackReason reason, UErrorCode* status) {
  // Reset, close and clone notifications carry no character.
  if (reason > UCNV_IRREGULAR)
    return;
  *status = U_ZERO_ERROR;
  ucnv_cbFromUWriteSub(args, 0, status);
}

// Every converter handed out, cached or cloned, substitutes this way.
bool installSubstitution(UConverter* converter) {
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setFromUCallBack(converter, substituteEveryUnmapped, nullptr, nullptr, nullptr, &status);
  return U_SUCCESS(status);
}

UConverter* cloneConverter(const UConverter* shared) {
  UErrorCode status = U_ZERO_ERROR;
#if U_ICU_VERSION_MAJOR_NUM >= 71
  UConverter* clone = ucnv_clone(shared, &status);
#else
  UConverter* clone = ucnv_safeClone(shared, nullptr, nullptr, &status);
#endif
  if (U_FAILURE(status) || !installSubstitution(clone)) {
    ucnv_close(clone);
    return nullptr;
  }
  return clone;
}

// The calling thread's own converters. Kept trivially destructible so that
// it can still be read after the thread's destructors ran (retired is then
// set); ThreadConvertersReaper releases the converters at thread exit.
struct ThreadConverter {
  char* name;
  UConverter* converter;
};

struct ThreadConverters {
  ThreadConverter* items;
  int count;
  int capacity;
  bool retired;

  UConverter* find(const char* name) const {
    for (int i = 0; i < count; ++i) {
      if (sameName(items[i].name, name))
        return items[i].converter;
    }
    return nullptr;
  }

  // Takes over the converter only when it returns true; after false it is still the caller's to
  // close. Capacity goes 0, 4, 8, 16, and the entries move as plain bytes, so just the old array
  // is freed, not the names.
  bool add(const char* name, UConverter* converter) {
    if (count == capacity) {
      int grown = capacity == 0 ? 4 : capacity * 2;
      void* block = VEXOMemoryManager::Allocate(sizeof(ThreadConverter) * static_cast<std::size_t>(grown));
      if (block == nullptr)
        return false;
      ThreadConverter* larger = static_cast<ThreadConverter*>(block);
      if (count > 0)
        std::memcpy(larger, items, sizeof(ThreadConverter) * static_cast<std::size_t>(count));
      VEXOMemoryManager::Deallocate(items);
      items = larger;
      capacity = grown;
    }
    char* copy = nullptr;
    if (!copyName(name, copy))
      return false;
    items[count++] = ThreadConverter{copy, converter};
    return true;
  }

  void release() {
    for (int i = 0; i < count; ++i) {
      ucnv_close(items[i].converter);
      VEXOMemoryManager::Deallocate(items[i].name);
    }
    VEXOMemoryManager::Deallocate(items);
    items = nullptr;
    count = 0;
    capacity = 0;
    // Makes a later Open on this thread pass by the array; clones added after this point would
    // have nothing left to close them.
    retired = true;
  }
};

thread_local ThreadConverters tConverters = {nullptr, 0, 0, false};

struct ThreadConvertersReaper {
  bool armed = false;
  ~ThreadConvertersReaper() { tConverters.release(); }
};

thread_local ThreadConvertersReaper tReaper;

} // namespace

VEXOStringCodepageConverter* VEXOStringCodepageConverter::Instance() {
  static VEXOStringCodepageConverter instance;
  return &instance;
}

VEXOStringCodepageConverter::VEXOStringCodepageConverter() : buckets_(nullptr), bucketCount_(0), entryCount_(0) {
  void* block = VEXOMemoryManager::Allocate(sizeof(Entry) * kInitialBuckets);
  if (block != nullptr) {
    buckets_ = static_cast<Entry*>(block);
    bucketCount_ = kInitialBuckets;
    std::memset(buckets_, 0, sizeof(Entry) * kInitialBuckets);
  }
}

VEXOStringCodepageConverter::~VEXOStringCodepageConverter() {
  gCacheDestroyed.store(true, std::memory_order_relaxed);
  for (std::size_t i = 0; i < bucketCount_; ++i) {
    if (buckets_[i].converter != nullptr) {
      ucnv_close(buckets_[i].converter);
      VEXOMemoryManager::Deallocate(buckets_[i].name);
    }
  }
  VEXOMemoryManager::Deallocate(buckets_);
}

UConverter* VEXOStringCodepageConverter::Open(const char* name) {
  if (gCacheDestroyed.load(std::memory_order_relaxed))
    return nullptr;
  ThreadConverters& own = tConverters;
  if (!own.retired) {
    if (UConverter* converter = own.find(name)) {
      // An earlier conversion may have stopped in the middle of a character; the reset keeps that
      // state out of the next text.
      ucnv_reset(converter);
      return converter;
    }
  }

  VEXOMutex::LockGuard_t lock(mutex_);
  UConverter* shared = lookupOrOpen(name);
  if (shared == nullptr)
    return nullptr;
  ucnv_reset(shared);
  if (own.retired)
    return shared;
  // The shared converter is only read here, under the mutex; each thread
  // converts with its clone.
  UConverter* clone = cloneConverter(shared);
  if (clone == nullptr)
    return nullptr;
  // This use makes the thread construct its reaper, which registers the destructor that calls
  // release at thread exit. Without it the clones could outlive the thread.
  tReaper.armed = true;
  if (!own.add(name, clone)) {
    ucnv_close(clone);
    return nullptr;
  }
  return clone;
}

UConverter* VEXOStringCodepageConverter::GetBestCodepageConverter(const char* name) {
  UConverter* converter = Open(name);
  return converter != nullptr ? converter : Open(nullptr);
}

VEXOStringCodepageConverter::Entry* VEXOStringCodepageConverter::find(const char* name) const {
  if (bucketCount_ == 0)
    return nullptr;
  std::size_t i = hashName(name) % bucketCount_;
  // Ends because lookupOrOpen keeps at least one bucket free. Entries are never removed singly, so
  // reaching a free bucket proves the name absent.
  while (buckets_[i].converter != nullptr) {
    if (sameName(buckets_[i].name, name))
      return &buckets_[i];
    i = (i + 1) % bucketCount_;
  }
  return nullptr;
}

void VEXOStringCodepageConverter::grow() {
  std::size_t grownCount = bucketCount_ * 2;
  void* block = VEXOMemoryManager::Allocate(sizeof(Entry) * grownCount);
  if (block == nullptr)
    return;
  Entry* grown = static_cast<Entry*>(block);
  std::memset(grown, 0, sizeof(Entry) * grownCount);
  for (std::size_t i = 0; i < bucketCount_; ++i) {
    if (buckets_[i].converter == nullptr)
      continue;
    // Places depend on the bucket count: hash 20 starts at 3 of 17 but at 20 of 34. Names are
    // already unique here, so the probe looks only for a free bucket.
    std::size_t j = hashName(buckets_[i].name) % grownCount;
    while (grown[j].converter != nullptr)
      j = (j + 1) % grownCount;
    grown[j] = buckets_[i];
  }
  VEXOMemoryManager::Deallocate(buckets_);
  buckets_ = grown;
  bucketCount_ = grownCount;
}

UConverter* VEXOStringCodepageConverter::lookupOrOpen(const char* name) {
  if (Entry* entry = find(name))
    return entry->converter;

  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name, &status);
  if (converter == nullptr || U_FAILURE(status) || !installSubstitution(converter)) {
    ucnv_close(converter);
    return nullptr;
  }

  if (static_cast<double>(entryCount_ + 1) > static_cast<double>(bucketCount_) * 0.75)
    grow();
  char* copy = nullptr;
  // Linear probing needs a free bucket left after the insertion; a table
  // that could not grow may have none.
  if (entryCount_ + 1 >= bucketCount_ || !copyName(name, copy)) {
    ucnv_close(converter);
    return nullptr;
  }
  std::size_t i = hashName(name) % bucketCount_;
  while (buckets_[i].converter != nullptr)
    i = (i + 1) % bucketCount_;
  buckets_[i] = Entry{copy, converter};
  ++entryCount_;
  return converter;
}
