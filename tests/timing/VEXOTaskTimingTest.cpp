// Task timing as a host meets it: "VEXOTaskTiming" in the environment,
// SetUp and Stop around a translation that reports its phases, the summary
// read from the output of a logger.

#include <vexobase/timing/VEXOTimingLogger.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/diagnostics/VEXOLogger.h>
#include <vexobase/exchange/VEXOFileHeader.h>
#include <vexobase/files/VEXOEnvironment.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/stream/VEXOStringOutputStream.h>
#include <vexobase/timing/VEXOEndTaskEvent.h>
#include <vexobase/timing/VEXOStartTaskEvents.h>

#include <support/EventRecorder.h>

namespace {

// Work for the processor: sums that the compiler cannot drop.
double Compute(int rounds) {
  volatile double sum = 0;
  for (int i = 0; i < rounds; ++i)
    sum = sum + std::sqrt(static_cast<double>(i));
  return sum;
}

// A small translation: it reads a "file" into a header, converts its
// entities and writes a result, reporting each phase as translators do.
VEXOResult Translate(const std::string& target) {
  // The tasks nest: conversion outside, translation inside it, and within that the phases, each
  // ended before the next one starts. The ends have to keep this order, because an end discards
  // whatever was opened inside its task and is still open.
  VEXCConversionTaskEvent::Fire();
  // The second text has to equal the identifier of VEXOEndTranslationTaskEvent, "Translation", or
  // the end further down would find no partner.
  VEXCStartTaskEvent translation("Translation", "Translation", VEXO_LEVEL_MESSAGE);
  VEXCEventBus::Fire(translation);

  VEXOResult result = VEXO_RESULT_SUCCESS;
  VEXOStartReadFileTaskEvent::Fire("part.stp");
  VEXOFileHeader header;
  header.AddSection("General");
  header.Set(VEXOFileHeader::FILE_NAME, "part.stp");
  header.Set(VEXOFileHeader::SOURCE_SYSTEM, "test");
  Compute(2000000);
  // The event refers to the header and does not copy it, so the header is filled first and stays
  // alive while the event is sent.
  VEXOEndReadFileTaskEvent readFile(result, &header);
  VEXCEventBus::Fire(readFile);

  VEXOStartReadEntitiesTaskEvent readEntities;
  VEXCEventBus::Fire(readEntities);
  std::vector<double> entities;
  // 200000 calls of 50 rounds make ten million square roots, so that the phase has a user time
  // above zero even in a summary that prints four decimals.
  for (int i = 0; i < 200000; ++i)
    entities.push_back(Compute(50));
  VEXOEndReadEntitiesTaskEvent entitiesRead(result);
  VEXCEventBus::Fire(entitiesRead);

  VEXOFilePath path(target.c_str());
  VEXOStartWriteFileTaskEvent write(path);
  VEXCEventBus::Fire(write);
  // If the file cannot be opened, the run goes on with a changed result, so the write, translation
  // and conversion ends are still sent and no task stays open.
  if (std::FILE* file = path.OpenFile("w")) {
    // 17 significant digits are enough to read a double back unchanged.
    for (double value : entities)
      std::fprintf(file, "%.17g\n", value);
    std::fclose(file);
  } else {
    result = VEXO_RESULT_FILE_SAVE_ERROR;
  }
  // Only the last component is passed, which is why the output names "out.txt" without the scratch
  // directory.
  VEXOEndWriteFileTaskEvent written(path.GetName(), result);
  VEXCEventBus::Fire(written);

  VEXOEndTranslationTaskEvent::Fire(result, false);
  // The outermost task is closed last. The final true makes the event silent: it ends the timing
  // of the conversion but writes no result block.
  VEXOEndTaskEvent::Fire(result, "Conversion", "Conversion", VEXO_LEVEL_MESSAGE, true);
  return result;
}

// getline removes the line ends, so the expected lines in the test are written without "\n", and a
// newline at the end of the text adds no empty entry.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The figures of a summary line "<task> = elapsed kernel user cpu callsx".
struct TaskLine {
  bool found = false;
  double elapsed = 0, kernel = 0, user = 0, cpu = 0;
  int calls = 0;
};

// A name right-aligned in 50 columns, then " = ", as figure lines have it.
std::string Label(const std::string& name) { return std::string(50 - name.size(), ' ') + name + " = "; }

// Looks for the padded name followed directly by " = ", then wants all five numbers. "Read
// Entities Elapsed Time" therefore does not pass for "Read Entities", because other words stand
// before its equals sign. If several lines fit, the last one counts; if none does, found stays
// false.
TaskLine FindTaskLine(const std::vector<std::string>& lines, const std::string& task) {
  TaskLine figures;
  // Label subtracts the length from 50 as an unsigned number, so a task name may have at most 50
  // characters.
  const std::string label = Label(task);
  for (const std::string& line : lines) {
    const std::size_t at = line.find(label);
    if (at == std::string::npos ||
        std::sscanf(line.c_str() + at + label.size(), "%lf %lf %lf %lf %dx", &figures.elapsed, &figures.kernel,
                    &figures.user, &figures.cpu, &figures.calls) != 5)
      continue;
    figures.found = true;
  }
  return figures;
}

// Compares whole lines, for output whose text is fully known.
bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& line : lines) {
    if (line == wanted)
      return true;
  }
  return false;
}

