/*
 * Reads the names in a directory into a list, keeping those with an accepted extension, and
 * searches, sorts and prints that list. SetValidExtension has to come before readDir, because the
 * filter runs while entries are read and an empty filter accepts nothing. readDir builds a
 * pattern, empties the list and lets DirParsingForWindows fill it; setDirInfo supplies names from
 * outside instead. Either way valid_ is set, and readDir then refuses to run again on that object.
 */
#include <vexobase/files/VEXODirReader.h>

#include <cstdio>
#include <vector>

#include <dirent.h>

#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/text/VEXOStringAsciiCharUtil.h>
#include <vexobase/text/VEXOStringUtil.h>

// DirParsingForWindows cuts two characters off the pattern, this separator and the "*", so the
// separator has to stay one character long.
const char* const VEXODirReader::_szDirSep = "\\";

namespace {

// The search pattern is held in a buffer of 256 UTF-16 units.
constexpr int kPatternUnits = 256;

// -1, 0 or 1: names equal without regard to case compare equal, the others
// in VEXOString's order. Not a strict ordering (it is not transitive across
// case), so it is used only by a merge sort, which stays within its ranges
// whatever the comparison answers.
int compareEntries(const VEXOString& a, const VEXOString& b) { return a.equalsIgnoreCase(b) ? 0 : a.compareTo(b); }

using Indices = std::vector<int, VEXOStdAllocator<int>>;

// Sorts the positions in [begin, end) and leaves the strings in place. For "b", "A", "a", with
// compareTo putting "A" and "a" before "b", order 0, 1, 2 becomes 1, 2, 0.
void mergeSort(const VEXODynamicArray<VEXOString>& names, Indices& order, Indices& scratch, std::size_t begin,
               std::size_t end) {
  if (end - begin < 2)
    return;
  const std::size_t middle = begin + (end - begin) / 2;
  mergeSort(names, order, scratch, begin, middle);
  mergeSort(names, order, scratch, middle, end);
  std::size_t left = begin;
  std::size_t right = middle;
  for (std::size_t out = begin; out < end; ++out) {
    // left == middle is tested first, because from there on order[left] belongs to the right half.
    // The strict < 0 takes the left element on a tie, so names differing in case alone keep their
    // earlier order.
    const bool takeRight =
        left == middle || (right < end && compareEntries(names[order[right]], names[order[left]]) < 0);
    scratch[out] = order[takeRight ? right++ : left++];
  }
  for (std::size_t i = begin; i < end; ++i)
    order[i] = scratch[i];
}

} // namespace

VEXODirReader::VEXODirReader() : valid_(false), entryCount_(0) {}

VEXODirReader::VEXODirReader(const VEXODirReader& other)
    : valid_(other.valid_), entryCount_(other.entryCount_), dirName_(other.dirName_),
      entries_(other.entries_.copy()), validExtensions_(other.validExtensions_.copy()) {}

VEXODirReader& VEXODirReader::operator=(const VEXODirReader& other) {
  if (this != &other) {
    valid_ = other.valid_;
    entryCount_ = other.entryCount_;
    dirName_ = other.dirName_;
    entries_ = other.entries_.copy();
    validExtensions_ = other.validExtensions_.copy();
  }
  return *this;
}

VEXODirReader::~VEXODirReader() = default;

void VEXODirReader::SetValidExtension(const VEXODynamicArray<VEXOString>& extensions) {
  validExtensions_ = extensions.copy();
}

bool VEXODirReader::readDir(const VEXOString& directory) {
  if (valid_)
    return false;
  initDirName(directory);
  if (directory.length() < 1)
    return false;
  VEXOString pattern = dirName_ + VEXOString(_szDirSep) + VEXOString("*");
  deleteList();
  DirParsingForWindows(pattern);
  // Reached even when the directory could not be opened or the pattern was too long; the answer is
  // then true with an empty list.
  valid_ = true;
  return true;
}

int VEXODirReader::getEntries() const { return entryCount_; }

VEXODynamicArray<VEXOString> VEXODirReader::getDirInfo() const { return entries_.copy(); }

