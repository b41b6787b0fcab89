// Arbitrary bytes, read as UTF-8 (invalid sequences included), as a file
// path through every query and composition, and through ResolveAgainst
// against a base in a scratch directory. The input is split at its first
// NUL byte: the path, then the text that extensions and joins use.
//
// Nothing here writes, renames or removes on a path the input chose. The
// working directory is the scratch directory, paths that begin with a
// separator are looked up below it, and texts with ".." never reach the file
// system, so every look-up stays inside it.

#include <vexobase/files/VEXOFilePath.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void Check(bool holds) {
  if (!holds)
    __builtin_trap();
}

bool Contains(const VEXOString& text, unsigned short c) { return text.indexOf(c) >= 0; }

// A small tree of files under a fresh directory, removed at exit.
class Scratch {
public:
  Scratch() {
    char pattern[] = "/tmp/vexo_fuzz_file_path_XXXXXX";
    if (mkdtemp(pattern) == nullptr)
      std::abort();
    root_ = pattern;
    for (const char* directory : {"/m", "/m/d", "/m/d/e"})
      mkdir((root_ + directory).c_str(), 0700);
    for (const char* file : kFiles) {
      if (std::FILE* stream = std::fopen((root_ + file).c_str(), "w"))
        std::fclose(stream);
    }
    if (chdir(root_.c_str()) != 0)
      std::abort();
    rootPath_ = VEXOFilePath(VEXOString(root_.c_str(), "UTF-8"));
    base_ = rootPath_ + VEXOString("m\\a.asm");
  }

  ~Scratch() {
    for (const char* file : kFiles)
      unlink((root_ + file).c_str());
    for (const char* directory : {"/m/d/e", "/m/d", "/m", ""})
      rmdir((root_ + directory).c_str());
  }

  const VEXOFilePath& Root() const { return rootPath_; }
  const VEXOFilePath& Base() const { return base_; }

private:
  static constexpr const char* kFiles[] = {"/m/a.asm", "/m/f.x", "/m/d/f.x", "/f.x"};

  std::string root_;
  VEXOFilePath rootPath_;
  VEXOFilePath base_;
};

const Scratch& TheScratch() {
  static const Scratch scratch;
  return scratch;
}

// The text with no "/" left: what every new path must hold.
void CheckCanonical(const VEXOFilePath& path) { Check(!Contains(path.GetPath(), u'/')); }

void ExerciseQueries(const VEXOFilePath& path, const VEXOString& text) {
  const VEXOString whole = path.GetPath();
  const VEXOString name = path.GetName();
  const VEXOString directory = path.GetDirectory();
  Check(!Contains(name, u'\\'));
  Check(name.length() <= whole.length());
  if (Contains(whole, u'\\'))
    Check((directory + VEXOString(static_cast<unsigned short>(u'\\')) + name).equals(whole));
  else
    Check(name.equals(whole));

  const VEXOString stem = path.GetNameWithoutExtension();
  const VEXOString lastStem = path.GetNameWithoutLastExtension();
  const VEXOString extension = path.GetLastExtension();
  Check(stem.length() <= lastStem.length() && lastStem.length() <= name.length());
  Check(!Contains(extension, u'.'));
  Check(path.IsValid() == (whole.length() > 0));
  if (path.IsAbsolute())
    Check(path.IsValid());
  path.HasLastExtensionIgnoringCase(text);
  Check(path.HasLastExtensionIgnoringCase(extension));

  char platform[VEXO_MAX_PLATFORM_PATH];
  if (path.GetPlatformBuffer(platform, sizeof platform).IsSuccess())
    Check(std::string(platform).find('\\') == std::string::npos);
  char tiny[4];
  path.GetPlatformBuffer(tiny, sizeof tiny);
}

void ExerciseComposition(const VEXOFilePath& path, const VEXOString& text) {
  for (const VEXOFilePath& made :
       {path + text, path.ReplaceLastExtension(text), path.ReplaceFirstExtension(text)}) {
    CheckCanonical(made);
    ExerciseQueries(made, text);
  }
  VEXOFilePath extended(path);
  extended.AddExtension(text);
  Check(extended.GetPath().length() == path.GetPath().length() + 1 + text.length());
  ExerciseQueries(extended, text);
}

// Only reads: existence, status and a read-only stream.
void ExerciseLookups(const VEXOFilePath& path) {
  const Scratch& scratch = TheScratch();
  path.DoesFileExist();
  struct stat st;
  path.GetFileStats(st);
  long size = 0;
  path.GetFileSize(size);
  std::int64_t date = 0;
  path.GetCreationDate(date);
  path.GetLastModificationDate(date);
  if (std::FILE* stream = path.OpenFile("rb"))
    std::fclose(stream);

  const VEXOFilePath resolved = path.ResolveAgainst(scratch.Base());
  CheckCanonical(resolved);
  if (resolved.IsValid() && !resolved.GetPath().equals(path.GetPath()))
    Check(resolved.GetPath().startsWith(scratch.Base().GetDirectory()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Scratch& scratch = TheScratch();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = bytes.find('\0');
  const std::string first = bytes.substr(0, nul);
  const std::string second = nul == std::string::npos ? std::string() : bytes.substr(nul + 1);
  const VEXOString text(first.c_str(), "UTF-8");
  const VEXOString argument(second.c_str(), "UTF-8");

  for (const VEXOFilePath& path : {VEXOFilePath(text), VEXOFilePath(text, true), VEXOFilePath(first.c_str(), true),
                                   VEXOFilePath(text, argument), VEXOFilePath(text, argument, true)}) {
    CheckCanonical(path);
    ExerciseQueries(path, argument);
    ExerciseComposition(path, argument);
  }
  const VEXOFilePath safe(text, true);
  if (safe.GetName().length() > 0) {
    for (unsigned short invalid : {u'\\', u'/', u'|', u'"', u':', u'*', u'?', u'<', u'>'})
      Check(!Contains(safe.GetName(), invalid));
  }

  // Keep every look-up inside the scratch directory.
  if (text.indexOf(VEXOString(".."), 0) < 0) {
    const VEXOFilePath path(text);
    const unsigned short lead = path.GetPath().charAt(0);
    ExerciseLookups(lead == u'\\' ? VEXOFilePath(scratch.Root().GetPath(), path.GetPath()) : path);
  }
  return 0;
}
