#ifndef VEXOBASE_TEXT_VEXOSTRINGUNICODEWCHARUTIL_H
#define VEXOBASE_TEXT_VEXOSTRINGUNICODEWCHARUTIL_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/text/VEXOString.h>

// A zero-terminated UTF-16 copy of a string for the span of a statement,
// for interfaces that take UTF-16 units. Null when the copy failed.
class VEXOBASE_API VEXOStringUnicodeWCharUtil {
public:
  explicit VEXOStringUnicodeWCharUtil(const VEXOString& text);
  virtual ~VEXOStringUnicodeWCharUtil();

  VEXOStringUnicodeWCharUtil(const VEXOStringUnicodeWCharUtil&) = delete;
  VEXOStringUnicodeWCharUtil& operator=(const VEXOStringUnicodeWCharUtil&) = delete;

  operator const unsigned short*() const { return buffer_; }

private:
  unsigned short* buffer_;
};

#endif
