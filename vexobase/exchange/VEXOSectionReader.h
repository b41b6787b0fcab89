#ifndef VEXOBASE_EXCHANGE_VEXOSECTIONREADER_H
#define VEXOBASE_EXCHANGE_VEXOSECTIONREADER_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/exchange/VEXOEntityReader.h>
#include <vexobase/exchange/VEXOSectionedFormat.h>

class VEXOFormatReader;

// One section of a sectioned file: the entity readers of its records in
// file order (the keys), which the derived section fills and owns. Read
// runs them; the driver (VEXOReader) runs the keys of header and
// file-information sections itself, and data sections through PreProcess,
// Read and PostProcess.
class VEXOBASE_API VEXOSectionReader : public VEXOSectionOf<VEXOEntityReader> {
public:
  // No keys, cursor 0.
  explicit VEXOSectionReader(VEXOBufferHandle buffer);
  ~VEXOSectionReader() override;

  // Nothing; VEXO_RESULT_SUCCESS unless overridden.
  virtual VEXOResult PreProcess(VEXOFormatReader* format);
  // Reads every key from the cursor on; the result of the last,
  // VEXO_RESULT_NO_SECTION_KEY when none is left.
  virtual VEXOResult Read();
  // Nothing; VEXO_RESULT_SUCCESS unless overridden.
  virtual VEXOResult PostProcess();

  int GetEntityReaderCount() const { return keys.size(); }
};

class VEXOBASE_API VEXOSectionReaderHandle : public VEXOTypedHandle<VEXOSectionReader> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