// The names are taken without the extension filter, and dirName_ keeps its former value.
void VEXODirReader::setDirInfo(const VEXODynamicArray<VEXOString>& names) {
  entries_ = names.copy();
  entryCount_ = entries_.size();
  valid_ = true;
}

bool VEXODirReader::isValid() const { return valid_; }

VEXODynamicArray<VEXOString> VEXODirReader::findFile(const VEXOString& prefix) const {
  VEXODynamicArray<VEXOString> found;
  const int n = prefix.length();
  for (int i = 0; i < entries_.size(); ++i) {
    const VEXOString& entry = entries_[i];
    if (entry.length() >= n && entry.substring(0, n).equalsIgnoreCase(prefix))
      found.add(entry);
  }
  return found;
}

VEXODynamicArray<VEXOString> VEXODirReader::findFile(const VEXOString& prefix, int& count) const {
  VEXODynamicArray<VEXOString> found = findFile(prefix);
  count = found.size();
  // Without a match the array holds the prefix itself while count stays 0, so callers have to go
  // by count and not by the array's size.
  if (count == 0)
    found.add(prefix);
  return found;
}

void VEXODirReader::sortEntries() {
  const std::size_t n = static_cast<std::size_t>(entries_.size());
  Indices order(n);
  Indices scratch(n);
  for (std::size_t i = 0; i < n; ++i)
    order[i] = static_cast<int>(i);
  mergeSort(entries_, order, scratch, 0, n);
  VEXODynamicArray<VEXOString> sorted;
  sorted.reserve(static_cast<int>(n));
  for (std::size_t i = 0; i < n; ++i)
    sorted.add(entries_[order[i]]);
  entries_ = sorted;
}

void VEXODirReader::printEntries(const char* fileName) const {
  std::FILE* file = VEXOFilePath(fileName).OpenFile("w");
  if (file == nullptr)
    return;
  for (int i = 0; i < entries_.size(); ++i) {
    const VEXOStringAsciiCharUtil name(entries_[i]);
    const char* text = name;
    std::fprintf(file, "entry %d = %s \n", i, text != nullptr ? text : "");
  }
  std::fclose(file);
}

bool VEXODirReader::isValidExtension(const VEXOString& extension) const {
  for (int i = 0; i < validExtensions_.size(); ++i)
    if (extension.equalsIgnoreCase(validExtensions_[i]))
      return true;
  return false;
}

bool VEXODirReader::hasValidExtension(const VEXOString& name) const {
  const VEXOFilePath path(name);
  const VEXOString extension = path.GetLastExtension();
  if (isValidExtension(extension))
    return true;
  // A number may follow the real extension: "part.prt.3" is not accepted by "3", but that is a
  // non-zero integer, so the extension of "part.prt" decides. "part.prt.0" gets no such second
  // look.
  int version = 0;
  if (!VEXOStringToInteger(extension, version).IsSuccess() || version == 0)
    return false;
  return isValidExtension(VEXOFilePath(path.GetNameWithoutLastExtension()).GetLastExtension());
}

void VEXODirReader::initDirName(const VEXOString& directory) { dirName_ = directory; }

// The list and its count change together, here as in setDirInfo and DirParsingForWindows, since
// getEntries answers from the count alone.
void VEXODirReader::deleteList() {
  entries_.clear();
  entryCount_ = 0;
}

void VEXODirReader::DirParsingForWindows(VEXOString& pattern) {
  // The pattern is the directory, "\" and "*": every entry of the
  // directory. It must fit its buffer with the terminator.
  if (pattern.getConvertToUTF16Size() > kPatternUnits)
    return;
  const VEXOFilePath directory(pattern.substring(0, pattern.length() - 2));
  char platform[VEXO_MAX_PLATFORM_PATH];
  if (!directory.GetPlatformBuffer(platform, sizeof platform).IsSuccess())
    return;
  DIR* dir = opendir(platform);
  if (dir == nullptr)
    return;
  while (const dirent* entry = readdir(dir)) {
    const VEXOString name(entry->d_name, "UTF-8");
    // The name alone is tested, so a subdirectory with an accepted extension is listed like a
    // file.
    if (hasValidExtension(name)) {
      entries_.add(name);
      ++entryCount_;
    }
  }
  closedir(dir);
}
