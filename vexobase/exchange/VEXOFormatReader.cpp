#include <vexobase/exchange/VEXOFormatReader.h>

VEXOFormatReader::VEXOFormatReader(const VEXOFileHandle& file) : VEXOFormatOf(file) {}

VEXOFormatReader::VEXOFormatReader(const VEXOFormatReader& other) = default;

VEXOFormatReader::~VEXOFormatReader() = default;

VEXOResult VEXOFormatReader::ReleaseEntityReaders() { return VEXO_RESULT_NOT_IMPLEMENTED; }

VEXOResult VEXOFormatReader::Resolve() { return VEXO_RESULT_NOT_IMPLEMENTED; }

VEXOResult VEXOFormatReader::ResetBufferToPosition(unsigned long position) { return MoveBuffer(position); }
