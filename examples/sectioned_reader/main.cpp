// Reads a file of the toy point format and prints what it holds:
//
//   sectioned_reader sample.pts
//
// The exit status is that of the folded result (0 for success).

#include <cstdio>

#include "PointFormat.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  PointModel model;
  VEXOFileHandle file(new VEXOFile(argv[1]));
  PointFormatReader* format = new PointFormatReader(file, model);
  VEXOResult result = format->GetScanResult();
  VEXOReader reader{VEXOFormatReaderHandle(format)};

  // The passes in the order of the file. This format has no
  // file-information section, so that pass finds none.
  if (result.IsSuccess()) {
    result &= reader.ReadHeaderSection();
    const VEXOResult info = reader.ReadFileInfoSection();
    if (info != VEXO_RESULT_NO_FILE_INFO_SECTION)
      result &= info;
    result &= reader.ReadDataSection();
    result &= reader.Resolve();
  }
  result &= reader.ReleaseEntityReaders();

  std::printf("model %s (%s): %zu points\n", model.name.c_str(), model.units.c_str(), model.points.size());
  for (const PointModel::Point& point : model.points)
    std::printf("point %d: %g %g %g\n", point.id, point.position[0], point.position[1], point.position[2]);
  std::printf("result: %s\n", result.GetMessage());
  return result.GetReturnCode();
}
