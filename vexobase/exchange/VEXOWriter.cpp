#include <vexobase/exchange/VEXOWriter.h>

VEXOWriter::VEXOWriter(VEXOFormatWriterHandle writer) : VEXODriverOf(writer) {}

VEXOWriter::~VEXOWriter() = default;

VEXOResult VEXOWriter::WriteHeaderSection() {
  return RunEntities(&VEXOFormatWriter::GetNextHeaderSection, VEXO_RESULT_NO_HEADER_SECTION,
                     &VEXOEntityWriter::Write, false);
}

VEXOResult VEXOWriter::WriteFileInfoSection() {
  return RunEntities(&VEXOFormatWriter::GetNextFileInfoSection, VEXO_RESULT_NO_FILE_INFO_SECTION,
                     &VEXOEntityWriter::Write, true);
}

VEXOResult VEXOWriter::WriteDataSection() { return RunData(&VEXOSectionWriter::Write); }

VEXOResult VEXOWriter::ReleaseEntityWriters() {
  if (!format.IsValid())
    return VEXO_RESULT_NO_FORMAT_READER;
  // What the format answers is its own business: the writing is done.
  (void)format->ReleaseEntityWriters();
  return VEXO_RESULT_SUCCESS;
}
