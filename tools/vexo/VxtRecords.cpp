/*
 * Reads the typed records of a text exchange file into an array and turns the offset of a bad one
 * into a line number for its message. The main loop takes a type letter and lets a field reader go
 * on to the ";"; a good record is stored, a bad one is reported and skipped. The buffer's position
 * is the shared state, as each step starts where the one before it stopped. Line numbers come from
 * a second, separate read of the file.
 */
#include "VxtRecords.h"

#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/diagnostics/VEXOError.h>
#include <vexobase/exchange/VEXODefaultTxtBuffer.h>
#include <vexobase/math/VEXOPoint.h>
#include <vexobase/math/VEXOVector.h>
#include <vexobase/modeldata/Gk_ObsWraper.h>

#include <cmath>
#include <limits>

VxtLineLocator::VxtLineLocator(const VEXOFilePath& path) : file_(path.OpenFile("rb")), offset_(0), line_(1) {}

VxtLineLocator::~VxtLineLocator() {
  if (file_ != nullptr)
    std::fclose(file_);
}

long VxtLineLocator::LineOf(std::uint32_t offset) {
  if (file_ == nullptr)
    return 0;
  // Counting goes on from the last offset asked for, so rising offsets cost one pass in all; a
  // smaller one starts again from the top.
  if (offset < offset_) {
    std::rewind(file_);
    offset_ = 0;
    line_ = 1;
  }
  for (; offset_ < offset; ++offset_) {
    const int c = std::fgetc(file_);
    if (c == EOF)
      break;
    line_ += c == '\n';
  }
  return line_;
}

const char* VxtTypeName(char type) {
  switch (type) {
  case 'P':
    return "point";
  case 'V':
    return "vector";
  case 'L':
    return "length";
  case 'N':
    return "count";
  default:
    return "record";
  }
}

namespace {

constexpr double kNotRead = std::numeric_limits<double>::quiet_NaN();

// These overloads let readTriple pick the buffer's point or vector reader by the type of its
// triple.
VEXOResult readInto(VEXODefaultTxtBuffer& buffer, VEXOPoint3D& point) { return buffer.ReadPoint(point); }
VEXOResult readInto(VEXODefaultTxtBuffer& buffer, VEXOVector& vector) { return buffer.ReadVector(vector); }

// A point or a vector into xyz; an unset one ("?") leaves NaN there.
template <class Triple>
bool readTriple(VEXODefaultTxtBuffer& buffer, double* xyz) {
  Triple triple(kNotRead, kNotRead, kNotRead);
  if (readInto(buffer, triple).IsFailure())
    return false;
  for (int i = 0; i < 3; ++i)
    xyz[i] = triple[i];
  return true;
}

// Reads one record after its type letter. Gives null when the record was
// read (the problems of its values are left to the transform), otherwise
// why it cannot be, in why.
const char* readFields(VEXODefaultTxtBuffer& buffer, VxtRecord& record, char (&why)[64]) {
  if (buffer.ReadInt(record.id).IsFailure() || record.id == kUnsetInt) {
    // The caller tells by this value whether there is an id to name in its message, so a failed
    // read has to leave it too.
    record.id = kUnsetInt;
    return "the id is missing or unset";
  }
  switch (record.type) {
  case 'P':
    if (!readTriple<VEXOPoint3D>(buffer, record.value))
      return "a coordinate is not a number";
    break;
  case 'V':
    if (!readTriple<VEXOVector>(buffer, record.value))
      return "a coordinate is not a number";
    break;
  case 'L':
    if (buffer.ReadDouble(record.value[0]).IsFailure())
      return "the length is not a number";
    break;
  case 'N':
    if (buffer.ReadInt(record.count).IsFailure())
      return "the count is not a number";
    break;
  default:
    std::snprintf(why, sizeof why, "unknown record type '%c'", record.type);
    return why;
  }
  char end = '?';
  if (buffer.ReadChar(end).IsSuccess() && end == ';')
    return nullptr;
  std::snprintf(why, sizeof why, "';' expected after the fields, found '%c'", end);
  return why;
}

// Moves past the ";" that ends the record being skipped; false when the
// data ends first.
bool skipRecord(VEXODefaultTxtBuffer& buffer) {
  char c = '?';
  while (buffer.ReadChar(c).IsSuccess()) {
    if (c == ';')
      return true;
  }
  return false;
}

std::uint32_t offsetOf(const VEXODefaultTxtBuffer& buffer) {
  unsigned long offset = 0;
  (void)buffer.GetOffset(offset);
  return static_cast<std::uint32_t>(offset);
}

// Reports the kilobytes read in about two hundred steps.
class ReadProgress {
public:
  ReadProgress(Gk_ObsWraper& progress, const VEXODefaultTxtBuffer& buffer)
      : progress_(progress), next_(0), step_(0), max_(0) {
    const VEXOBufferManager* handler = buffer.GetHandler().GetInstance();
    // The added 1 keeps the maximum above zero even for an empty file. 1048576 bytes give a
    // maximum of 1025 and a step of 1025 / 200 + 1 = 6 kilobytes.
    max_ = handler != nullptr ? (static_cast<std::uint32_t>(handler->GetDataSize()) >> 10) + 1 : 1;
    step_ = max_ / 200 + 1;
    progress_.setMax(static_cast<int>(max_));
  }
  // Runs on every way out of the reading, an exception included, so that the observers get the
  // full count and then the end of the phase.
  ~ReadProgress() {
    progress_.setDone(static_cast<int>(max_));
    progress_.setOver();
  }
  ReadProgress(const ReadProgress&) = delete;
  ReadProgress& operator=(const ReadProgress&) = delete;

