// A configuration file of arbitrary bytes: loading never fails for a reason
// other than a recorded message, and every query on every key it holds
// (every value index, one before and one past them) answers without harm
// and records at most one bounded message. The same bytes read as an option
// file add options exactly when they load cleanly, and every option added
// is found again by its name.
#include <vexobase/options/VEXOCfgFile.h>
#include <vexobase/options/VEXOOptions.h>
#include <vexobase/text/VEXOStringUtil.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

void Check(bool holds) {
  if (!holds)
    __builtin_trap();
}

// Reading a stream never writes to it, whatever fmemopen's signature says.
std::FILE* StreamOver(const std::uint8_t* data, std::size_t size) {
  static char empty[1];
  return size > 0 ? fmemopen(const_cast<std::uint8_t*>(data), size, "r") : fmemopen(empty, 1, "r");
}

void CheckMessages(const VEXOCfgFile& file, int from) {
  for (int i = from; i < file.GetErrorCount(); ++i) {
    const char* message = file.GetErrorMessage(i);
    Check(message != nullptr && std::strlen(message) < static_cast<std::size_t>(VEXOCfgFile::kMessageSize));
  }
  Check(file.GetErrorMessage(file.GetErrorCount()) == nullptr);
}

void QueryKey(VEXOCfgFile& file, const char* section, const VEXOCfgFileKey& key) {
  char* name = nullptr;
  if (!VEXOStringToChars(key.GetName(), name).IsSuccess() || name == nullptr)
    return;
  const bool exists = file.ExistKey(name, section);
  const int size = file.GetArraySize(name, section);
  Check(exists || size == 0);
  key.GetAllValues();
  for (int index = -1; index <= key.GetNumValues(); ++index) {
    const int before = file.GetErrorCount();
    VEXOString text;
    Check(file.GetString(name, text, index, section) == exists);
    int i = 0;
    double d = 0.0;
    bool b = false;
    int logical = -1;
    const int accepted = file.GetInt(name, i, index, section) + file.GetDouble(name, d, index, section) +
                         file.GetBool(name, b, index, section) + file.GetLogical(name, logical, index, section);
    Check(accepted == 4 - (file.GetErrorCount() - before) || !exists);
    Check(logical == -1 || logical == 0 || logical == 1);
    CheckMessages(file, before);
  }
  VEXOReleaseChars(name);
}

// The file, with its whitespace rule at hand for finding the section names
// in the input as the loader does.
struct File : VEXOCfgFile {
  using VEXOCfgFile::removeWhiteSpaces;
};

void QuerySection(File& file, const char* name) {
  const VEXOCfgFileSection* section = file.findSection(name);
  if (section == nullptr)
    return;
  Check(section->GetSectionName() == name);
  for (int k = 0; k < section->GetNumKeys(); ++k) {
    const VEXOCfgFileKey* key = section->GetKey(k);
    Check(key != nullptr);
    QueryKey(file, name, *key);
  }
  Check(section->GetKey(section->GetNumKeys()) == nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* stream = StreamOver(data, size);
  if (stream == nullptr)
    return 0;
  File file;
  const VEXOResult loaded = file.Load(stream);
  Check(loaded == (file.GetErrorCount() > 0 ? VEXO_RESULT_FAILURE : VEXO_RESULT_SUCCESS));
  CheckMessages(file, 0);

  QuerySection(file, "");
  std::set<std::string> seen{""};
  std::rewind(stream);
  char line[1024];
  while (std::fgets(line, sizeof line, stream) != nullptr) {
    File::removeWhiteSpaces(line);
    char* close = line[0] == '[' ? std::strrchr(line, ']') : nullptr;
    if (close == nullptr)
      continue;
    *close = '\0';
    File::removeWhiteSpaces(line + 1);
    if (seen.insert(line + 1).second)
      QuerySection(file, line + 1);
  }

  std::rewind(stream);
  VEXOOptions options;
  const VEXOResult read = options.ReadFromFile(stream);
  std::fclose(stream);
  Check(read == (loaded == VEXO_RESULT_SUCCESS ? VEXO_RESULT_SUCCESS : VEXO_RESULT_FAILURE));
  Check(read == VEXO_RESULT_SUCCESS || options.Size() == 0);
  VEXOOption* option = nullptr;
  int enumerated = 0;
  for (options.InitEnumeration(); options.GetNext(option).IsSuccess(); ++enumerated) {
    VEXOString name;
    Check(option->GetName(name).IsSuccess());
    VEXOOption* found = nullptr;
    Check(options.GetOption(name, found).IsSuccess() && found == option);
    Check(options.HasOption(*option));
  }
  Check(enumerated <= options.Size());
  return 0;
}
