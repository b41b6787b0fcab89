/*
 * Keeps a path as one text and computes names, directories, extensions and joined paths from the
 * positions of "\" and "." in it. The constructors that take text turn "/" into "\" first, and the
 * index searches rely on this because they look for "\" alone. The replacing and joining
 * operations build a new object through those constructors, while AddExtension and assignment
 * change the path in place. Only ResolveAgainst consults the file system here, through
 * DoesFileExist.
 */
#include <vexobase/files/VEXOFilePath.h>

#include <vexobase/text/VEXOStringTokenizer.h>

namespace {

constexpr unsigned short kSeparator = u'\\';
constexpr unsigned short kForeignSeparator = u'/';
constexpr unsigned short kExtensionMark = u'.';
constexpr unsigned short kDriveMark = u':';
// What a file name cannot hold, in the order it is replaced.
constexpr unsigned short kInvalidNameCharacters[] = {u'\\', u'/', u'|', u'"', u':', u'*', u'?', u'<', u'>'};
constexpr unsigned short kReplacement = u'_';

bool EndsWithSeparator(const VEXOString& text) {
  return text.length() > 0 && text.charAt(text.length() - 1) == kSeparator;
}

bool IsSeparator(unsigned short c) { return c == kSeparator || c == kForeignSeparator; }

} // namespace

VEXOFilePath::VEXOFilePath() = default;

VEXOFilePath::VEXOFilePath(const VEXOFilePath& other) = default;

VEXOFilePath::VEXOFilePath(const VEXOString& path, bool replaceInvalid) {
  InitializeFromPathString(path, replaceInvalid);
}

VEXOFilePath::VEXOFilePath(const char* path, bool replaceInvalid) {
  if (path != nullptr)
    InitializeFromPathString(VEXOString(path, nullptr), replaceInvalid);
}

VEXOFilePath::VEXOFilePath(const VEXOString& directory, const VEXOString& name, bool replaceInvalid) {
  // The test for a closing separator looks at the directory as given, so a
  // directory that ends with "/" still gets one "\" more.
  const VEXOString joined =
      EndsWithSeparator(directory) ? directory + name : directory + VEXOString(kSeparator) + name;
  InitializeFromPathString(joined, replaceInvalid);
}

VEXOFilePath::~VEXOFilePath() = default;

VEXOFilePath& VEXOFilePath::operator=(const VEXOFilePath& other) {
  path_ = other.path_;
  return *this;
}

void VEXOFilePath::InitializeFromPathString(const VEXOString& path, bool replaceInvalid) {
  path_ = path;
  // Must come before the replacement, which finds the name after the last "\": "a/b?" becomes
  // "a\b?" and then "a\b_", not "a_b_". As this runs from the constructors, the call reaches this
  // class's FixSeparator even when a derived class overrides it.
  FixSeparator(path_);
  if (replaceInvalid)
    ReplaceInvalidCharacters();
}

VEXOString VEXOFilePath::GetPath() const { return path_; }

VEXOString VEXOFilePath::GetName() const { return path_.substring(GetNameIndex(path_)); }

VEXOString VEXOFilePath::GetNameWithoutExtension() const {
  const VEXOString name = GetName();
  // "a.tar.gz" gives "a"; a name that begins with its only dot, such as ".profile", gives an empty
  // text.
  const int dot = name.indexOf(kExtensionMark);
  return dot < 0 ? name : name.substring(0, dot);
}

VEXOString VEXOFilePath::GetNameWithoutLastExtension() const {
  const VEXOString name = GetName();
  const int dot = name.lastIndexOf(kExtensionMark);
  return dot < 0 ? name : name.substring(0, dot);
}

VEXOString VEXOFilePath::GetLastExtension() const {
  const VEXOString name = GetName();
  const int dot = name.lastIndexOf(kExtensionMark);
  return dot < 0 ? VEXOString() : name.substring(dot + 1);
}

VEXOString VEXOFilePath::GetDirectory() const {
  // "C:\x" gives "C:" without the separator, and "\x" gives the empty text, just as a path with no
  // separator does.
  const int separator = GetLastSeparatorIndex(path_);
  return separator < 0 ? VEXOString() : path_.substring(0, separator);
}

bool VEXOFilePath::IsValid() const { return path_.length() > 0; }

bool VEXOFilePath::IsAbsolute() const {
  if (!IsValid())
    return false;
  // charAt answers 0xFFFF past the end, so short texts need no length test.
  return IsSeparator(path_.charAt(0)) || (path_.charAt(1) == kDriveMark && IsSeparator(path_.charAt(2)));
}

bool VEXOFilePath::HasLastExtensionIgnoringCase(const VEXOString& ext) const {
  const VEXOString bare = ext.charAt(0) == kExtensionMark ? ext.substring(1) : ext;
  return GetLastExtension().equalsIgnoreCase(bare);
}

void VEXOFilePath::AddExtension(const VEXOString& ext) { path_ = path_ + VEXOString(kExtensionMark) + ext; }

