#ifndef VEXOBASE_TEXT_VEXOLOCALNUMERICLOCALEOVERRIDE_H
#define VEXOBASE_TEXT_VEXOLOCALNUMERICLOCALEOVERRIDE_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>

// Scope guard that switches the C numeric locale to "C" while numbers are
// read or written, so that exchange data always uses "." as its decimal
// separator; the destructor restores the locale found at construction.
//
// The C locale is process-wide: use one guard at a time, from one thread,
// and expect every other thread to see "C" meanwhile.
class VEXOBASE_API VEXOLocalNumericLocaleOverride {
public:
  VEXOLocalNumericLocaleOverride();
  ~VEXOLocalNumericLocaleOverride();

private:
  VEXOLocalNumericLocaleOverride(const VEXOLocalNumericLocaleOverride&) = delete;
  VEXOLocalNumericLocaleOverride& operator=(const VEXOLocalNumericLocaleOverride&) = delete;

  // Success when C reports a non-empty name for the current numeric locale.
  VEXOResult SaveCurrentNumericLocale();
  VEXOResult InitializeNumericLocale();
  // Nothing is restored when nothing was saved: setting the empty name
  // would switch to the environment's locale instead.
  VEXOResult RestoreNumericLocale();

  VEXOString savedLocale_;
};

#endif
