#include <vexobase/exchange/VEXOReader.h>

VEXOReader::VEXOReader(VEXOFormatReaderHandle reader) : VEXODriverOf(reader) {}

VEXOReader::~VEXOReader() = default;

VEXOResult VEXOReader::ReadHeaderSection() {
  return RunEntities(&VEXOFormatReader::GetNextHeaderSection, VEXO_RESULT_NO_HEADER_SECTION,
                     &VEXOEntityReader::Read, false);
}

VEXOResult VEXOReader::ReadFileInfoSection() {
  return RunEntities(&VEXOFormatReader::GetNextFileInfoSection, VEXO_RESULT_NO_FILE_INFO_SECTION,
                     &VEXOEntityReader::Read, true);
}

VEXOResult VEXOReader::ReadDataSection() { return RunData(&VEXOSectionReader::Read); }

VEXOResult VEXOReader::ReleaseEntityReaders() {
  return format.IsValid() ? format->ReleaseEntityReaders() : VEXOResult(VEXO_RESULT_NO_FORMAT_READER);
}
