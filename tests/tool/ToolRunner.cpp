/*
 * Starts the tool in a forked child, on a pseudo-terminal or with two pipes, and gathers its
 * output in the parent. RunTool makes the descriptors and forks, execTool turns the child into the
 * tool, and collect fills the ToolRun and closes the descriptors it was given. The child is reaped
 * only after collect returns: a parent that waited first would block forever on a child stuck at a
 * full pipe.
 */
#include "ToolRunner.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr auto kTimeout = std::chrono::minutes(10);

[[noreturn]] void execTool(const std::vector<std::string>& arguments, const ToolOptions& options) {
  if (chdir(options.directory.c_str()) != 0)
    _exit(126);
  // putenv stores the pointer and copies nothing, so the strings must live until execv; they
  // belong to options, which the child keeps in its copy of the memory.
  for (const std::string& entry : options.environment)
    putenv(const_cast<char*>(entry.c_str()));
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(ToolPath()));
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

// Reads what the child writes on the descriptors (-1: none) until both
// end, and interrupts it once interruptWhen says so.
void collect(pid_t child, int outFd, int errFd, const ToolOptions& options, ToolRun& run) {
  const auto deadline = std::chrono::steady_clock::now() + kTimeout;
  // Starts as true when there is no callback, so the empty std::function is never called, which
  // would throw.
  bool interrupted = !options.interruptWhen;
  int fds[2] = {outFd, errFd};
  std::string* into[2] = {&run.out, &run.err};
  while ((fds[0] >= 0 || fds[1] >= 0) && std::chrono::steady_clock::now() < deadline) {
    pollfd polled[2];
    int count = 0;
    int which[2];
    for (int i = 0; i < 2; ++i) {
      if (fds[i] >= 0) {
        polled[count] = {fds[i], POLLIN, 0};
        which[count++] = i;
      }
    }
    // The wait of one second at most brings a silent child back to the deadline check.
    if (poll(polled, count, 1000) < 0 && errno != EINTR)
      break;
    for (int k = 0; k < count; ++k) {
      if ((polled[k].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
        continue;
      const int i = which[k];
      char buffer[65536];
      const ssize_t n = read(fds[i], buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // On Linux a pseudo-terminal ends with a read error, not with 0, so an error other than
        // EINTR counts as the end too.
        close(fds[i]);
        fds[i] = -1;
      }
    }
    if (!interrupted && options.interruptWhen(run.err)) {
      kill(child, SIGINT);
      interrupted = true;
    }
  }
  for (int fd : fds) {
    if (fd >= 0) {
      // A descriptor still open means that the deadline passed or poll failed; without the kill,
      // waitpid in RunTool could wait without end.
      kill(child, SIGKILL);
      close(fd);
    }
  }
}

} // namespace

const char* ToolPath() { return VEXO_TOOL; }

ToolRun RunTool(const std::vector<std::string>& arguments, const ToolOptions& options) {
  ToolRun run;
  pid_t child = -1;
  if (options.terminal) {
    int master = -1;
    child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0)
      execTool(arguments, options);
    if (child > 0)
      collect(child, master, -1, options, run);
  } else {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
      return run;
    child = fork();
    if (child == 0) {
      const int none = open("/dev/null", O_RDONLY);
      dup2(none, 0);
      dup2(out[1], 1);
      dup2(err[1], 2);
      for (int fd : {none, out[0], out[1], err[0], err[1]})
        close(fd);
      execTool(arguments, options);
    }
    // While the parent held a write end, read would never return 0 and collect would run to its
    // deadline.
    close(out[1]);
    close(err[1]);
    if (child > 0) {
      collect(child, out[0], err[0], options, run);
    } else {
      close(out[0]);
      close(err[0]);
    }
  }
  if (child <= 0)
    return run;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    // "a\n\nb\n" gives "a", "" and "b": inner empty lines count, and the final line feed adds
    // none.
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void ToolTest::SetUp() {
  if (*ToolPath() == '\0')
    GTEST_SKIP() << "the tree builds no vexo";
  ScratchDirectory::SetUp();
}

ToolRun ToolTest::Vexo(const std::vector<std::string>& arguments, ToolOptions options) const {
  // Replaces a directory that the caller may have set.
  options.directory = root_;
  return RunTool(arguments, options);
}
