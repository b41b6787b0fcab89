#ifndef VEXOBASE_EXCHANGE_VEXOWRITER_H
#define VEXOBASE_EXCHANGE_VEXOWRITER_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/exchange/VEXOFormatWriter.h>
#include <vexobase/exchange/VEXOSectionedFormat.h>

// Runs the sections of a format writer in the order of the file; the
// writing mirror of VEXOReader, with the same results.
class VEXOBASE_API VEXOWriter : public VEXODriverOf<VEXOFormatWriter, VEXOFormatWriterHandle> {
public:
  explicit VEXOWriter(VEXOFormatWriterHandle writer);
  ~VEXOWriter() override;

  // Every key of every header section, written in order: the result of the
  // last key, VEXO_RESULT_NO_SECTION_KEY when the last section had none,
  // VEXO_RESULT_NO_HEADER_SECTION when there was no section.
  VEXOResult WriteHeaderSection();
  // The same over the file-information sections
  // (VEXO_RESULT_NO_FILE_INFO_SECTION); VEXO_RESULT_UNSUPPORTED_FILE_VERSION
  // from a key ends the pass with that answer.
  VEXOResult WriteFileInfoSection();
  // The format's PreprocessData, then each data section's PreProcess, Write
  // and PostProcess: the result of the last Write, or
  // VEXO_RESULT_NO_DATA_SECTION.
  VEXOResult WriteDataSection();
  // Calls the format's ReleaseEntityWriters; VEXO_RESULT_SUCCESS whatever
  // it answered (VEXO_RESULT_NO_FORMAT_READER without a format).
  VEXOResult ReleaseEntityWriters();
};

#endif
