#ifndef VEXOBASE_EXCHANGE_VEXOARCHIVE_H
#define VEXOBASE_EXCHANGE_VEXOARCHIVE_H

#include <cstddef>
#include <cstdint>

#include <vexobase/core/VEXOExport.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/text/VEXOString.h>

class VEXOInputStream;

// Why an archive read failed.
enum eVEXOArchiveException : std::int32_t {
  // Fewer bytes than needed could be read.
  eArchiveShortRead = 1,
  // A double read is not a number.
  eArchiveNotANumber = 2,
};

// Thrown by VEXOArchive as a pointer to a new object; the catcher owns it:
//
//   try { archive >> count; } catch (VEXOArchiveException* e) {
//     const bool shortRead = e->GetCause() == eArchiveShortRead;
//     delete e;
//   }
class VEXOBASE_API VEXOArchiveException : public VEXOAllocated {
public:
  explicit VEXOArchiveException(eVEXOArchiveException cause) : cause(cause) {}
  virtual ~VEXOArchiveException();

  eVEXOArchiveException GetCause() const { return cause; }

private:
  eVEXOArchiveException cause;
};

// Reads the values of a serialised object archive from a byte stream, in
// the layout of the common C++ serialisation archive of desktop CAD files:
// little-endian numbers, counts with an escape to 32 bits, counted narrow
// or UTF-16 strings with escapes to longer lengths, and class tags with a
// new-class marker followed by a schema number and a class name.
//
// Every read that gets fewer bytes than it needs adds what it got to the
// total and throws eArchiveShortRead; a null stream reads nothing. Lengths
// and counts come from the file, so nothing is allocated for them beyond
// what the stream has actually delivered (plus one block of 64 KiB): a
// length the stream cannot back is a short read, never a large
// allocation. Counts are handed to the caller, whose loops read items and
// so end with the stream. Not synchronised.
class VEXOBASE_API VEXOArchive : public VEXOAllocated {
public:
  // The stream is not owned and may be null.
  explicit VEXOArchive(VEXOInputStream* stream);

  VEXOArchive& operator>>(char& value);
  VEXOArchive& operator>>(unsigned char& value);
  VEXOArchive& operator>>(short& value);
  VEXOArchive& operator>>(unsigned short& value);
  VEXOArchive& operator>>(int& value);
  VEXOArchive& operator>>(unsigned int& value);
  // Four bytes, sign-extended.
  VEXOArchive& operator>>(long& value);
  // An infinity or a NaN reads as the largest finite float (bits
  // 0x7F7FFFFF), whatever its sign.
  VEXOArchive& operator>>(float& value);
  // A NaN throws eArchiveNotANumber once its 8 bytes are read.
  VEXOArchive& operator>>(double& value);

  // Reads count bytes into data (nothing for a count below 1); answers the
  // number read.
  int Read(char* data, int count);

  // A count: 2 bytes, or 0xFFFF and then 4 bytes.
  std::uint32_t RestoreCount();
  // A counted string: narrow text in the default code page, or UTF-16.
  // The text ends at an embedded U+0000, as every VEXOString does.
  // VEXO_RESULT_SUCCESS (short reads throw).
  VEXOResult RestoreCString(VEXOString& text);
  // A class tag; tag (when not null) receives its 2-byte value.
  // VEXO_RESULT_FAILURE for an object reference, for a new class whose name
  // length is 64 or more (the name is not read), or whose name differs from
  // the given one (case-sensitive); VEXO_RESULT_SUCCESS for a class met
  // earlier or a matching new class. An empty name receives the name read.
  VEXOResult RestoreClassObject(VEXOString& name, unsigned short* tag = nullptr);
  // The same with the expected name as narrow text in the default code
  // page; null or "" accepts any name.
  VEXOResult RestoreClassObject(const char* const className, unsigned short* tag = nullptr);

  // The bytes read so far, those of short reads included (32 bits,
  // wrapping).
  std::uint32_t GetTotal() const { return total; }

protected:
  // A string length: 1 byte, or 0xFF and 2 bytes, or 0xFF 0xFFFF and 4
  // bytes. The UTF-16 marker 0xFF 0xFFFE answers 0xFFFFFFFF.
  std::uint32_t GetCStringLength();

private:
  struct Block;

  // The length and whether it was the UTF-16 marker (false for a 4-byte
  // length that happens to be 0xFFFFFFFF).
  std::uint32_t ReadStringLength(bool& utf16);
  // Up to count bytes, added to the total; answers how many came.
  std::uint32_t ReadSome(char* data, std::uint32_t count);
  // Exactly count bytes, or the throw.
  void ReadExactly(char* data, std::uint32_t count);
  // count bytes into block, followed by room for `spare` more bytes; the
  // block grows only as the bytes come.
  void ReadCounted(std::uint64_t count, Block& block, std::size_t spare);
  // A little-endian unsigned value of width bytes (1, 2, 4 or 8).
  std::uint64_t ReadUnsigned(int width);

  VEXOInputStream* stream;
  std::uint32_t total;
};

#endif
