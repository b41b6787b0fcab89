#ifndef VEXOBASE_EXCHANGE_VEXOSECTIONWRITER_H
#define VEXOBASE_EXCHANGE_VEXOSECTIONWRITER_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/exchange/VEXOEntityWriter.h>
#include <vexobase/exchange/VEXOSectionedFormat.h>

class VEXOFormatWriter;

// One section of a sectioned file being written: the entity writers of its
// records in file order (the keys); the writing mirror of
// VEXOSectionReader.
class VEXOBASE_API VEXOSectionWriter : public VEXOSectionOf<VEXOEntityWriter> {
public:
  // No keys, cursor 0.
  explicit VEXOSectionWriter(VEXOBufferHandle buffer);
  ~VEXOSectionWriter() override;

  // Nothing; VEXO_RESULT_SUCCESS unless overridden.
  virtual VEXOResult PreProcess(VEXOFormatWriter* format);
  // Writes every key from the cursor on; the result of the last,
  // VEXO_RESULT_NO_SECTION_KEY when none is left.
  virtual VEXOResult Write();
  // Nothing; VEXO_RESULT_SUCCESS unless overridden.
  virtual VEXOResult PostProcess();

  int GetEntityWriterCount() const { return keys.size(); }
};

class VEXOBASE_API VEXOSectionWriterHandle : public VEXOTypedHandle<VEXOSectionWriter> {
public:
  using VEXOTypedHandle::VEXOTypedHandle;
};

#endif
