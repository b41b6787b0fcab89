#include <vexobase/exchange/VEXOFormatWriter.h>

VEXOFormatWriter::VEXOFormatWriter(const VEXOFileHandle& file) : VEXOFormatOf(file) {}

VEXOFormatWriter::VEXOFormatWriter(const VEXOFormatWriter& other) = default;

VEXOFormatWriter::~VEXOFormatWriter() = default;

VEXOResult VEXOFormatWriter::ReleaseEntityWriters() { return VEXO_RESULT_NOT_IMPLEMENTED; }

VEXOResult VEXOFormatWriter::Resolve() { return VEXO_RESULT_NOT_IMPLEMENTED; }

VEXOResult VEXOFormatWriter::ResetBufferToPosition(unsigned long position) { return MoveBuffer(position); }
