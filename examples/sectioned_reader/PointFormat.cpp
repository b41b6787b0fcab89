/*
 * Reads a sectioned text file of points in two passes over one shared buffer. Constructing the
 * format reader scans the lines, checks their keywords and makes a record reader for each record,
 * holding the offset where its line starts. Values reach the model only when a record reader's
 * Read goes back to that offset and parses the line. Resolve looks at the points collected so far,
 * so it belongs after those reads, and releasing the readers comes last.
 */
#include "PointFormat.h"

#include <set>

namespace {

// The text of a line up to its first blank, and the rest after the blanks.
void SplitKeyword(const VEXOString& line, VEXOString& keyword, VEXOString& rest) {
  // "POINT 7 0 5 2" splits into "POINT" and "7 0 5 2". A line without a blank is all keyword, and
  // an empty line gives an empty keyword, which Scan rejects.
  int end = line.indexOf(static_cast<unsigned short>(' '));
  if (end < 0)
    end = line.length();
  keyword = line.substring(0, end);
  int from = end;
  while (from < line.length() && line.charAt(from) == ' ')
    ++from;
  rest = line.substring(from);
}

std::string Narrow(const VEXOString& text) {
  // The converter is a temporary that lives until the returned string has copied its characters.
  return static_cast<const char*>(VEXOStringAsciiCharUtil(text, true));
}

bool Is(const VEXOString& text, const char* keyword) { return text.equals(VEXOString(keyword)); }

} // namespace

HeaderRecordReader::HeaderRecordReader(const VEXOBufferHandle& buffer, unsigned long start, PointModel& model)
    : VEXOEntityReader(buffer), start(start), model(model) {}

VEXOResult HeaderRecordReader::Read() {
  // The scan and the other record readers move the same buffer, so its position has to be set
  // before each read.
  VEXOResult result = buffer->SetOffset(start);
  VEXOString line;
  result &= buffer->ReadLine(line);
  if (result.IsFailure())
    return result;
  VEXOString keyword, value;
  SplitKeyword(line, keyword, value);
  // Scan makes this reader for NAME and UNITS lines only, so the else branch means UNITS.
  if (Is(keyword, "NAME"))
    model.name = Narrow(value);
  else
    model.units = Narrow(value);
  return VEXO_RESULT_SUCCESS;
}

VEXOString HeaderRecordReader::GetEntityType() { return VEXOString("HEADER"); }

PointRecordReader::PointRecordReader(const VEXOBufferHandle& buffer, unsigned long start, PointModel& model)
    : VEXOEntityReader(buffer), start(start), model(model) {}

VEXOResult PointRecordReader::Read() {
  VEXOResult result = buffer->SetOffset(start);
  // The keyword, then the fields as tokens.
  VEXOString keyword;
  // Steps over the five letters of "POINT", which Scan has already matched, to reach the id.
  result &= buffer->ReadString(keyword, 5);
  int id = 0;
  result &= buffer->ReadInt(id);
  VEXOPoint3D position;
  result &= buffer->ReadPoint(position);
  if (result.IsFailure())
    return result;
  // Set only once all fields have been read, so a failed record adds no partial point to the
  // model.
  entityId = id;
  model.points.push_back({id, position});
  return VEXO_RESULT_SUCCESS;
}

VEXOString PointRecordReader::GetEntityType() { return VEXOString("POINT"); }

PointFormatReader::PointFormatReader(const VEXOFileHandle& file, PointModel& model)
    : VEXOFormatReader(file), model(model), scan(VEXO_RESULT_FAILURE) {
  // The buffer must exist before Scan, which reads from it and hands it to every reader it makes.
  // If it is not valid, scan keeps its initial failure.
  buffer = VEXOBufferHandle(new VEXODefaultTxtBuffer(file, false));
  if (buffer->IsValid().IsSuccess())
    scan = Scan();
}

VEXOResult PointFormatReader::Scan() {
  PointSectionReader* current = nullptr;
  for (;;) {
    unsigned long start = 0;
    // Taken before ReadLine moves past the line, since this is where the record's reader will
    // return to.
    buffer->GetOffset(start);
    VEXOString line;
    // The end of the data ends the scan.
    if (buffer->ReadLine(line).IsFailure())
      break;
    VEXOString keyword, rest;
    SplitKeyword(line, keyword, rest);
    if (Is(keyword, "HEADER") || Is(keyword, "DATA")) {
      // A new section simply replaces the one that is open; no ENDSEC is required in between.
      current = new PointSectionReader(buffer);
      sections.emplace_back(current);
      (Is(keyword, "HEADER") ? headerSections : dataSections).add(current);
    } else if (Is(keyword, "ENDSEC")) {
      // With no section open, a following NAME, UNITS or POINT line falls through to the
      // invalid-file result.
      current = nullptr;
    } else if (current != nullptr && (Is(keyword, "NAME") || Is(keyword, "UNITS"))) {
      records.emplace_back(new HeaderRecordReader(buffer, start, model));
      current->Add(records.back().get());
    } else if (current != nullptr && Is(keyword, "POINT")) {
      records.emplace_back(new PointRecordReader(buffer, start, model));
      current->Add(records.back().get());
    } else {
      // A record outside a section, or of no known kind.
      return VEXO_RESULT_INVALID_FILE;
    }
  }
  // A file without any section, such as an empty one, is invalid.
  return sections.empty() ? VEXOResult(VEXO_RESULT_INVALID_FILE) : VEXOResult(VEXO_RESULT_SUCCESS);
}

VEXOResult PointFormatReader::Resolve() {
  std::set<int> ids;
  for (const PointModel::Point& point : model.points) {
    // insert reports false in second for an id already present, so ids 1, 2, 1 fail at the third
    // point.
    if (!ids.insert(point.id).second)
      return VEXO_RESULT_INVALID_FILE;
  }
  return VEXO_RESULT_SUCCESS;
}

VEXOResult PointFormatReader::ReleaseEntityReaders() {
  // The lists that refer to sections and records are emptied before the objects themselves go. The
  // points stay in the model.
  headerSections.clear();
  dataSections.clear();
  sections.clear();
  records.clear();
  return VEXO_RESULT_SUCCESS;
}
