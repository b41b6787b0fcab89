#ifndef VEXOBASE_TEXT_VEXOSTRINGASCIICHARUTIL_H
#define VEXOBASE_TEXT_VEXOSTRINGASCIICHARUTIL_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/text/VEXOString.h>

// A US-ASCII copy of a string for the span of a statement, typically to put
// a name into a printf-style message:
//
//   std::snprintf(line, sizeof line, "option %s unknown",
//                 static_cast<const char*>(VEXOStringAsciiCharUtil(name)));
//
// Characters that ASCII cannot hold become the converter's substitution
// byte, or substituteChar when substitute is true. The copy is null when no
// converter can be had.
class VEXOBASE_API VEXOStringAsciiCharUtil {
public:
  VEXOStringAsciiCharUtil(const VEXOString& text, bool substitute = false, char substituteChar = '_');
  virtual ~VEXOStringAsciiCharUtil();

  VEXOStringAsciiCharUtil(const VEXOStringAsciiCharUtil&) = delete;
  VEXOStringAsciiCharUtil& operator=(const VEXOStringAsciiCharUtil&) = delete;

  operator const char*() const { return buffer_; }

private:
  char* buffer_;
};

#endif
