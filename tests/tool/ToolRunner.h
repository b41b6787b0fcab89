#ifndef VEXOBASE_TESTS_TOOL_TOOLRUNNER_H
#define VEXOBASE_TESTS_TOOL_TOOLRUNNER_H

// Runs the vexo program as a child process, as a user's shell would, and
// collects what it writes and how it ends.

#include <functional>
#include <string>
#include <vector>

#include "files/ScratchDirectory.h"

struct ToolRun {
  // The exit status, or -1 when the program did not exit by itself (a
  // signal, or the timeout).
  int status = -1;
  std::string out;
  std::string err;
};

struct ToolOptions {
  // The working directory of the child.
  std::string directory = ".";
  // "NAME=value" entries added to the environment.
  std::vector<std::string> environment;
  // Called with standard error as far as it has been read, each time more
  // arrives; the first time it returns true, the child receives SIGINT.
  // A child that has more to write on standard error than a pipe holds
  // beyond what was read then is still running when the signal comes: it
  // cannot get past a full pipe, whatever the load of the machine.
  std::function<bool(const std::string& err)> interruptWhen;
  // The standard streams of the child are a terminal (a pseudo-terminal,
  // read into `out`) instead of pipes.
  bool terminal = false;
};

// The path of the vexo program; empty when the tree does not build it.
const char* ToolPath();

// Runs vexo with the arguments. A child that runs for more than ten
// minutes is killed (status -1).
ToolRun RunTool(const std::vector<std::string>& arguments, const ToolOptions& options = {});

// A test that runs vexo in a fresh directory of its own; skipped when the
// tree builds no vexo.
class ToolTest : public ScratchDirectory {
protected:
  void SetUp() override;
  // vexo with the command and its arguments, in the test's directory.
  ToolRun Vexo(const std::vector<std::string>& arguments, ToolOptions options = {}) const;
};

// The lines of a text, without their line feeds.
std::vector<std::string> LinesOf(const std::string& text);

#endif
