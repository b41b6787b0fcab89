// vexo demo: the host side of a translation. It sets up what a host sets
// up (the event bus, the console logger and the log file, the thread pool,
// the abort request), builds the option set from an option file and hands
// it to the VXT translator with the file to read.

#include "ProgressBar.h"
#include "TaskBracket.h"
#include "ToolSupport.h"
#include "VxtSettings.h"
#include "VxtTranslator.h"

#include <vexobase/concurrency/VEXOSingletonThreadPool.h>
#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/diagnostics/VEXOConsoleLogger.h>
#include <vexobase/diagnostics/VEXOError.h>
#include <vexobase/diagnostics/VEXOLogFileWrapper.h>
#include <vexobase/diagnostics/VEXOMTEventBus.h>
#include <vexobase/diagnostics/VEXOPrintChannels.h>
#include <vexobase/diagnostics/VEXOVerboseEvent.h>
#include <vexobase/files/VEXOEnvironment.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/options/VEXOOptions.h>
#include <vexobase/text/VEXOStringUtil.h>
#include <vexobase/timing/VEXOTimingLogger.h>

#include <charconv>
#include <csignal>
#include <cstring>

namespace {

// Runs a whole translation as a host program would: it parses the arguments, picks the input
// files, sets up interrupt handling, event listeners and threads, and then runs an options phase
// followed by the translation. The phases hand back VEXOResult values that are folded into one,
// and the exit status is taken from that. Setup order matters, because listeners join the event
// bus in force, and the scoped objects are torn down in the reverse order. An abort raised as an
// exception is folded into the same result as an ordinary failure.
const char kSampleFile[] = "sample.vxt";
const char kSampleOptions[] = "vxt_read.ini";

const char kDemoHelp[] = "usage: vexo demo [--threads N] [--options OPTIONS] [FILE]\n"
                         "\n"
                         "Runs what a translator does when it reads a text exchange file: builds an\n"
                         "option set from the option file OPTIONS, opens FILE through its path and\n"
                         "the text buffer, reads its records (integers, doubles, points, vectors,\n"
                         "unset fields), carries points and lengths into the target unit and through\n"
                         "the morph the options give, reports the records it cannot translate as\n"
                         "warnings and errors, and exits with the return code of the folded result.\n"
                         "Without FILE and OPTIONS it reads the samples that ship with vexo\n"
                         "(sample.vxt and vxt_read.ini), which hold a few bad records on purpose.\n"
                         "\n"
                         "Messages go to standard output, warnings and errors to standard error, and\n"
                         "everything to tralo_read.log in the current directory. With VEXOTaskTiming\n"
                         "set to true, a timing summary of the phases is printed at the end. On a\n"
                         "terminal a progress bar shows on standard error. Ctrl-C asks the\n"
                         "translation to stop: it ends at the next record with \"Aborted\".\n"
                         "\n"
                         "  --threads N       transform the records on N worker threads of the\n"
                         "                    thread pool; the output is the same as with one\n"
                         "  --options OPTIONS the option file (the sample vxt_read.ini by default)\n"
                         "\n"
                         "FILE is a VXT file: a header line \"VXT1 <unit> <description>\", then\n"
                         "records of a type letter, an id, fields and \";\":\n"
                         "  P id x y z ;   point      V id x y z ;   vector\n"
                         "  L id length ;  length     N id count ;   count (an integer)\n"
                         "  E ;            the end of the data, which every file has\n"
                         "\"?\" is an unset field. The options are described in vxt_read.ini.\n"
                         "\n"
                         "environment:\n"
                         "  VEXOTaskTiming=true            print the timing summary\n"
                         "  VEXOLogLevel, VEXOConsoleTracesLevel\n"
                         "                                 what the log file and the console show\n"
                         "                                 (VERBOSE adds one line per record)\n"
                         "\n"
                         "exit status (the return code of the result, VEXOResult::GetReturnCode):\n"
                         "  0       success or partial success: the sample ends here, its bad\n"
                         "          records skipped\n"
                         "  1       the option file has syntax errors\n"
                         "  2       records were skipped and VXT.Read.FailOnBadRecord is true\n"
                         "  3       aborted (Ctrl-C)\n"
                         "  11      an option value cannot be read\n"
                         "  13      FILE or OPTIONS does not exist\n"
                         "  14      FILE cannot be read\n"
                         "  21      FILE is not a VXT file\n"
                         "  64      usage error\n";

std::string parseThreads(const char* text, int& threads) {
  // The end pointer lets the check below insist that the whole text was used: "8" passes, while
  // "8x" stops early. Empty text, "+4" and a number too large for an int set the error code, and
  // "0" fails the range check.
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, threads);
  if (error != std::errc() || stop != end || threads < 1 || threads > 1024)
    return std::string("--threads needs a number of threads from 1 to 1024, got '") + text + "'";
  // Empty text means success to the argument parser; any other text is the message it hands back.
  return {};
}

