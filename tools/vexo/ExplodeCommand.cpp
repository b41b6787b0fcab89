// vexo explode IN OUT: expands a stream in the implode format of the
// PKWare Data Compression Library.

#include "ProgressBar.h"
#include "ToolSupport.h"

#include <vexobase/files/VEXOBlastDecompress.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/modeldata/Gk_ObservableDoc.h>

#include <sys/stat.h>

namespace {

// Expands an imploded file through the library's decompressor and turns its numeric code into a
// message and an exit status. Large inputs are read through a wrapper stream that counts bytes for
// a progress bar; smaller ones go to the decompressor directly. The two paths are compared before
// the output is opened, since opening it empties the file. Both files are closed before the result
// is reported, because closing the output can itself reveal a write error.
const char kExplodeHelp[] = "usage: vexo explode IN OUT\n"
                            "\n"
                            "Expands IN, a stream in the implode format of the PKWare Data Compression\n"
                            "Library (the format of PKWare's DCL, not the implode method of ZIP files),\n"
                            "into OUT, which is created or replaced. On a terminal, a progress bar\n"
                            "shows while an input of a megabyte or more is read. When the data is\n"
                            "truncated or corrupt, OUT keeps what was expanded before the fault.\n"
                            "\n"
                            "exit status:\n"
                            "  0       expanded\n"
                            "  1       IN is not an implode stream, is truncated or is corrupt\n"
                            "  64      usage error: not two files, or IN and OUT are the same file\n"
                            "  66      IN cannot be read\n"
                            "  73      OUT cannot be created\n"
                            "  74      OUT cannot be written (a full disk)\n";

// The progress of the input, published in the observable registry.
constexpr char kExplodeProgress[] = "vexo/explode";
// 1 << 20 is 1,048,576 bytes. An input of exactly this size already counts as large.
constexpr off_t kLargeInput = off_t(1) << 20;

// Reads the compressed input and reports how far, in kilobytes: the
// decompressor reads from a C stream and tells nothing while it works, so
// the stream it is given counts the bytes it takes.
struct CountingInput {
  // Borrowed, not owned: the caller opens this stream and closes it after the counting stream.
  std::FILE* file;
  Gk_ObsWraper progress;
  long read;

  // Has the signature that fopencookie expects, with the object itself passed as the cookie. At
  // the end of the input fread gives 0, which the C library takes as end of file.
  static ssize_t Read(void* cookie, char* buffer, std::size_t size) {
    CountingInput& input = *static_cast<CountingInput*>(cookie);
    const std::size_t n = std::fread(buffer, 1, size, input.file);
    input.read += static_cast<long>(n);
    // Shifting by 10 turns bytes into kilobytes, the unit also used for the maximum: 3,145,728
    // bytes read show as 3072.
    input.progress.setDone(static_cast<int>(input.read >> 10));
    return static_cast<ssize_t>(n);
  }

