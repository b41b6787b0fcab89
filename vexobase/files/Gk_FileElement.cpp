/*
 * Handles a path as stored text and turns to the file system through filePathOf when a test or
 * change needs it. The name methods cut that text at separators and dots without touching the
 * disk, while the tests go through status, which asks afresh on each call. Listing starts at
 * children, which builds entry paths from forEachEntry; fetchLeafFiles and fullPath work on its
 * result. changeExtn and flatten alter the text in memory and rename nothing on disk.
 */
#include <vexobase/files/Gk_FileElement.h>

#include <climits>
#include <cstring>
#include <set>
#include <utility>

#include <dirent.h>
#include <unistd.h>

#include <vexobase/files/VEXOFilePath.h>

namespace {

// Gives the C string functions a valid pointer even for an empty string, so the callers need no
// null test.
const char* textOf(const Gk_String& s) { return s.len() > 0 ? static_cast<const char*>(s) : ""; }

// The position of the last c in s, -1 when absent.
int lastIndexOf(const Gk_String& s, char c) {
  const char* text = textOf(s);
  const char* at = std::strrchr(text, c);
  return at != nullptr ? static_cast<int>(at - text) : -1;
}

int firstIndexOf(const Gk_String& s, char c) {
  const char* text = textOf(s);
  const char* at = std::strchr(text, c);
  return at != nullptr ? static_cast<int>(at - text) : -1;
}

// subset takes a start and a count, so the count is what remains: for "/tmp/a.txt" from 5 it is 10
// - 5 = 5, giving "a.txt".
Gk_String tail(const Gk_String& s, int from) { return s.subset(from, s.dataLen() - from); }

// The file system's view of a narrow path: the library's path gateway takes
// care of separators, the length limit and the conversion to UTF-8.
VEXOFilePath filePathOf(const Gk_String& s) { return VEXOFilePath(textOf(s)); }

// Calls visit(name) for each entry of the directory; false when it cannot
// be read.
template <class Visit>
bool forEachEntry(const Gk_String& directory, Visit visit) {
  char platform[VEXO_MAX_PLATFORM_PATH];
  if (!filePathOf(directory).GetPlatformBuffer(platform, sizeof platform).IsSuccess())
    return false;
  DIR* dir = opendir(platform);
  if (dir == nullptr)
    return false;
  // The name belongs to readdir and may be overwritten by its next call, so visit has to copy what
  // it keeps.
  while (const dirent* entry = readdir(dir))
    visit(entry->d_name);
  closedir(dir);
  return true;
}

bool isDotName(const Gk_String& name) {
  const char* text = textOf(name);
  return std::strcmp(text, ".") == 0 || std::strcmp(text, "..") == 0;
}

using DirectoryId = std::pair<dev_t, ino_t>;
using Visited = std::set<DirectoryId, std::less<DirectoryId>, VEXOStdAllocator<DirectoryId>>;

// Walks depth first, so the files of a subdirectory land in found where that subdirectory was
// listed; nothing sorts them. The pattern is matched against the whole entry path, not the base
// name.
void collectLeafFiles(const Gk_DirElement& directory, const Gk_ROString& pattern, Visited& visited,
                      VEXODynamicArray<Gk_FileElement>& found) {
  const VEXODynamicArray<Gk_FileElement> entries = directory.children();
  for (int i = 0; i < entries.size(); ++i) {
    const Gk_FileElement& entry = entries[i];
    struct stat st;
    // ".." would lead the walk out of the starting tree, so both dot names are dropped first. An
    // entry whose status cannot be read is passed over and the walk goes on.
    if (isDotName(entry.baseName()) || !filePathOf(entry.pathName()).GetFileStats(st).IsSuccess())
      continue;
    if (S_ISDIR(st.st_mode)) {
      // Device and inode identify a directory whatever path led to it. insert reports false for a
      // pair already present, which stops a cycle of links from recursing without end.
      if (visited.insert(DirectoryId(st.st_dev, st.st_ino)).second)
        collectLeafFiles(Gk_DirElement(entry), pattern, visited, found);
    } else if (S_ISREG(st.st_mode) && Gk_ROString(textOf(entry.pathName())).matchPathPattern(pattern)) {
      found.add(entry);
    }
  }
}

} // namespace

Gk_FileElement::Gk_FileElement() : path("") {}

Gk_FileElement::Gk_FileElement(const char* text) : path(text != nullptr ? text : "") {}

Gk_FileElement::Gk_FileElement(const Gk_String& text) : path(textOf(text)) {}

Gk_FileElement::~Gk_FileElement() = default;

bool Gk_FileElement::status(struct stat& st) const { return filePathOf(path).GetFileStats(st).IsSuccess(); }

bool Gk_FileElement::exists() const {
  struct stat st;
  return status(st);
}

bool Gk_FileElement::isFile() const {
  struct stat st;
  return status(st) && S_ISREG(st.st_mode);
}

bool Gk_FileElement::isDirectory() const {
  struct stat st;
  return status(st) && S_ISDIR(st.st_mode);
}

bool Gk_FileElement::canRead() const {
  struct stat st;
  return status(st) && (st.st_mode & S_IRUSR) != 0;
}

bool Gk_FileElement::canWrite() const {
  struct stat st;
  return status(st) && (st.st_mode & S_IWUSR) != 0;
}

