// vexo: the command-line face of VEXOBase. It runs a translator's typical
// road on a sample (demo), checks an installation, explains result codes
// and exposes a few of the library's readers and converters.
//
// Each command lives in a source of its own and takes --help; this file
// only finds the command.

#include "ToolSupport.h"

#include <cstring>

namespace {

// Written by hand and not built from kCommands, so a command that is added, renamed or removed has
// to be changed here too.
const char kMainHelp[] = "usage: vexo <command> [arguments]\n"
                         "       vexo <command> --help\n"
                         "\n"
                         "commands:\n"
                         "  demo [FILE]            run a translator's typical road on the shipped sample\n"
                         "                         (or on FILE): options, text buffer, units, morphs,\n"
                         "                         events, task timing, progress, abort\n"
                         "  cfg FILE               the sections and keys of a configuration file, and its\n"
                         "                         syntax errors\n"
                         "  options FILE           the option set an option file gives; --get NAME looks\n"
                         "                         up a qualified name, --html OUT writes it as a page\n"
                         "  step decode|encode [TEXT|-]\n"
                         "                         the string bodies of ISO 10303-21 (STEP) files\n"
                         "  explode IN OUT         expand a PKWare DCL implode stream\n"
                         "  units VALUE FROM TO    a length from one unit into another\n"
                         "  result CODE            explain a result code and exit with its return code\n"
                         "  info                   library version, ICU version, processor count,\n"
                         "                         allocator mode\n"
                         "  --version              library and ICU versions\n"
                         "  --help                 this text\n"
                         "\n"
                         "exit status (each command's --help tells its own):\n"
                         "  0       success\n"
                         "  1       the input has errors (for 'result' and 'demo': see their --help)\n"
                         "  2-125   for 'demo' and 'result', a return code (VEXOResult::GetReturnCode)\n"
                         "  64      usage error (EX_USAGE): unknown command, missing, extra or bad\n"
                         "          argument\n"
                         "  66      an input file cannot be read (EX_NOINPUT)\n"
                         "  73      an output file cannot be created (EX_CANTCREAT)\n"
                         "  74      an output file cannot be written (EX_IOERR)\n";

// main searches this table by each entry's own name and runs the first match, so names must be
// unique and a command not listed here cannot be reached.
const Command* const kCommands[] = {
    &kCfgCommand,     &kDemoCommand,   &kExplodeCommand, &kInfoCommand,
    &kOptionsCommand, &kResultCommand, &kStepCommand,    &kUnitsCommand,
};

} // namespace

int main(int argc, char** argv) {
  if (argc < 2)
    return usageError("", "no command given");
  // The program's name and the command's name are taken off: "vexo units 5 inch mm" has argc 5, so
  // count is 3 and arguments[0] is "5".
  const char* name = argv[1];
  const int count = argc - 2;
  char** arguments = argv + 2;
  // The general switches count only in the place of the command, and stand alone. A stray argument
  // is refused instead of ignored; count is not 0 there, so arguments[0] exists.
  if (isHelp(name) || std::strcmp(name, "--version") == 0) {
    if (count != 0)
      return usageError("", std::string(name) + " takes no arguments, got '" + arguments[0] + "'");
    if (isHelp(name)) {
      std::fputs(kMainHelp, stdout);
      return 0;
    }
    return printVersion();
  }
  for (const Command* command : kCommands) {
    if (std::strcmp(name, command->name) != 0)
      continue;
    // All arguments are searched before the command runs, so "vexo cfg FILE --help" prints the
    // help and never opens FILE. It also means that a help switch cannot be passed to a command as
    // ordinary text, such as the TEXT of step, and that a command's run need not handle it.
    for (int i = 0; i < count; ++i) {
      if (isHelp(arguments[i])) {
        std::fputs(command->help, stdout);
        return 0;
      }
    }
    // The command sees only its own arguments, without its name, and what it returns becomes the
    // exit status of the process.
    return command->run(count, arguments);
  }
  // Reached only when no entry of the table matched; names are compared in full and with case, so
  // neither "unit" nor "Units" finds "units".
  return usageError("", std::string("unknown command '") + name + "'");
}