// Accepts a part of a line, for output that ends in a measured figure.
bool HasLineWith(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos)
      return true;
  }
  return false;
}

// Runs the whole chain twice over: first with timing off, where an end event must not get out,
// then with timing on, where Translate runs between SetUp and Stop. The text collected by the
// logger is then checked from the first line to the summary.
TEST(VEXOTaskTiming, ATranslationUnderTaskTimingEndsWithTheSummaryOfItsPhases) {
#ifndef VEXO_TEST_HAVE_VEXOPERF
  // GTEST_SKIP returns from the test, so nothing below runs; the processor and memory figures it
  // looks for come from that module.
  GTEST_SKIP() << "the tree was built without the VEXOPerf module (VEXOBASE_BUILD_TOOLS off)";
#endif
  // mkdtemp replaces the six X in place and creates the directory, so the string has to be
  // writable and holds the real name afterwards.
  std::string scratch = testing::TempDir() + "/vexo_timing_XXXXXX";
  ASSERT_NE(mkdtemp(scratch.data()), nullptr);

  // Without the variable nothing is timed and end-task events stay unsent.
  {
    const VEXOEnvironmentVariableScoped unset("VEXOTaskTiming", "");
    ASSERT_EQ(VEXOEnvironment::RemoveVariable("VEXOTaskTiming"), VEXO_RESULT_SUCCESS);
    EventRecorder recorder;
    VEXOTimingLogger::SetUp();
    EXPECT_FALSE(VEXOTimingLogger::IsTaskTimingOn());
    VEXOResult result = VEXO_RESULT_SUCCESS;
    // The last argument is false, so the event is not silent: if nothing is recorded, it is
    // because timing is off.
    VEXOEndTaskEvent::Fire(result, "Meshing", "Mesh", VEXO_LEVEL_MESSAGE, false);
    EXPECT_TRUE(recorder.events.empty());
  }

  const VEXOEnvironmentVariableScoped timing("VEXOTaskTiming", "true");
  const VEXOEnvironmentVariableScoped detailed("VEXOTaskInfoDetailed", "yes");
  VEXOLogger logger;
  logger.Initialize(new VEXOStringOutputStream, VEXO_LEVEL_MESSAGE);
  // The logger has to be listening by now, since SetUp itself announces "Task Timing On", which is
  // looked for below.
  VEXOTimingLogger::SetUp();
  ASSERT_TRUE(VEXOTimingLogger::IsTaskTimingOn());
  const VEXOResult result = Translate(scratch + "/out.txt");
  // Stop writes the summary, so it comes before the text is fetched.
  VEXOTimingLogger::Stop();
  // Copied into a string of its own before Finalize; the stream is not touched after that.
  const std::string text = static_cast<VEXOStringOutputStream*>(logger.GetOutputStream())->contents();
  logger.Finalize();
  // Timing stays on; the process-wide logger is inactive until the next SetUp.
  EXPECT_TRUE(VEXOTimingLogger::IsTaskTimingOn());
  EXPECT_EQ(result, VEXO_RESULT_SUCCESS);
  // Adds the whole output to the message of a failure that follows.
  SCOPED_TRACE(text);
  const std::vector<std::string> lines = SplitLines(text);

  EXPECT_TRUE(HasLine(lines, "Message : Task Timing On"));
  // What the phases write themselves.
  EXPECT_TRUE(HasLine(lines, "File Name                : part.stp"));
  EXPECT_TRUE(HasLine(lines, "Output File \"out.txt\" is Successfully Written"));
  EXPECT_TRUE(HasLine(lines, "Entity Reading Result : Success"));
  // The detailed lines of every run.
  EXPECT_TRUE(
      HasLine(lines, "Message : ***************************Read Entities Started***************************"));
  EXPECT_TRUE(
      HasLine(lines, "Message : ***************************Read Entities Ending***************************"));
  // The elapsed, kernel, user and CPU lines end in figures that differ from run to run, so only
  // their labels are compared.
  EXPECT_TRUE(HasLineWith(lines, Label("Read Entities Elapsed Time")));
  EXPECT_TRUE(HasLineWith(lines, Label("Read Entities Kernel Time")));
  EXPECT_TRUE(HasLineWith(lines, Label("Read Entities User Time")));
  EXPECT_TRUE(HasLineWith(lines, Label("Read Entities CPU Time")));
  EXPECT_TRUE(HasLine(lines, "Message : ================ Start Task Performance Info ================"));
  // The monitor's memory statistics and the process total.
  EXPECT_TRUE(HasLine(lines, "Message : ================ Start Memory Performance Summary ================"));
  EXPECT_TRUE(HasLineWith(lines, "Resident Memory (VmRSS) = "));
  EXPECT_TRUE(HasLineWith(lines, "Peak Resident Memory (VmHWM) = "));
  EXPECT_TRUE(HasLine(lines, "Message : ================= End Memory Performance Summary ================="));
  EXPECT_TRUE(HasLine(lines, "Message : ================ Start Timing Performance Summary ================"));
  EXPECT_TRUE(HasLineWith(lines, Label("Process total CPU Time")));
  EXPECT_TRUE(HasLine(
      lines, "Message :                 # task = elapsed(s), kernel(s), user(s), cpu=kernel+user(s), #calls "));
  EXPECT_TRUE(HasLine(lines, "Message : ================= End Timing Performance Summary ================="));

  // One line per phase, with the processor columns filled by the monitor.
  for (const char* task : {"Conversion", "Translation", "Read File", "Read Entities", "File Write"}) {
    SCOPED_TRACE(task);
    const TaskLine line = FindTaskLine(lines, task);
    ASSERT_TRUE(line.found);
    EXPECT_EQ(line.calls, 1);
    EXPECT_GE(line.kernel, 0);
    EXPECT_GE(line.user, 0);
    // The figures are printed with four decimals, so each is off by at most 0.00005. Three rounded
    // figures can differ by 0.00015 in all: 0.00004 + 0.00004 prints as 0.0000 and 0.0000, but
    // their sum as 0.0001.
    EXPECT_NEAR(line.cpu, line.kernel + line.user, 2e-4);
  }
  const TaskLine entities = FindTaskLine(lines, "Read Entities");
  const TaskLine conversion = FindTaskLine(lines, "Conversion");
  EXPECT_GT(entities.user, 0);
  EXPECT_GT(entities.elapsed, 0);
  // The conversion holds every phase.
  EXPECT_GE(conversion.elapsed + 1e-3, entities.elapsed);
  // The allowance of a millisecond, here and for the elapsed time, absorbs rounding when one phase
  // takes up nearly the whole conversion.
  EXPECT_GE(conversion.cpu + 1e-3, entities.cpu);

  // The file goes first, because the directory has to be empty to be removed.
  VEXOFilePath(VEXOString((scratch + "/out.txt").c_str())).RemoveFile();
  VEXOFilePath(VEXOString(scratch.c_str())).RemoveEmptyDirectory();
}

} // namespace