std::int32_t Gk_FileElement::length() const {
  struct stat st;
  if (!status(st) || st.st_size < 0 || st.st_size > INT32_MAX)
    return 0;
  return static_cast<std::int32_t>(st.st_size);
}

std::int64_t Gk_FileElement::lastModified() const {
  struct stat st;
  return status(st) ? static_cast<std::int64_t>(st.st_mtime) : 0;
}

Gk_String Gk_FileElement::baseName() const {
  const int slash = lastIndexOf(path, '/');
  return slash >= 0 ? tail(path, slash + 1) : Gk_String(textOf(path));
}

Gk_String Gk_FileElement::dirName() const {
  int separator = lastIndexOf(path, '/');
  if (separator < 0)
    separator = lastIndexOf(path, '\\');
  return separator >= 0 ? path.subset(0, separator) : Gk_String(".");
}

Gk_String Gk_FileElement::identifier() const {
  const Gk_String base = baseName();
  const int dot = firstIndexOf(base, '.');
  return dot >= 0 ? base.subset(0, dot) : base;
}

void Gk_FileElement::changeExtn(const char* extension) {
  const int dot = firstIndexOf(path, '.');
  Gk_String changed = dot >= 0 ? path.subset(0, dot) : Gk_String(textOf(path));
  changed.append(".");
  // A null extension still leaves the dot: "a.txt" becomes "a.".
  changed.append(extension != nullptr ? extension : "");
  path = changed;
}

void Gk_FileElement::flatten() {
  for (int i = 0; i < path.dataLen(); ++i)
    if (path[i] == '/' || path[i] == '\\')
      path[i] = '_';
}

Gk_String Gk_FileElement::relativeName(const Gk_FileElement& base) const {
  const int n = base.path.dataLen();
  const char* text = textOf(path);
  // The length test comes first so that text[n] lies inside the path. The "/" at n keeps siblings
  // out: with base "/a/b", "/a/b/c" gives "c" but "/a/bc" gives an empty string.
  if (path.dataLen() > n && std::strncmp(text, textOf(base.path), static_cast<std::size_t>(n)) == 0 &&
      text[n] == '/')
    return tail(path, n + 1);
  return Gk_String("");
}

Gk_String Gk_FileElement::pathName() const { return path; }

bool Gk_FileElement::erase() const { return filePathOf(path).RemoveFile(); }

bool Gk_FileElement::renameTo(const Gk_FileElement& target) const {
  return filePathOf(path).RenameFile(filePathOf(target.path)).IsSuccess();
}

bool Gk_FileElement::ensureParent() const {
  const Gk_DirElement parent(dirName());
  if (parent.exists())
    return false;
  return parent.mkdir();
}

Gk_String Gk_FileElement::getCurrentDir() {
  char buffer[1024];
  return Gk_String(getcwd(buffer, sizeof buffer) != nullptr ? buffer : "");
}

bool Gk_FileElement::operator==(const Gk_FileElement&) const { return false; }

bool Gk_DirElement::mkdir() const {
  // For "a/b/c" the calls reach "a/b", then "a", and stop there because "." is no shorter than
  // "a". Directories are then made from the outermost inwards as the calls return.
  const Gk_DirElement parent(dirName());
  // The parent is always a shorter text, except for "." itself.
  if (parent.path.dataLen() < path.dataLen() && !parent.exists())
    parent.mkdir();
  return filePathOf(path).MakeDirectory().IsSuccess();
}

bool Gk_DirElement::rmdir() const { return filePathOf(path).RemoveEmptyDirectory().IsSuccess(); }

bool Gk_DirElement::isDot() const {
  const int n = path.dataLen();
  return n >= 1 && path[n - 1] == '.' && (n == 1 || path[n - 2] != '.');
}

bool Gk_DirElement::isDotDot() const {
  const int n = path.dataLen();
  return n >= 2 && path[n - 1] == '.' && path[n - 2] == '.';
}

VEXODynamicArray<Gk_FileElement> Gk_DirElement::children() const {
  VEXODynamicArray<Gk_FileElement> entries;
  forEachEntry(path, [&](const char* name) {
    Gk_String child(textOf(path));
    child.append("/");
    child.append(name);
    entries.add(Gk_FileElement(child));
  });
  return entries;
}

VEXODynamicArray<Gk_FileElement> Gk_DirElement::fetchLeafFiles(const Gk_ROString& pattern) const {
  VEXODynamicArray<Gk_FileElement> found;
  Visited visited;
  struct stat st;
  // The starting directory counts as visited from the outset, so a link below it that leads back
  // does not add its files twice.
  if (status(st))
    visited.insert(DirectoryId(st.st_dev, st.st_ino));
  collectLeafFiles(*this, pattern, visited, found);
  return found;
}

Gk_String Gk_DirElement::fullPath() const {
  const VEXODynamicArray<Gk_FileElement> entries = children();
  for (int i = 0; i < entries.size(); ++i) {
    if (std::strcmp(textOf(entries[i].baseName()), ".") == 0) {
      const Gk_String own = entries[i].pathName();
      // children put "/." after the path, so two characters go: "/tmp/." gives "/tmp". The result
      // is the path as given, not resolved to an absolute one.
      return own.subset(0, own.dataLen() - 2);
    }
  }
  return Gk_String("");
}
