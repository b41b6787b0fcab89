#ifndef VEXOBASE_EXAMPLES_SECTIONED_READER_POINTFORMAT_H
#define VEXOBASE_EXAMPLES_SECTIONED_READER_POINTFORMAT_H

// The reader of a toy sectioned text format, built on the library's
// skeleton the way a translator builds the reader of a real one:
//
//   HEADER                     a header section of NAME and UNITS records
//   NAME bracket
//   UNITS mm
//   ENDSEC
//   DATA                       a data section of POINT records: id x y z
//   POINT 1 0.0 0.0 0.0
//   POINT 2 10.5 0.0 2.25
//   ENDSEC
//
// PointFormatReader scans the file once, line by line, and splits it into
// section readers holding one entity reader per record, each knowing where
// its record starts. VEXOReader then runs the sections; each entity reader
// goes back to its record and decodes it with the text buffer's tokens.
// Going back works within the text buffer's window, which holds the whole file up to
// 4 MiB.

#include <memory>
#include <string>
#include <vector>

#include <vexobase/VEXOBase.h>

// What the file holds.
struct PointModel {
  std::string name;
  std::string units;
  struct Point {
    int id;
    VEXOPoint3D position;
  };
  std::vector<Point> points;
};

// NAME and UNITS: a keyword and the rest of the line.
class HeaderRecordReader : public VEXOEntityReader {
public:
  HeaderRecordReader(const VEXOBufferHandle& buffer, unsigned long start, PointModel& model);
  VEXOResult Read() override;
  VEXOString GetEntityType() override;

private:
  unsigned long start;
  PointModel& model;
};

// POINT id x y z.
class PointRecordReader : public VEXOEntityReader {
public:
  PointRecordReader(const VEXOBufferHandle& buffer, unsigned long start, PointModel& model);
  VEXOResult Read() override;
  VEXOString GetEntityType() override;

private:
  unsigned long start;
  PointModel& model;
};

// A section whose records the format reader hands it.
class PointSectionReader : public VEXOSectionReader {
public:
  explicit PointSectionReader(const VEXOBufferHandle& buffer) : VEXOSectionReader(buffer) {}
  void Add(VEXOEntityReader* record) { keys.add(record); }
};

class PointFormatReader : public VEXOFormatReader {
public:
  // Opens a text buffer on the file and splits it into sections.
  PointFormatReader(const VEXOFileHandle& file, PointModel& model);

  // Every point id is used once.
  VEXOResult Resolve() override;
  // Lets go of the sections and their records.
  VEXOResult ReleaseEntityReaders() override;

  // VEXO_RESULT_SUCCESS when the file could be split into sections.
  VEXOResult GetScanResult() const { return scan; }

private:
  VEXOResult Scan();

  PointModel& model;
  VEXOResult scan;
  // The sections and records this reader made, in file order.
  std::vector<std::unique_ptr<VEXOSectionReader>> sections;
  std::vector<std::unique_ptr<VEXOEntityReader>> records;
};

#endif
