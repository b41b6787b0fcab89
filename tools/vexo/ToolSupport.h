#ifndef VEXO_TOOL_TOOLSUPPORT_H
#define VEXO_TOOL_TOOLSUPPORT_H

// What the commands of vexo share: their table entry, the exit statuses,
// the one-line usage errors and the reading of command-line values.

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class VEXOFilePath;
class VEXOResult;

// Exit statuses beyond 0, shared by the commands. The usage error is
// EX_USAGE of sysexits.h, which no result code can give (see
// exitStatusOf); the file statuses are those of sysexits.h too.
constexpr int kFailed = 1;
constexpr int kUsageError = 64;
constexpr int kNoInput = 66;      // an input file that cannot be read
constexpr int kCannotCreate = 73; // an output file that cannot be made
constexpr int kIOError = 74;      // an output file that cannot be written

struct Command {
  const char* name;
  // The full text of --help.
  const char* help;
  // Runs the command on the arguments that follow its name, none of which
  // asks for help.
  int (*run)(int count, char** arguments);
};

// The commands, each defined beside its code.
extern const Command kCfgCommand;
extern const Command kDemoCommand;
extern const Command kExplodeCommand;
extern const Command kInfoCommand;
extern const Command kOptionsCommand;
extern const Command kResultCommand;
extern const Command kStepCommand;
extern const Command kUnitsCommand;

// vexo --version.
int printVersion();

// Prints a one-line usage error with the hint at --help and gives its exit
// status. `command` is empty for the main command line.
int usageError(const char* command, const std::string& message);

// Prints "vexo <command>: <message>" on standard error and gives status.
int commandError(const char* command, int status, const std::string& message);

bool isHelp(const char* argument);

// A "--name VALUE" argument: take reads the value and gives an empty text,
// or what is wrong with the value.
struct ValueFlag {
  const char* name;
  // How the value is called in messages: "--get needs a NAME".
  const char* value;
  std::function<std::string(const char* value)> take;
};

// Splits a command's arguments into the flags and at most maxPositional
// other arguments (a lone "-" is one of those); gives an empty text, or the
// usage problem.
std::string parseArguments(int count, char** arguments, std::initializer_list<ValueFlag> flags,
                           std::size_t maxPositional, std::vector<const char*>& positional);

// The exit status that tells a result: its return code, unless that reads
// as something else. A status is eight bits (256 would read as success),
// 64 is the usage error, and above 125 the shell speaks; such failures exit
// with 1, the status GetReturnCode itself gives when it cannot say more.
int exitStatusOf(const VEXOResult& result);

// A number as written on a command line: decimal, with an optional sign,
// point and exponent, in any locale, and nothing around it.
bool parseNumber(std::string_view text, double& value);

// A sample file that ships with the tool: in "samples" beside the program
// in the build tree, or in the data directory of an installation, found
// from the program's own place. The empty path when neither holds it.
VEXOFilePath sampleFile(const char* name);

// A path as the user writes it on this system, for messages: VEXOFilePath
// keeps "\" as its separator.
std::string displayName(const VEXOFilePath& path);

// A path from a command-line argument, which the shell hands over as UTF-8.
VEXOFilePath pathOf(const char* argument);

#endif