  // A stream over the input that counts.
  std::FILE* Open() {
    // The write, seek and close hooks are null, so closing the counting stream leaves the
    // underlying file open.
    cookie_io_functions_t functions = {Read, nullptr, nullptr, nullptr};
    // The stream keeps a pointer to this object, which must therefore stay in place until the
    // stream is closed.
    return fopencookie(this, "rb", functions);
  }
};

bool sameFile(const char* a, const char* b) {
  struct stat first, second;
  // Device and inode together identify a file, so two spellings of one path or a hard link are
  // recognised. An output that does not exist yet makes stat fail, and the answer is then false.
  return stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// The first two bytes of the input, for the messages about its header.
void headerOf(const VEXOFilePath& path, int (&header)[2]) {
  std::FILE* file = path.OpenFile("rb");
  // EOF stays in place when the file cannot be opened, and fgetc returns it for a file that is too
  // short. The message then shows a negative number instead of a byte.
  header[0] = header[1] = EOF;
  if (file == nullptr)
    return;
  header[0] = std::fgetc(file);
  header[1] = std::fgetc(file);
  std::fclose(file);
}

// What a code of the decompressor means, with the exit status for it.
int report(int code, const char* in, const char* out, const VEXOFilePath& inPath, long written) {
  int header[2];
  char what[256];
  switch (code) {
  case 0:
    std::printf("%s: %ld bytes expanded into %s\n", in, written, out);
    return 0;
  // Besides the decompressor's own code, runExplode sets 1 when closing the output fails.
  case 1:
    return commandError("explode", kIOError, std::string("cannot write ") + out);
  case 2:
    std::snprintf(what, sizeof what,
                  "%s ends before the end of its compressed data; %s holds the %ld bytes expanded", in, out,
                  written);
    return commandError("explode", kFailed, what);
  case -1:
  case -2:
    // The code tells which header byte was refused but not its value, so the input is opened again
    // to read it.
    headerOf(inPath, header);
    std::snprintf(what, sizeof what,
                  code == -1
                      ? "%s is not an implode stream: its first byte (the literal coding) is %d, not 0 or 1"
                      : "%s is not an implode stream: its second byte (the dictionary size) is %d, not 4, 5 or 6",
                  in, header[code == -1 ? 0 : 1]);
    return commandError("explode", kFailed, what);
  default:
    std::snprintf(
        what, sizeof what,
        "%s is corrupt: a copy reaches back before the start of the output; %s holds the %ld bytes expanded", in,
        out, written);
    return commandError("explode", kFailed, what);
  }
}

int runExplode(int count, char** arguments) {
  std::vector<const char*> files;
  const std::string problem = parseArguments(count, arguments, {}, 2, files);
  if (!problem.empty() || files.size() != 2)
    return usageError("explode", problem.empty() ? "expected IN and OUT" : problem);
  const char* in = files[0];
  const char* out = files[1];
  // This has to come before the output is opened: mode "wb" would empty the file that is about to
  // be read.
  if (sameFile(in, out))
    return usageError("explode", std::string("IN and OUT are the same file, '") + in + "'");
  const VEXOFilePath inPath = pathOf(in), outPath = pathOf(out);
  std::FILE* input = inPath.OpenFile("rb");
  if (input == nullptr)
    return commandError("explode", kNoInput, std::string("cannot read ") + in);
  std::FILE* output = outPath.OpenFile("wb");
  if (output == nullptr) {
    std::fclose(input);
    return commandError("explode", kCannotCreate, std::string("cannot create ") + out);
  }

  // Zeroed first, so that a status left unfilled gives size 0 and the input counts as small.
  struct stat status = {};
  (void)inPath.GetFileStats(status);
  const bool large = status.st_size >= kLargeInput;
  CountingInput counting = {input, Gk_ObservableDoc::addObservable(kExplodeProgress, Gk_Observer::Progress), 0};
  int code = 0;
  {
    // The inner block ends the display before report prints its message.
    const ProgressDisplay progress({{kExplodeProgress, "exploding"}});
    std::FILE* counted = large ? counting.Open() : nullptr;
    counting.progress.setMax(static_cast<int>(status.st_size >> 10));
    // If the counting stream could not be made, the plain input is used: the data is still
    // expanded, just without progress.
    code = blastdecompressFile(counted != nullptr ? counted : input, output);
    counting.progress.setOver();
    if (counted != nullptr)
      std::fclose(counted);
  }
  std::fclose(input);
  // The position has to be taken while the stream is open; it includes bytes still waiting in the
  // buffer.
  const long written = std::ftell(output);
  // Buffered data may reach the disk only now, so a full disk can show up here first. An earlier
  // fault keeps its own code.
  if (std::fclose(output) != 0 && code == 0)
    code = 1;
  // These codes mean the header was refused, so the output holds nothing worth keeping. In the
  // other cases the file stays.
  if (code == -1 || code == -2)
    (void)outPath.RemoveFile();
  return report(code, in, out, inPath, written);
}

} // namespace

const Command kExplodeCommand = {"explode", kExplodeHelp, runExplode};
