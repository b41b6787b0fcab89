#ifndef VEXOBASE_EXCHANGE_VEXOENTITYWRITER_H
#define VEXOBASE_EXCHANGE_VEXOENTITYWRITER_H

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOReferenceCount.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/exchange/VEXOBuffer.h>

// Encodes one record of a sectioned file into the buffer its format shares
// with every entity; the writing mirror of VEXOEntityReader.
class VEXOBASE_API VEXOEntityWriter : public VEXOReferenceCount {
public:
  // The buffer is shared.
  explicit VEXOEntityWriter(const VEXOBufferHandle& buffer);
  ~VEXOEntityWriter() override;

  // Encodes the record.
  virtual VEXOResult Write() = 0;

protected:
  VEXOBufferHandle& GetBuffer() { return buffer; }

  VEXOBufferHandle buffer;

private:
  VEXOEntityWriter& operator=(const VEXOEntityWriter&) = delete;
};

#endif
