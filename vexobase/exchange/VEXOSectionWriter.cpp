#include <vexobase/exchange/VEXOSectionWriter.h>

VEXOSectionWriter::VEXOSectionWriter(VEXOBufferHandle buffer) : VEXOSectionOf(buffer) {}

VEXOSectionWriter::~VEXOSectionWriter() = default;

VEXOResult VEXOSectionWriter::PreProcess(VEXOFormatWriter*) { return VEXO_RESULT_SUCCESS; }

VEXOResult VEXOSectionWriter::Write() { return RunKeys(&VEXOEntityWriter::Write); }

VEXOResult VEXOSectionWriter::PostProcess() { return VEXO_RESULT_SUCCESS; }
