#ifndef VEXOBASE_EXCHANGE_VEXOFORMATWRITER_H
#define VEXOBASE_EXCHANGE_VEXOFORMATWRITER_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/exchange/VEXOSectionWriter.h>
#include <vexobase/exchange/VEXOSectionedFormat.h>
#include <vexobase/files/VEXOFile.h>

// The writer of one sectioned format; the writing mirror of
// VEXOFormatReader: the derived format installs its typed buffer, lists
// its section writers and lets them go in ReleaseEntityWriters.
class VEXOBASE_API VEXOFormatWriter : public VEXOFormatOf<VEXOSectionWriter> {
public:
  // No buffer and no sections yet.
  explicit VEXOFormatWriter(const VEXOFileHandle& file);
  VEXOFormatWriter(const VEXOFormatWriter& other);
  ~VEXOFormatWriter() override;

  // VEXO_RESULT_NOT_IMPLEMENTED unless overridden.
  virtual VEXOResult ReleaseEntityWriters();
  virtual VEXOResult Resolve();
  // The buffer's SetOffset; VEXO_RESULT_FAILURE without a buffer.
  virtual VEXOResult ResetBufferToPosition(unsigned long position);
};

class VEXOBASE_API VEXOFormatWriterHandle : public VEXOTypedHandle<VEXOFormatWriter> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
