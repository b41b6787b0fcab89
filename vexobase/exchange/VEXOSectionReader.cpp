#include <vexobase/exchange/VEXOSectionReader.h>

VEXOSectionReader::VEXOSectionReader(VEXOBufferHandle buffer) : VEXOSectionOf(buffer) {}

VEXOSectionReader::~VEXOSectionReader() = default;

VEXOResult VEXOSectionReader::PreProcess(VEXOFormatReader*) { return VEXO_RESULT_SUCCESS; }

VEXOResult VEXOSectionReader::Read() { return RunKeys(&VEXOEntityReader::Read); }

VEXOResult VEXOSectionReader::PostProcess() { return VEXO_RESULT_SUCCESS; }
