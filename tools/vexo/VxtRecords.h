#ifndef VEXO_TOOL_VXTRECORDS_H
#define VEXO_TOOL_VXTRECORDS_H

// The records of a VXT file, the small text exchange format that vexo demo
// reads, and the reading of them through the library's text buffer.
//
// A VXT file is a header line and records. The header line is "VXT1", the
// unit of the file's lengths (any unit name VEXOUnitValue reads, or "?"
// when the file states none) and a free description. A record is a type
// letter, an integer id, the fields of its type and ";", all separated by
// blanks or line ends:
//
//   P id x y z ;      a point
//   V id x y z ;      a direction vector
//   L id length ;     a length
//   N id count ;      a count, an integer
//   T id nHtext ;     a name: n characters after the H (a Hollerith text)
//   E ;               the end of the data; every file ends with it
//
// "?" is an unset field: a whole point or vector, a coordinate, a length or
// a count.

#include <vexobase/concurrency/VEXOMemoryManager.h>
#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOResult.h>
#include <vexobase/files/VEXOFilePath.h>

#include <cstdint>
#include <cstdio>

class Gk_ObsWraper;
class VEXODefaultTxtBuffer;

// What reading or checking found wrong with a record.
enum class VxtProblem : std::uint8_t {
  None,
  // Warnings: the record is legal but carries nothing to translate.
  Unset,
  UnsetCoordinate,
  // Errors: the record cannot be translated.
  ZeroVector,
  NegativeValue,
};

struct VxtRecord {
  char type;
  VxtProblem problem;
  std::int32_t id;
  // Where the record's type letter stands, for the messages.
  std::uint32_t offset;
  // The point or vector; a length in value[0]; after the transform, in the
  // target unit and through the morph.
  double value[3];
  std::int32_t count;
};

using VxtRecords = VEXODynamicArray<VxtRecord>;

// The line of a file offset, for messages: the file is read again, forward
// only, as far as the offsets asked for.
class VxtLineLocator : public VEXOAllocated {
public:
  explicit VxtLineLocator(const VEXOFilePath& path);
  ~VxtLineLocator();
  VxtLineLocator(const VxtLineLocator&) = delete;
  VxtLineLocator& operator=(const VxtLineLocator&) = delete;

  // 1 for the first line; 0 when the file cannot be read again.
  long LineOf(std::uint32_t offset);

private:
  std::FILE* file_;
  std::uint32_t offset_;
  long line_;
};

// Reads the records after the header into records, up to the end record.
// A record that cannot be read is reported as an error event with its line
// and skipped, and recordFailure is folded into the result; so is a file
// that ends without its end record. Every record is a cancellation point.
// Progress goes to progress in kilobytes of the file.
VEXOResult ReadVxtRecords(VEXODefaultTxtBuffer& buffer, VxtLineLocator& lines, const VEXOResult& recordFailure,
                          Gk_ObsWraper& progress, VxtRecords& records, int& skipped);

// The name of a record type in messages: "point" for 'P'.
const char* VxtTypeName(char type);

// The unset fields of the text buffer: a double or an integer that reads
// as one of these was "?" in the file.
constexpr double kUnsetDouble = -3.14158e13;
constexpr int kUnsetInt = -32764;

#endif