  void At(std::uint32_t offset) {
    const std::uint32_t kilobytes = offset >> 10;
    if (kilobytes < next_)
      return;
    progress_.setDone(static_cast<int>(kilobytes));
    next_ = kilobytes + step_;
  }

private:
  Gk_ObsWraper& progress_;
  std::uint32_t next_;
  std::uint32_t step_;
  std::uint32_t max_;
};

} // namespace

VEXOResult ReadVxtRecords(VEXODefaultTxtBuffer& buffer, VxtLineLocator& lines, const VEXOResult& recordFailure,
                          Gk_ObsWraper& progress, VxtRecords& records, int& skipped) {
  VEXOResult result = VEXO_RESULT_SUCCESS;
  ReadProgress read(progress, buffer);
  for (;;) {
    Gk_ErrMgr::checkAbort();
    read.At(offsetOf(buffer));
    // Zeroing sets problem to None and clears the fields that this record's type does not fill.
    VxtRecord record = {};
    if (buffer.ReadChar(record.type).IsFailure()) {
      VEXOError::Printf("the file ends before its end record \"E ;\"");
      return result &= recordFailure;
    }
    // The type letter has just been read, so the buffer stands one past it.
    record.offset = offsetOf(buffer) - 1;
    if (record.type == 'E') {
      char end = '?';
      if (buffer.ReadChar(end).IsFailure() || end != ';')
        VEXOError::Printf("line %ld: ';' expected after the end record", lines.LineOf(record.offset));
      return result;
    }
    // problem may point into this array, which therefore has to live until the messages below are
    // out.
    char why[64];
    const char* problem = readFields(buffer, record, why);
    if (problem == nullptr) {
      records.add(record);
      continue;
    }
    // The count is only raised here; its start value is the caller's to set.
    ++skipped;
    result &= recordFailure;
    const long line = lines.LineOf(record.offset);
    if (record.id == kUnsetInt)
      VEXOError::Printf("line %ld: %s: %s; record skipped", line, VxtTypeName(record.type), problem);
    else
      VEXOError::Printf("line %ld: %s %d: %s; record skipped", line, VxtTypeName(record.type), record.id, problem);
    // The failure has been folded into the result above, so data that ends during the skip needs
    // only its message.
    if (!skipRecord(buffer)) {
      VEXOError::Printf("the file ends before its end record \"E ;\"");
      return result;
    }
  }
}
