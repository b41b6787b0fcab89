// Reading a text exchange file token by token:
//
//   read_text_file plate.txt
//
// The file is a title line, a count, that many corner points, a normal
// vector, a thickness and a number of holes, each item closed by ";". "?"
// marks an unset field: a whole point, one coordinate or a number. The
// text buffer reads the file in windows through its buffer handler; its
// reads never throw, they return a VEXOResult, and an unset field leaves a
// sentinel value.
//
// Mind the grammar of fixed-field files: a number ends at a blank, not at
// a line end, over which long numbers wrap. A number at the very end of a
// line runs on into the next line's first number; the ";" after every item
// keeps them apart (as would blanks padding every line).

#include <vexobase/VEXOBase.h>

#include <cstdio>

namespace {

// What the text buffer leaves for an unset number.
constexpr double kUnsetDouble = -3.14158e13;
constexpr int kUnsetInt = -32764;

void printCoordinate(double value) {
  if (value == kUnsetDouble)
    std::printf(" unset");
  else
    std::printf(" %g", value);
}

// Reads the ";" that closes an item.
VEXOResult readEnd(VEXODefaultTxtBuffer& buffer) {
  char c = '?';
  const VEXOResult read = buffer.ReadChar(c);
  return read.IsSuccess() && c == ';' ? VEXOResult(VEXO_RESULT_SUCCESS) : VEXOResult(VEXO_RESULT_INVALID_FILE);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  // A path, a file object for it, and the text buffer over the file. A file
  // that cannot be opened leaves the buffer invalid (and posts an error
  // event for the loggers).
  const VEXOFilePath path(argv[1]);
  VEXODefaultTxtBuffer buffer(VEXOFileHandle(new VEXOFile(path)), false);
  if (buffer.IsValid().IsFailure()) {
    std::fprintf(stderr, "%s: cannot read the file\n", argv[1]);
    return VEXOResult(VEXO_RESULT_FILE_OPEN_ERROR).GetReturnCode();
  }

  // Every step's result folds into one: the first failure stays.
  VEXOResult result = VEXO_RESULT_SUCCESS;
  VEXOString title;
  result &= buffer.ReadLine(title);
  std::printf("%s\n", title.toUTF8().c_str());

  int corners = 0;
  result &= buffer.ReadInt(corners);
  result &= readEnd(buffer);
  for (int i = 1; i <= corners && result.IsSuccess(); ++i) {
    // A whole point unset: IsNull consumes the "?" and the point is not
    // read. Otherwise three doubles, each of which may be unset.
    if (buffer.IsNull()) {
      std::printf("corner %d: unset\n", i);
      result &= readEnd(buffer);
      continue;
    }
    VEXOPoint3D corner;
    result &= buffer.ReadPoint(corner);
    result &= readEnd(buffer);
    std::printf("corner %d:", i);
    for (int c = 0; c < 3; ++c)
      printCoordinate(corner[c]);
    std::printf("\n");
  }

  VEXOVector normal;
  result &= buffer.ReadVector(normal);
  result &= readEnd(buffer);
  std::printf("normal: %g %g %g\n", normal.x, normal.y, normal.z);

  double thickness = 0.0;
  result &= buffer.ReadDouble(thickness);
  result &= readEnd(buffer);
  std::printf("thickness: %g\n", thickness);

  int holes = 0;
  result &= buffer.ReadInt(holes);
  result &= readEnd(buffer);
  if (holes == kUnsetInt)
    std::printf("holes: unset\n");
  else
    std::printf("holes: %d\n", holes);

  std::printf("result: %s\n", result.GetMessage());
  return result.GetReturnCode();
}
