#ifndef VEXOBASE_EXCHANGE_VEXOENTITYREADER_H
#define VEXOBASE_EXCHANGE_VEXOENTITYREADER_H

#include <cstdint>
#include <cstdio>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/exchange/VEXOBuffer.h>
#include <vexobase/text/VEXOString.h>

class VEXOSectionReader;

// Decodes one record of a sectioned file from the buffer its format shares
// with every entity. Translators derive one entity reader per record type;
// the derived reader sets the entity id and the root mark as it reads.
class VEXOBASE_API VEXOEntityReader : public VEXOReferenceCount {
public:
  // Id 0, not a root; the buffer is shared.
  explicit VEXOEntityReader(const VEXOBufferHandle& buffer);
  ~VEXOEntityReader() override;

  // Decodes the record.
  virtual VEXOResult Read() = 0;
  // A step before the section is read; VEXO_RESULT_NOT_IMPLEMENTED unless
  // overridden.
  virtual VEXOResult Proprocess(VEXOSectionReader* section);
  // The id; VEXO_RESULT_SUCCESS.
  virtual VEXOResult GetEntityId(int& id);
  // The empty string unless overridden.
  virtual VEXOString GetEntityType();
  virtual bool IsEntityRoot();
  // Writes the text of the record, from data position start up to the
  // buffer's offset, to out and to the standard output, character by
  // character; line feeds are left out unless start is 0. The offset is
  // where it was afterwards. VEXO_RESULT_FAILURE without out or buffer,
  // and when start cannot be reached in the buffer's window (nothing is
  // written then).
  virtual VEXOResult DumpData(unsigned long start, FILE* out);

protected:
  VEXOBufferHandle& GetBuffer() { return buffer; }

  std::int32_t entityId;
  bool entityRoot;
  VEXOBufferHandle buffer;

private:
  VEXOEntityReader& operator=(const VEXOEntityReader&) = delete;
};

#endif
