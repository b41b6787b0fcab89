/*
 * Reads a configuration text into sections of keys, each key holding a list of values, and answers
 * typed queries on it. Load passes each line to parseLine, which opens a section, adds a key or
 * records an error and goes on. Queries find the section, then the key, then the value at an
 * index, and convert its text with a small reader function. Syntax errors and failed conversions
 * end up in the same message list. A file owns its sections and a section owns its keys.
 */
#include <vexobase/options/VEXOCfgFile.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include <sys/stat.h>

#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/text/Gk_StringParser.h>
#include <vexobase/text/VEXOStringAsciiCharUtil.h>

namespace {

// fgets reads at most this many characters at a time, so a longer line
// is handled as several.
constexpr int kLineBuffer = 1024;

bool isWhiteSpace(char c) { return c == '\t' || c == ' ' || c == '\r' || c == '\n'; }

// A stream that reads a regular file: fopen opens a directory too.
bool isDirectory(std::FILE* file) {
  // If fstat fails, the stream is taken as readable.
  struct stat st;
  return fstat(fileno(file), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

// The text must not be null. On failure out keeps its value.
bool VEXOCfgFile::ReadInteger(const char* text, int& out) {
  Gk_StringParser parser(text);
  if (*text == '\0' || !parser.isInteger(0))
    return false;
  // The C conversion would saturate a wider value to the bound, a number
  // the text does not say.
  errno = 0;
  const long long wide = std::strtoll(text, nullptr, 0);
  // ERANGE catches numbers too wide for long long, and the bounds catch the rest: 3000000000 fits
  // in long long but exceeds 2147483647, so it is refused.
  if (errno == ERANGE || wide < INT_MIN || wide > INT_MAX)
    return false;
  out = parser.intValue();
  return true;
}

VEXOCfgFileKey::VEXOCfgFileKey(const char* name) : name(name) {}

VEXOCfgFileKey::~VEXOCfgFileKey() = default;

// An index out of range gives the same empty string as an empty value; the number of values tells
// them apart.
VEXOString VEXOCfgFileKey::GetValue(int i) const { return i >= 0 && i < values.size() ? values[i] : VEXOString(); }

VEXOString VEXOCfgFileKey::GetAllValues() const {
  const int n = values.size();
  if (n == 0)
    return VEXOString();
  VEXOString all = values[0];
  const VEXOString comma(static_cast<unsigned short>(u','));
  for (int i = 1; i < n; ++i)
    all = all + comma + values[i];
  return all;
}

void VEXOCfgFileKey::AppendValue(const char* text) { values.add(VEXOString(text)); }

VEXOCfgFileSection::VEXOCfgFileSection(const char* name) : name(name != nullptr ? name : "") {}

VEXOCfgFileSection::~VEXOCfgFileSection() {
  for (int i = 0; i < keys.size(); ++i) {
    delete keys[i];
    keys[i] = nullptr;
  }
}

VEXOCfgFileKey* VEXOCfgFileSection::GetKey(int i) const { return i >= 0 && i < keys.size() ? keys[i] : nullptr; }

// Keys are searched in file order, so when a section repeats a key the first one answers.
VEXOCfgFileKey* VEXOCfgFileSection::findKey(const char* name) const {
  const VEXOString wanted(name);
  for (int i = 0; i < keys.size(); ++i) {
    if (keys[i] != nullptr && keys[i]->GetName().equals(wanted))
      return keys[i];
  }
  return nullptr;
}

// Adds without looking for an existing key of that name. The section deletes the key later.
VEXOCfgFileKey* VEXOCfgFileSection::createKey(const char* name) {
  VEXOCfgFileKey* key = new VEXOCfgFileKey(name);
  keys.add(key);
  return key;
}

VEXOCfgFile::VEXOCfgFile() = default;

VEXOCfgFile::~VEXOCfgFile() {
  for (int i = 0; i < sections.size(); ++i) {
    delete sections[i];
    sections[i] = nullptr;
  }
}

VEXOCfgFile& VEXOCfgFile::operator=(const VEXOCfgFile& other) {
  sections = other.sections;
  errors = other.errors;
  return *this;
}

VEXOResult VEXOCfgFile::Load(const VEXOFilePath& path) {
  if (!path.IsValid())
    return VEXO_RESULT_INVALID_ARGUMENT;
  std::FILE* file = path.OpenFile("rt");
  if (file == nullptr)
    return VEXO_RESULT_FILE_OPEN_ERROR;
  // A directory is reported like a file that cannot be opened. The stream is closed here in both
  // cases, whereas the overload taking a stream leaves closing to its caller.
  const VEXOResult result = isDirectory(file) ? VEXOResult(VEXO_RESULT_FILE_OPEN_ERROR) : Load(file);
  std::fclose(file);
  return result;
}

// Nothing is cleared first, so loading again adds to the sections already there. Good lines are
// kept even when bad ones make the result a failure.
VEXOResult VEXOCfgFile::Load(std::FILE* file) {
  if (file == nullptr)
    return VEXO_RESULT_INVALID_ARGUMENT;
  // The unnamed section receives the keys that stand before the first header, and is the one
  // searched when a query passes a null section.
  VEXOCfgFileSection* current = createSection("");
  char line[kLineBuffer];
  long number = 0;
  // The number counts reads, so a line longer than 1023 characters raises it more than once.
  while (std::fgets(line, sizeof line, file) != nullptr)
    parseLine(line, ++number, current);
  return errors.size() > 0 ? VEXO_RESULT_FAILURE : VEXO_RESULT_SUCCESS;
}

// The section is passed by reference because a header line changes where the following lines put
// their keys.
void VEXOCfgFile::parseLine(char* line, long number, VEXOCfgFileSection*& current) {
  removeWhiteSpaces(line);
  // Comment marks count only at the start of a line: in "a=1 # x" the value is "1 # x".
  if (line[0] == '\0' || line[0] == '#' || line[0] == ';')
    return;

  char work[kLineBuffer];
  // The copy is cut up below while line stays whole for error messages. It fits because both
  // buffers have the same size.
  std::strcpy(work, line);
  if (work[0] == '[') {
    // The last bracket closes the name and anything after it is ignored: "[ A ] x" opens section
    // "A".
    char* close = std::strrchr(work, ']');
    // After a bad header the current section stays, so the keys below it join the previous
    // section.
    if (close == nullptr) {
      flagError("Incorrect syntax: line %ld:%s *** \"[section name]' expected.", number, line);
      return;
    }
    *close = '\0';
    char* name = work + 1;
    removeWhiteSpaces(name);
    current = createSection(name);
    return;
  }

  // A colon separates only when the line has no equals sign: "a:b=c" gives key "a:b" with value
  // "c".
  char* separator = std::strchr(work, '=');
  if (separator == nullptr)
    separator = std::strchr(work, ':');
  if (separator != nullptr) {
    *separator = '\0';
    char* value = separator + 1;
    removeWhiteSpaces(work);
    removeWhiteSpaces(value);
    // An empty key or value is a syntax error, so "a=" is flagged and creates no key.
    if (work[0] != '\0' && value[0] != '\0') {
      VEXOCfgFileKey* key = current->createKey(work);
      // Splits at commas without trimming the pieces: "1, 2,,3" gives "1", " 2", "" and "3".
      for (char* piece = value;;) {
        char* comma = std::strchr(piece, ',');
        if (comma != nullptr)
          *comma = '\0';
        key->AppendValue(piece);
        if (comma == nullptr)
          break;
        piece = comma + 1;
      }
      return;
    }
  }
  flagError("Incorrect syntax: line %ld:%s *** \"key=value\" expected", number, line);
}

// Leaves text untouched and returns null when the section or key is absent. The key is returned so
// that query can name it in a message.
const VEXOCfgFileKey* VEXOCfgFile::valueFor(const char* key, int index, const char* section,
                                            VEXOString& text) const {
  const VEXOCfgFileSection* found = findSection(section);
  const VEXOCfgFileKey* entry = found != nullptr ? found->findKey(key) : nullptr;
  if (entry != nullptr)
    text = entry->GetValue(index);
  return entry;
}

bool VEXOCfgFile::ExistKey(const char* key, const char* section) const {
  const VEXOCfgFileSection* found = findSection(section);
  return found != nullptr && found->findKey(key) != nullptr;
}

int VEXOCfgFile::GetArraySize(const char* key, const char* section) const {
  const VEXOCfgFileSection* found = findSection(section);
  const VEXOCfgFileKey* entry = found != nullptr ? found->findKey(key) : nullptr;
  return entry != nullptr ? entry->GetNumValues() : 0;
}

bool VEXOCfgFile::GetString(const char* key, VEXOString& out, int index, const char* section) const {
  // Succeeds whenever the key exists; an index past its values yields an empty string.
  return valueFor(key, index, section, out) != nullptr;
}

namespace {

bool readDouble(const char* text, double& out) {
  Gk_StringParser parser(text);
  if (*text == '\0' || !parser.isReal(0))
    return false;
  out = parser.realValue();
  return true;
}

bool readBool(const char* text, bool& out) {
  const bool isTrue = strcasecmp(text, "true") == 0;
  if (!isTrue && strcasecmp(text, "false") != 0)
    return false;
  out = isTrue;
  return true;
}

// Words are tried before numbers: "True" gives 1, "0" gives 0, and "2" is refused with out
// unchanged.
bool readLogical(const char* text, int& out) {
  bool word = false;
  int number = -1;
  if (readBool(text, word))
    number = word ? 1 : 0;
  else if (!VEXOCfgFile::ReadInteger(text, number) || (number != 0 && number != 1))
    return false;
  out = number;
  return true;
}

const char* orEmpty(const VEXOStringAsciiCharUtil& text) {
  return text != nullptr ? static_cast<const char*>(text) : "";
}

} // namespace

// Shared by the typed getters. A missing key returns false silently, while text the reader refuses
// also records a message; out changes only on success. An index past the values gives empty text,
// which every reader here refuses, so it is recorded as an error too.
template <class T>
bool VEXOCfgFile::query(const char* key, int index, const char* section, const char* message,
                        bool (*read)(const char*, T&), T& out) {
  VEXOString value;
  const VEXOCfgFileKey* entry = valueFor(key, index, section, value);
  if (entry == nullptr)
    return false;
  const VEXOStringAsciiCharUtil text(value);
  if (read(orEmpty(text), out))
    return true;
  const VEXOStringAsciiCharUtil name(entry->GetName());
  flagError(message, orEmpty(name));
  return false;
}

bool VEXOCfgFile::GetInt(const char* key, int& out, int index, const char* section) {
  return query(key, index, section, "Incorrect syntax: key:%s *** integer value expected.", ReadInteger, out);
}

bool VEXOCfgFile::GetDouble(const char* key, double& out, int index, const char* section) {
  return query(key, index, section, "Incorrect syntax: key:%s *** double value expected.", readDouble, out);
}

bool VEXOCfgFile::GetBool(const char* key, bool& out, int index, const char* section) {
  return query(key, index, section, "Incorrect syntax: key:%s *** bool value \"true\" or \"false\" expected.",
               readBool, out);
}

bool VEXOCfgFile::GetLogical(const char* key, int& out, int index, const char* section) {
  return query(key, index, section,
               "Incorrect syntax: key:%s *** integer \"0\" or \"1\" or string \"TRUE\" or \"FALSE\" expected.",
               readLogical, out);
}

// Null past the end lets a caller count up from 0 until no message is left.
const char* VEXOCfgFile::GetErrorMessage(int i) const {
  return i >= 0 && i < errors.size() ? static_cast<const char*>(errors[i]) : nullptr;
}

VEXOCfgFileSection* VEXOCfgFile::findSection(const char* name) const {
  const char* wanted = name != nullptr ? name : "";
  for (int i = 0; i < sections.size(); ++i) {
    if (sections[i] != nullptr && sections[i]->GetSectionName() == wanted)
      return sections[i];
  }
  return nullptr;
}

VEXOCfgFileSection* VEXOCfgFile::createSection(const char* name) {
  // A repeated header continues the earlier section, so section names stay unique.
  if (VEXOCfgFileSection* found = findSection(name))
    return found;
  VEXOCfgFileSection* section = new VEXOCfgFileSection(name);
  sections.add(section);
  return section;
}

void VEXOCfgFile::flagError(const char* format, ...) {
  char message[kMessageSize];
  va_list args;
  va_start(args, format);
  // A message too long for the buffer is cut and still terminated.
  const int written = std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  errors.add(Gk_String(written >= 0 ? message : ""));
}

void VEXOCfgFile::removeWhiteSpaces(char* text) {
  if (text == nullptr)
    return;
  // The end is trimmed first, so an all-blank text is already empty when the start is scanned.
  std::size_t end = std::strlen(text);
  while (end > 0 && isWhiteSpace(text[end - 1]))
    --end;
  text[end] = '\0';
  std::size_t start = 0;
  while (isWhiteSpace(text[start]))
    ++start;
  // The ranges overlap, hence memmove, and the extra byte carries the terminator: "  a b " has end
  // 5 and start 2, so 4 bytes move and leave "a b".
  if (start > 0)
    std::memmove(text, text + start, end - start + 1);
}
