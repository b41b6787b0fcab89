#ifndef VEXOBASE_DIAGNOSTICS_VEXOERROR_H
#define VEXOBASE_DIAGNOSTICS_VEXOERROR_H

#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>

class VEXOOutputStream;

// A result code with a description and the source location where the
// error arose: the heavier companion of VEXOResult, which can print itself
// and travel to the listeners in a VEXOErrorEvent.
//
// Its static Printf is the library's error print channel: it formats a
// message and fires it as an error event.
class VEXOBASE_API VEXOError : public VEXOAllocated {
public:
  // An error whose code nobody set is undetermined, like a VEXOResult.
  VEXOError();
  VEXOError(long code);
  VEXOError(long code, const VEXOString& description);
  VEXOError(const VEXOError& other);
  VEXOError& operator=(const VEXOError& other);

  virtual ~VEXOError();
  virtual VEXOResult SetDescription(VEXOString& text);
  // For a description held in a temporary or a constant: goes through the
  // virtual form, so that a derived error sees every change.
  VEXOResult SetDescription(const VEXOString& text);
  virtual VEXOResult GetDescription(VEXOString& out) const;
  // One line: "Error Description : " and the description, or "Error " and
  // the code when there is no description; nothing for code 0.
  virtual void GetFormattedDescription(VEXOOutputStream* stream) const;

  long GetErrorType() const { return code; }

  // `file` is 8-bit text in the default code page; null gives no name.
  void SetSourceFileInfo(const char* file, int line);
  const VEXOString& GetSourceFile() const { return sourceFile; }
  int GetSourceLine() const { return sourceLine; }

  // Formats the message by the printf rules (cut to 1023 characters) and
  // fires it as an error event; a null format fires nothing.
  static void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

  // The general failure (code VEXO_RESULT_FAILURE, nothing else set) that
  // error events built from a message refer to. Built before every other
  // object of the library and never changed by it.
  static VEXOError FAIL_ERROR;

private:
  std::int32_t code;
  VEXOString description;
  VEXOString sourceFile;
  std::int32_t sourceLine;
};

#endif
