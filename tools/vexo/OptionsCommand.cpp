// vexo options FILE [--get NAME]... [--html OUT.html]: an option file as
// the option set VEXOOptions reads it.

#include "ToolSupport.h"

#include <vexobase/files/VEXOFileOutputStream.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/options/VEXOCfgFile.h>
#include <vexobase/options/VEXOOption.h>
#include <vexobase/options/VEXOOptions.h>
#include <vexobase/stream/VEXOHTMLStreamFormatter.h>
#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/text/VEXOString.h>

#include <cstring>
#include <vector>

namespace {

// Loads an option file into a VEXOOptions set and then answers in one of three ways: an HTML page,
// a dump to the console, or a lookup of the names asked for. The load result is sorted first, into
// unreadable files, syntax errors and success, so the output code works only with a loaded set.
// After syntax errors the file is read once more through VEXOCfgFile, which keeps the messages.
// Failed lookups go to standard error and are gathered into the exit status.
const char kOptionsHelp[] = "usage: vexo options FILE [--get NAME]... [--html OUT.html]\n"
                            "\n"
                            "Loads the option file FILE into an option set: every key before the first\n"
                            "[section] header becomes a string option (its values joined by ',', the\n"
                            "double quotes at its ends removed); later keys replace earlier ones of the\n"
                            "same name, ignoring case. Without --get, prints every option as\n"
                            "\"name = value\", in the set's own order.\n"
                            "\n"
                            "  --get NAME   look up the qualified option name NAME (for example\n"
                            "               XStep.Import.Tolerance) and print which stored option\n"
                            "               answers it: at each qualifier position the exact\n"
                            "               qualifier wins over '*', earlier positions over later\n"
                            "               ones, and a name without qualifiers stands for '*'\n"
                            "  --html OUT   write the dump as an HTML page into OUT (created or\n"
                            "               replaced) instead of printing it\n"
                            "\n"
                            "exit status:\n"
                            "  0       loaded; every NAME was found\n"
                            "  1       FILE has syntax errors (printed with their line numbers, and no\n"
                            "          option is loaded), or a NAME has no option\n"
                            "  64      usage error: no FILE, a missing NAME, an unknown argument\n"
                            "  66      FILE cannot be read\n"
                            "  73      OUT cannot be created\n";

// The option set keeps only the verdict of the configuration reader; its
// messages come from reading the file again.
void printSyntaxErrors(const char* name, const VEXOFilePath& path) {
  // A separate reader, used just for its messages. The result of the load is ignored because the
  // caller already knows that the file failed.
  VEXOCfgFile file;
  (void)file.Load(path);
  for (int i = 0; i < file.GetErrorCount(); ++i)
    std::fprintf(stderr, "%s: %s\n", name, file.GetErrorMessage(i));
}

// Writes "NAME -> stored name = value"; false when nothing answers NAME.
bool printLookup(const VEXOOptions& options, const char* name) {
  VEXOOption* option = nullptr;
  const VEXOResult found = options.GetOption(VEXOString(std::string_view(name)), option);
  // A malformed name gets its own message, so that the user can tell it from a valid name that no
  // option answers.
  if (found == VEXO_RESULT_INVALID_ARGUMENT) {
    std::fprintf(stderr, "vexo options: '%s' is not an option name (empty, or more than %d pieces)\n", name,
                 VEXOOptions::kMaxPieces);
    return false;
  }
  VEXOString stored, value;
  // The null test comes first and guards the call through the pointer. An option that cannot give
  // its name and value as text is treated as no answer.
  if (option == nullptr || option->GetNameAndValueAsString(stored, value).IsFailure()) {
    std::fprintf(stderr, "vexo options: no option answers '%s'\n", name);
    return false;
  }
  // Both names are shown because the stored one can differ from the one asked for, for example
  // where it has '*' as a qualifier.
  std::printf("%s -> %s = %s\n", name, stored.toUTF8().c_str(), value.toUTF8().c_str());
  return true;
}

int writeHtml(VEXOOptions& options, const char* name, const char* html) {
  std::FILE* file = pathOf(html).OpenFile("w");
  if (file == nullptr)
    return commandError("options", kCannotCreate, std::string("cannot create ") + html);
  {
    // The inner block fixes the order of the end: the formatter goes first and finishes the page,
    // then the stream, and only then is the file closed below. Closing the file earlier would lose
    // the end of the page.
    VEXOFileOutputStream stream(file);
    // The page ends when the formatter goes.
    VEXOHTMLStreamFormatter page(&stream, name, "#FFFFFF");
    (void)options.DumpOptions(page);
  }
  // Buffered text may be written only at this point, so a failed close is reported as a write
  // error.
  return std::fclose(file) == 0 ? 0 : commandError("options", kIOError, std::string("cannot write ") + html);
}

int runOptions(int count, char** arguments) {
  // The names are kept in the order given, repeats included, and are answered in that order. They
  // point into the argument array, which outlives them.
  std::vector<const char*> names, files;
  // Null means that --html was not given; if it is repeated, the last one counts.
  const char* html = nullptr;
  const std::string problem =
      parseArguments(count, arguments,
                     {{"--get", "a NAME", [&](const char* name) { return names.push_back(name), std::string(); }},
                      {"--html", "an OUT file", [&](const char* out) { return html = out, std::string(); }}},
                     1, files);
  if (!problem.empty() || files.empty())
    return usageError("options", problem.empty() ? "expected a FILE" : problem);
  const char* name = files[0];
  const VEXOFilePath path = pathOf(name);
  VEXOOptions options;
  const VEXOResult loaded = options.ReadFromFile(path.GetPath());
  // These two results mean that the file could not be opened, which has its own exit status. The
  // failures left for the next test are reported as syntax errors.
  if (loaded == VEXO_RESULT_FILE_OPEN_ERROR || loaded == VEXO_RESULT_INVALID_ARGUMENT)
    return commandError("options", kNoInput, std::string("cannot read '") + name + "'");
  if (loaded.IsFailure()) {
    printSyntaxErrors(name, path);
    return commandError("options", kFailed, std::string("'") + name + "' has syntax errors: no option loaded");
  }
  if (html != nullptr)
    return writeHtml(options, name, html);
  if (names.empty()) {
    // The same dump as for the HTML page, with a plain formatter on the console stream; the
    // formatter alone decides the look.
    VEXOStreamFormatter out(&VEXOFileOutputStream::console);
    (void)options.DumpOptions(out);
    return 0;
  }
  bool allFound = true;
  // The lookup stands to the left of &&, so it runs for every name even after one has failed. With
  // the operands swapped, the first miss would silence the names after it.
  for (const char* wanted : names)
    allFound = printLookup(options, wanted) && allFound;
  return allFound ? 0 : kFailed;
}

} // namespace

const Command kOptionsCommand = {"options", kOptionsHelp, runOptions};
