/*
 * Holds the state common to record readers and can dump the text a record was read from. The dump
 * borrows the shared read offset: it takes the current offset as the end, moves back to start,
 * reads that stretch again and then restores the offset for the next reader.
 */
#include <vexobase/exchange/VEXOEntityReader.h>

VEXOEntityReader::VEXOEntityReader(const VEXOBufferHandle& buffer)
    : entityId(0), entityRoot(false), buffer(buffer) {}

VEXOEntityReader::~VEXOEntityReader() = default;

VEXOResult VEXOEntityReader::Proprocess(VEXOSectionReader*) { return VEXO_RESULT_NOT_IMPLEMENTED; }

VEXOResult VEXOEntityReader::GetEntityId(int& id) {
  id = entityId;
  return VEXO_RESULT_SUCCESS;
}

VEXOString VEXOEntityReader::GetEntityType() { return VEXOString(); }

bool VEXOEntityReader::IsEntityRoot() { return entityRoot; }

VEXOResult VEXOEntityReader::DumpData(unsigned long start, FILE* out) {
  if (out == nullptr || !buffer.IsValid())
    return VEXO_RESULT_FAILURE;
  unsigned long end = 0;
  VEXOResult result = buffer->GetOffset(end);
  // With nothing consumed (start 140, end 140) this returns success and writes nothing; it also
  // keeps the unsigned end - start below from wrapping.
  if (result.IsFailure() || start >= end)
    return result;
  // Reading from anywhere but start would dump other text and leave the
  // offset moved.
  result = buffer->SetOffset(start);
  if (result.IsFailure())
    return result;
  VEXOString text;
  if (buffer->ReadLngString(text, end - start).IsSuccess()) {
    for (int i = 0; i < text.length(); ++i) {
      const unsigned short unit = text.charAt(i);
      const char c = unit < 0x80 ? static_cast<char>(unit) : '?';
      if (c == '\n' && start != 0)
        continue;
      std::fputc(c, out);
      std::fputc(c, stdout);
    }
  }
  unsigned long now = 0;
  result = buffer->GetOffset(now);
  // A read that stopped early can leave the offset short of end.
  if (result.IsSuccess() && now != end)
    result = buffer->SetOffset(end);
  return result;
}