VEXOFilePath VEXOFilePath::ReplaceLastExtension(const VEXOString& ext) const {
  // An empty ext also gets a dot, so "a.txt" becomes "a." and not "a".
  const VEXOString replacement = ext.charAt(0) == kExtensionMark ? ext : VEXOString(kExtensionMark) + ext;
  const int dot = GetLastExtensionIndex(path_);
  return VEXOFilePath(dot < 0 ? path_ + replacement : path_.substring(0, dot) + replacement);
}

VEXOFilePath VEXOFilePath::ReplaceFirstExtension(const VEXOString& ext) const {
  // With ".zip", "a.tar.gz" becomes "a.zip"; with "zip" it becomes "azip", and an empty ext strips
  // it to "a".
  const int dot = GetFirstExtensionIndex(path_);
  return VEXOFilePath(dot < 0 ? path_ + ext : path_.substring(0, dot) + ext);
}

VEXOFilePath VEXOFilePath::operator+(const VEXOString& text) const {
  if (text.charAt(0) == kExtensionMark || EndsWithSeparator(path_))
    return VEXOFilePath(path_ + text);
  return VEXOFilePath(path_ + VEXOString(kSeparator) + text);
}

VEXOFilePath VEXOFilePath::ResolveAgainst(const VEXOFilePath& base) const {
  if (GetName().length() <= 0)
    return VEXOFilePath();
  VEXOString directory = base.GetDirectory();
  // Only an absolute path is returned at once; a relative one is looked up under base's directory
  // even if it exists from the working directory.
  if (IsAbsolute() && DoesFileExist())
    return *this;

  // A leading "\" is dropped; a second one marks a network path, whose
  // first component (the server) never takes part.
  VEXOString text = GetPath();
  // Index of the first component that may be used: 1 leaves out the server of
  // "\\server\share\a.h", so only "a.h" and "share\a.h" are tried.
  int first = 0;
  if (text.charAt(0) == kSeparator) {
    text = text.substring(1);
    if (text.charAt(0) == kSeparator) {
      text = text.substring(1);
      first = 1;
    }
  }
  const VEXOStringTokenizer components(text, kSeparator);

  if (directory.length() > 0 && !EndsWithSeparator(directory))
    directory = directory + VEXOString(kSeparator);

  const VEXOString current(kExtensionMark);
  VEXOString tail;
  VEXOFilePath candidate;
  // Works from the name backwards: "C:\src\lib\a.h" against "D:\work\main.c" tries "D:\work\a.h",
  // "D:\work\lib\a.h", then "D:\work\src\lib\a.h". If none exists, candidate still holds the last
  // and longest one.
  for (int i = components.GetTokenCount() - 1; i >= first; --i) {
    VEXOString component;
    (void)components.GetToken(i, component); // i is below the token count
    // A skipped component leaves candidate as it was, so a path made only of such components, like
    // ".", ends as the empty path. ".." is not skipped and becomes part of the tail.
    if (component.indexOf(kDriveMark) >= 0 || component.equals(current))
      continue;
    tail = tail.length() <= 0 ? component : component + VEXOString(kSeparator) + tail;
    candidate = VEXOFilePath(directory + tail);
    if (candidate.DoesFileExist())
      break;
  }
  return candidate;
}

void VEXOFilePath::Initialize() {}

void VEXOFilePath::FixSeparator(VEXOString& text) { text = text.replace(kForeignSeparator, kSeparator); }

int VEXOFilePath::GetLastSeparatorIndex(const VEXOString& text) { return text.lastIndexOf(kSeparator); }

int VEXOFilePath::GetNameIndex(const VEXOString& text) { return GetLastSeparatorIndex(text) + 1; }

int VEXOFilePath::GetFirstExtensionIndex(const VEXOString& text) {
  return text.indexOf(kExtensionMark, GetLastSeparatorIndex(text));
}

int VEXOFilePath::GetLastExtensionIndex(const VEXOString& text) {
  // Relies on the second argument being the lower bound of the search, not the place to search
  // back from: "a.b\c" must give -1, not 1.
  return text.lastIndexOf(kExtensionMark, GetLastSeparatorIndex(text));
}

VEXOResult VEXOFilePath::GetWideCharacterBuffer(unsigned short* buffer, int size) const {
  // Checked before converting, so a buffer that is too small is left unwritten.
  if (size < path_.getConvertToUTF16Size())
    return VEXO_RESULT_FAILURE;
  return path_.convertToUTF16(buffer, size);
}

VEXOResult VEXOFilePath::GetMBCSBuffer(char* buffer, int size) const {
  if (size < path_.getConvertToMBCSSize(nullptr))
    return VEXO_RESULT_FAILURE;
  return path_.convertToMBCS(buffer, size, nullptr, false, '\0');
}

void VEXOFilePath::ReplaceInvalidCharacters() {
  VEXOString name = GetName();
  if (name.length() <= 0)
    return;
  const VEXOString directory = GetDirectory();
  // Each character is swapped for one "_", so the name keeps its length: "C:\a:b?.txt" becomes
  // "C:\a_b_.txt".
  for (unsigned short invalid : kInvalidNameCharacters)
    name = name.replace(invalid, kReplacement);
  path_ = directory.length() > 0 ? directory + VEXOString(kSeparator) + name : name;
}
