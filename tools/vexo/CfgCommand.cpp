// vexo cfg FILE: a configuration file as VEXOCfgFile reads it.

#include "ToolSupport.h"

#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/options/VEXOCfgFile.h>
#include <vexobase/text/VEXOString.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Lists a configuration file by reading it twice: first as plain text, to collect the section
// names in order of first appearance, then through VEXOCfgFile, to get the keys and the syntax
// errors. The collected names drive the lookups in the loaded file, so the listing keeps the order
// of the file. The listing goes to standard output, the errors follow on standard error, and their
// count decides the exit status.
const char kCfgHelp[] = "usage: vexo cfg FILE\n"
                        "\n"
                        "Reads FILE as a configuration file and lists its sections and keys as the\n"
                        "library reads them: the keys before the first [section] header first, then\n"
                        "each section in the order of its first header. A key with several values\n"
                        "(split at every ',') shows each of them quoted. Every syntax error is\n"
                        "printed on standard error with its line number; the keys before and after\n"
                        "an error are still listed.\n"
                        "\n"
                        "exit status:\n"
                        "  0       the file has no syntax error\n"
                        "  1       the file has syntax errors\n"
                        "  64      usage error: no FILE, or more than one\n"
                        "  66      FILE cannot be read\n";

// VEXOCfgFile finds a section by name but cannot list them, so the names
// are taken from the file's header lines by the reader's own rule: a line
// that begins with "[" (after blanks) names the text up to its last "]",
// without the blanks around it. The file is read in the same pieces of at
// most 1023 characters.
std::vector<std::string> sectionNames(std::FILE* file) {
  std::vector<std::string> names;
  char line[1024];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    const char* blanks = " \t\r\n";
    const char* start = line + std::strspn(line, blanks);
    // The last "]" ends the name, so "[a]b] x" gives "a]b" and the text after it is dropped.
    const char* close = std::strrchr(start, ']');
    if (*start != '[' || close == nullptr)
      continue;
    std::string name(start + 1, close);
    // For a name of blanks alone the first erase removes everything. The second search then finds
    // nothing, and npos + 1 wraps to 0, which is a valid start for erasing an empty string.
    name.erase(0, name.find_first_not_of(blanks));
    name.erase(name.find_last_not_of(blanks) + 1);
    // An empty name counts as seen and is never added. A repeated header is dropped here too, so
    // no section is printed twice under the same spelling.
    bool seen = name.empty();
    for (const std::string& known : names)
      seen = seen || known == name;
    if (!seen)
      names.push_back(name);
  }
  return names;
}

void printKey(const VEXOCfgFileKey& key) {
  std::printf("  %s =", key.GetName().toUTF8().c_str());
  // A single value is printed bare; any other count, zero included, takes the quoted form with the
  // count at the end.
  if (key.GetNumValues() == 1) {
    std::printf(" %s\n", key.GetValue(0).toUTF8().c_str());
    return;
  }
  for (int i = 0; i < key.GetNumValues(); ++i)
    std::printf(" \"%s\"", key.GetValue(i).toUTF8().c_str());
  std::printf("   (%d values)\n", key.GetNumValues());
}

void printSection(const VEXOCfgFileSection& section, const char* title) {
  std::printf("%s\n", title);
  for (int i = 0; i < section.GetNumKeys(); ++i) {
    if (const VEXOCfgFileKey* key = section.GetKey(i))
      printKey(*key);
  }
}

int runCfg(int count, char** arguments) {
  std::vector<const char*> files;
  const std::string problem = parseArguments(count, arguments, {}, 1, files);
  if (!problem.empty() || files.empty())
    return usageError("cfg", problem.empty() ? "expected a FILE" : problem);
  const char* name = files[0];
  const VEXOFilePath path = pathOf(name);
  std::FILE* headers = path.OpenFile("rt");
  if (headers == nullptr)
    return commandError("cfg", kNoInput, std::string("cannot read '") + name + "'");
  const std::vector<std::string> sections = sectionNames(headers);
  std::fclose(headers);

  VEXOCfgFile file;
  const VEXOResult loaded = file.Load(path);
  // Only a file that cannot be opened stops the command here. Other results go on, so that a file
  // with syntax errors still has its readable keys listed.
  if (loaded == VEXO_RESULT_FILE_OPEN_ERROR || loaded == VEXO_RESULT_INVALID_ARGUMENT)
    return commandError("cfg", kNoInput, std::string("cannot read '") + name + "'");

  // A null name asks for the keys that stand before the first header.
  if (const VEXOCfgFileSection* unnamed = file.findSection(nullptr))
    printSection(*unnamed, "(keys before the first section)");
  for (const std::string& section : sections) {
    if (const VEXOCfgFileSection* found = file.findSection(section.c_str()))
      printSection(*found, ("[" + section + "]").c_str());
  }
  for (int i = 0; i < file.GetErrorCount(); ++i)
    std::fprintf(stderr, "%s: %s\n", name, file.GetErrorMessage(i));
  return file.GetErrorCount() == 0 ? 0 : kFailed;
}

} // namespace

const Command kCfgCommand = {"cfg", kCfgHelp, runCfg};