// The path of a file the user named, or of the sample.
bool inputPath(const char* given, const char* sample, VEXOFilePath& path) {
  // A path given by the user is not checked for existence here. That is left to the phase that
  // opens it, which can report a result of its own.
  if (given != nullptr) {
    path = pathOf(given);
    return true;
  }
  path = sampleFile(sample);
  if (path.IsValid())
    return true;
  std::fprintf(stderr, "vexo demo: the sample %s is not installed beside vexo; name a file\n", sample);
  return false;
}

// Ctrl-C asks for the abort that the translation takes at its next
// cancellation point; a second Ctrl-C ends the program at once.
void requestAbort(int) { Gk_ErrMgr::setAbort(); }

void catchInterrupt() {
  struct sigaction action = {};
  action.sa_handler = requestAbort;
  // SA_RESETHAND puts the default action back once the handler has run, which is why the second
  // Ctrl-C ends the program. SA_RESTART lets an interrupted system call such as a read resume, so
  // that the first Ctrl-C does not show up as a false read error.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

// The thread pool, with the kernel on the main thread; workers only when
// asked for. The pool is sized by the environment (TRL_NUM_THREADS), so
// the count asked for goes there.
class ThreadPoolScope {
public:
  explicit ThreadPoolScope(int threads) : threads_(threads) {
    // Zero means that --threads was not given, since parseThreads accepts nothing below 1. The
    // main thread then gets the kernel without a pool.
    if (threads_ == 0) {
      VEXOSingletonThreadPool::InitializeKernel();
      return;
    }
    (void)VEXOEnvironment::PutVariable(VEXOString("TRL_NUM_THREADS"), VEXOStringFromInteger(threads_));
    // The variable has to be set before this call, because the pool takes its size from the
    // environment.
    VEXOSingletonThreadPool::Initialize(true);
    // The number reported is the one the pool gives, not the one asked for, and 0 when
    // multithreading is off.
    VEXOVerboseEvent::Fire("thread pool: %d workers",
                           VEXOSingletonThreadPool::IsMTEnabled() ? VEXOSingletonThreadPool::GetThreadCount() : 0);
  }
  ~ThreadPoolScope() {
    // The shutdown has to match the start made in the constructor, so threads_ must not change in
    // between.
    if (threads_ == 0)
      VEXOSingletonThreadPool::ShutdownKernel();
    else
      VEXOSingletonThreadPool::Shutdown();
  }
  // A copy would shut the pool or the kernel down a second time, so copying is ruled out.
  ThreadPoolScope(const ThreadPoolScope&) = delete;
  ThreadPoolScope& operator=(const ThreadPoolScope&) = delete;

private:
  int threads_;
};

// The option set of the translation, from the option file.
VEXOResult buildOptions(const VEXOFilePath& path, VEXOOptions& options) {
  const std::string name = displayName(path);
  // A missing file is caught before the read, so it gets a result and a message of its own instead
  // of being reported as a syntax error.
  if (!path.DoesFileExist()) {
    VEXOError::Printf("cannot find the option file %s", name.c_str());
    return VEXO_RESULT_FILE_NOT_FOUND;
  }
  const VEXOResult read = options.ReadFromFile(path.GetPath());
  if (read.IsFailure())
    VEXOError::Printf("cannot read the option file %s: syntax errors ('vexo cfg %s' lists them)", name.c_str(),
                      name.c_str());
  else
    VEXOInfo::Printf("options: %s", name.c_str());
  // The read result is returned as it is, so anything short of a failure also reaches the caller.
  return read;
}

// The options phase, then the translation.
VEXOResult run(const VEXOFilePath& file, const VEXOFilePath& optionFile) {
  VEXOOptions options;
  VxtSettings settings;
  VEXCStartTaskEvent start("Start Options", "Options", VEXO_LEVEL_MESSAGE);
  // RunTask gets the start event, the work and a function that sends the end event. The options
  // and settings are declared outside because the lambdas fill them by reference and the
  // translation needs the settings afterwards.
  VEXOResult result = RunTask(
      start,
      [&] {
        VEXOResult built = buildOptions(optionFile, options);
        // The settings are read only from an option set that was built. Their result is folded
        // into the first one, so a bad option value fails this phase even when the file itself was
        // read well.
        return built.IsSuccess() ? built &= ReadVxtSettings(options, settings) : built;
      },
      [&](VEXOResult& end) { SendEnd<VxtOptionsEvent>(end, &options); });
  // The translation is skipped after a failed options phase. Otherwise its result is folded into
  // the earlier one, so that a lesser outcome of the options phase is not lost.
  if (result.IsSuccess())
    result &= TranslateVxtFile(file, settings);
  return result;
}

int runDemo(int count, char** arguments) {
  // Stays 0 unless --threads sets it, and ThreadPoolScope reads that 0 as no pool.
  int threads = 0;
  const char* options = nullptr;
  std::vector<const char*> files;
  const std::string problem =
      parseArguments(count, arguments,
                     {{"--threads", "a number", [&](const char* value) { return parseThreads(value, threads); }},
                      {"--options", "a FILE", [&](const char* value) { return options = value, std::string(); }}},
                     1, files);
  if (!problem.empty())
    return usageError("demo", problem);
  VEXOFilePath file, optionFile;
  // The options path is looked up only when the first path was found, so at most one missing
  // sample is reported.
  if (!inputPath(files.empty() ? nullptr : files[0], kSampleFile, file) ||
      !inputPath(options, kSampleOptions, optionFile))
    return kNoInput;

  catchInterrupt();
  // The bus in force comes first: listeners join the bus that is in force
  // when they are set up.
  VEXOMTEventBus::GetEventBus();
  PublishVxtProgress();
  // The display follows the two progress values by name, and the call before it publishes them. It
  // lives until runDemo returns, so it covers both phases.
  const ProgressDisplay progress({{kVxtReadProgress, "reading"}, {kVxtTransformProgress, "transforming"}});
  VEXOConsoleLogger::SetUp(-1);
  // Declared before the pool and so destroyed after it: the log file still listens while the pool
  // shuts down.
  VEXOLogFileWrapper log(true);
  VEXOTimingLogger::SetUp();
  ThreadPoolScope pool(threads);

  // Declared outside the try block so that the handler can fold into it. When run throws, its own
  // result is lost and this still holds success, so the outcome becomes the aborted result.
  VEXOResult result = VEXO_RESULT_SUCCESS;
  try {
    result &= run(file, optionFile);
  } catch (const VEXOAbortException&) {
    result &= VEXOResult(VEXO_RESULT_ABORTED);
  }
  // The timing summary, while the log file still listens.
  VEXOTimingLogger::Stop();
  // Computed before the message so that the line in the log and the value returned to the shell
  // agree.
  const int status = exitStatusOf(result);
  VEXOInfo::Printf("result: %s (exit status %d)", result.GetMessage(), status);
  return status;
}

} // namespace

const Command kDemoCommand = {"demo", kDemoHelp, runDemo};
