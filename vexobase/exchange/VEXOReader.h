#ifndef VEXOBASE_EXCHANGE_VEXOREADER_H
#define VEXOBASE_EXCHANGE_VEXOREADER_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/exchange/VEXOFormatReader.h>
#include <vexobase/exchange/VEXOSectionedFormat.h>

// Runs the sections of a format reader in the order of the file:
//
//   VEXOReader reader(new MyFormatReader(file));
//   VEXOResult result = reader.ReadHeaderSection();
//   result &= reader.ReadFileInfoSection();
//   result &= reader.ReadDataSection();
//   result &= reader.Resolve();
//   reader.ReleaseEntityReaders();
//
// Each pass continues from the format's cursors: a second pass over the
// same kind of section finds none left. Every pass answers
// VEXO_RESULT_NO_FORMAT_READER without a format reader.
class VEXOBASE_API VEXOReader : public VEXODriverOf<VEXOFormatReader, VEXOFormatReaderHandle> {
public:
  explicit VEXOReader(VEXOFormatReaderHandle reader);
  ~VEXOReader() override;

  // Every key of every header section, read in order (the sections' own
  // PreProcess, Read and PostProcess are not used): the result of the last
  // key, VEXO_RESULT_NO_SECTION_KEY when the last section had none, and
  // VEXO_RESULT_NO_HEADER_SECTION when there was no section.
  VEXOResult ReadHeaderSection();
  // The same over the file-information sections
  // (VEXO_RESULT_NO_FILE_INFO_SECTION), except that a key answering
  // VEXO_RESULT_UNSUPPORTED_FILE_VERSION ends the pass with that answer.
  VEXOResult ReadFileInfoSection();
  // The format's PreprocessData, then each data section's PreProcess, Read
  // and PostProcess: the result of the last Read, or
  // VEXO_RESULT_NO_DATA_SECTION when there was no section.
  VEXOResult ReadDataSection();
  // The format's ReleaseEntityReaders; its result.
  VEXOResult ReleaseEntityReaders();
};

#endif
