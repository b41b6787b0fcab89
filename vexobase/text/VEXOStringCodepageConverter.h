#ifndef VEXOBASE_TEXT_VEXOSTRINGCODEPAGECONVERTER_H
#define VEXOBASE_TEXT_VEXOSTRINGCODEPAGECONVERTER_H

#include <cstddef>

#include <vexobase/concurrency/VEXOMutex.h>
#include <vexobase/core/VEXOExport.h>

struct UConverter;

// The process-wide cache of ICU code page converters through which every
// 8-bit conversion of the library goes, so that each code page name is
// opened once per process instead of once per string.
//
// The cache is an open-addressing table keyed by the code page name (null
// stands for ICU's default converter), guarded by its mutex. Names that ICU
// cannot open are not cached: a later attempt asks ICU again.
//
// An ICU converter keeps conversion state and must never be used by two
// threads at once. Open therefore hands each thread its own converter for
// a name, cloned from the cached one on the thread's first request and
// closed when the thread ends; use it within the calling thread only. After
// the thread's converters are gone (static destruction at exit), Open hands
// out the shared converter itself.
//
// Every converter it hands out writes the code page's substitution for each
// character the code page cannot hold, default-ignorable characters
// included: none vanishes from the converted text.
class VEXOBASE_API VEXOStringCodepageConverter {
public:
  // The singleton, built on first use and destroyed at unload.
  static VEXOStringCodepageConverter* Instance();

  // The calling thread's converter for name, reset to its initial state;
  // null when ICU cannot open name.
  UConverter* Open(const char* name);
  // Open(name), or the default converter when name cannot be opened.
  UConverter* GetBestCodepageConverter(const char* name);

  VEXOStringCodepageConverter(const VEXOStringCodepageConverter&) = delete;
  VEXOStringCodepageConverter& operator=(const VEXOStringCodepageConverter&) = delete;

private:
  // A bucket is free while its converter is null: failures are never
  // stored, so every entry holds an open converter.
  struct Entry {
    char* name;
    UConverter* converter;
  };

  VEXOStringCodepageConverter();
  ~VEXOStringCodepageConverter();

  // The shared converter for name, opened and cached on first request;
  // called with the mutex held.
  UConverter* lookupOrOpen(const char* name);
  Entry* find(const char* name) const;
  void grow();

  Entry* buckets_;
  std::size_t bucketCount_;
  std::size_t entryCount_;
  VEXOMutex mutex_;
};

#endif
