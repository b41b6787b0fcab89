#ifndef VEXOBASE_EXCHANGE_VEXOFORMATREADER_H
#define VEXOBASE_EXCHANGE_VEXOFORMATREADER_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/exchange/VEXOSectionReader.h>
#include <vexobase/exchange/VEXOSectionedFormat.h>
#include <vexobase/files/VEXOFile.h>

// The reader of one sectioned format. The derived format installs its
// typed buffer on the file (`buffer`), splits the file into section
// readers and lists them as header, file-information or data sections; it
// owns them and their entity readers and lets them go in
// ReleaseEntityReaders. Without a buffer there are no sections.
class VEXOBASE_API VEXOFormatReader : public VEXOFormatOf<VEXOSectionReader> {
public:
  // No buffer and no sections yet.
  explicit VEXOFormatReader(const VEXOFileHandle& file);
  VEXOFormatReader(const VEXOFormatReader& other);
  ~VEXOFormatReader() override;

  // VEXO_RESULT_NOT_IMPLEMENTED unless overridden.
  virtual VEXOResult ReleaseEntityReaders();
  virtual VEXOResult Resolve();
  // The buffer's SetOffset (only inside its handler's current window);
  // VEXO_RESULT_FAILURE without a buffer.
  virtual VEXOResult ResetBufferToPosition(unsigned long position);
};

class VEXOBASE_API VEXOFormatReaderHandle : public VEXOTypedHandle<VEXOFormatReader> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
