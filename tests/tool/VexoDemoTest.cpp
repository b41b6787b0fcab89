// vexo demo as a user runs it: on the shipped samples and on files of
// one's own, with its outputs, its log file and its exit statuses.

#include "ToolRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing::HasSubstr;
using testing::Not;

class VexoDemoTest : public ToolTest {
protected:
  ToolRun Demo(std::vector<std::string> arguments, ToolOptions options = {}) const {
    // The subcommand has to come first, before options and file names; the vector is taken by
    // value, so the caller's list stays as it was.
    arguments.insert(arguments.begin(), "demo");
    return Vexo(arguments, options);
  }

  std::string Log() const { return Content("tralo_read.log"); }
};

// The console and the log file tell the same story: every line on either
// console stream is in the log, in order, and the log holds no other line.
void ExpectLogIsTheConsole(const ToolRun& run, const std::string& log) {
  // The two streams are searched separately, because two pipes don't tell in which order their
  // lines were written relative to each other. Within one stream the search moves on past each
  // hit, so a line printed twice must also be in the log twice.
  const std::vector<std::string> lines = LinesOf(log);
  for (const std::string* console : {&run.out, &run.err}) {
    auto at = lines.begin();
    for (const std::string& line : LinesOf(*console)) {
      at = std::find(at, lines.end(), line);
      ASSERT_NE(at, lines.end()) << "the log lacks the console line '" << line << "'";
      ++at;
    }
  }
  // The searches alone would accept extra log lines; the count rules them out. With 20 lines on
  // standard output and 8 on standard error, the log must have exactly 28.
  EXPECT_EQ(lines.size(), LinesOf(run.out).size() + LinesOf(run.err).size());
}

// What changes from run to run: the finish time of the translation.
std::string WithoutFinishTime(const std::string& text) {
  std::string kept;
  for (const std::string& line : LinesOf(text)) {
    if (line.rfind("Finish Time : ", 0) != 0)
      kept += line + "\n";
  }
  return kept;
}

// Runs without a file name, so on the shipped sample. Skipped records alone don't make the program
// fail: the result is a partial success with status 0. The three warnings below are the "3 unset"
// of the summary, and the five errors are its "5 with errors" and the "Failed Entities : 5".
TEST_F(VexoDemoTest, SampleSkipsItsBadRecordsAndEndsAsPartialSuccess) {
  const ToolRun run = Demo({});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LinesOf(run.err),
            (std::vector<std::string>{
                "Error : line 16: point 15: a coordinate is not a number; record skipped",
                "Error : line 17: record 16: unknown record type 'X'; record skipped",
                "Error : line 18: count 17: ';' expected after the fields, found '1'; record skipped",
                "Warning : line 13: point 12 has an unset coordinate; record skipped",
                "Warning : line 14: point 13 is unset; nothing to translate",
                "Warning : line 15: length 14 is unset; nothing to translate",
                "Error : line 19: vector 18 has no direction (zero length); record skipped",
                "Error : line 20: length 19 is negative; record skipped",
            }));
  // Millimetres into inches, then turned a quarter about z, doubled and
  // moved by 10 along x: the corner (25.4, 50.8, 0) mm goes to (6, 2, 0).
  for (const char* line :
       {"Options logging Result : Success", "VXT.Read.TargetUnit = INCH",
        "Entity Reading Result : Partial Success",
        "Message : translated: 4 points, 2 vectors, 3 lengths, 2 counts",
        "Message : skipped: 3 unset, 5 with errors", "Message : points (INCH): x 6 to 10, y 0 to 2, z 0 to 1",
        "Message : lengths (INCH): 10.9874 in all", "Message : counts: 54 in all",
        "Translation Result : Partial Success\n", "Failed Entities : 5\n",
        "Message : result: Partial Success (exit status 0)\n"})
    EXPECT_THAT(run.out, HasSubstr(line));
  // The summary needs the VEXOTaskTiming variable, which this test doesn't set.
  EXPECT_THAT(run.out, Not(HasSubstr("Timing Performance Summary")));
  ExpectLogIsTheConsole(run, Log());
}

TEST_F(VexoDemoTest, TaskTimingPrintsTheSummaryOfEveryPhase) {
  ToolOptions timing;
  timing.environment = {"VEXOTaskTiming=true"};
  const ToolRun run = Demo({}, timing);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Message : Task Timing On\n"));
  const std::string log = Log();
  // The task names are looked for with " = " behind them, so that a mere mention of a name
  // elsewhere in the output doesn't count.
  for (const char* task : {"Options", "Translation", "Read File", "Read Entities", "Transform"}) {
    const std::string line = std::string(task) + " = ";
    EXPECT_THAT(run.out, HasSubstr(line));
    EXPECT_THAT(log, HasSubstr(line));
  }
  EXPECT_THAT(log, HasSubstr("================= End Timing Performance Summary ================="));
  ExpectLogIsTheConsole(run, log);
}

// Records of every kind, good and bad, many times over: enough for the
// transform to be split into chunks on several threads.
std::string MixedRecords(int repeats) {
  std::string text = "VXT1 CM generated for the thread tests\n";
  int id = 0;
  for (int i = 0; i < repeats; ++i) {
    // The coordinate varies with i and has one decimal: i = 105 gives "8.5", from 105 % 97 and 105
    // % 10.
    const std::string x = std::to_string(i % 97) + "." + std::to_string(i % 10);
    for (const std::string& fields :
         {"P " + x + " 2.5 -" + x, "V 0 " + x + " 1", "L " + x, "N " + std::to_string(i), std::string("P 1 ? 2"),
          std::string("V 0 0 0"), std::string("L -1"), std::string("N ?"), std::string("P 1 x 2")})
      text += fields.substr(0, 2) + std::to_string(++id) + fields.substr(1) + " ;\n";
  }
  return text + "E ;\n";
}

TEST_F(VexoDemoTest, ThreadsGiveTheOutputAndResultOfOneThread) {
  // 3000 repeats of nine records make 27000, and five of each nine are skipped with a message, so
  // messages that came out in thread order would show up as a difference.
  Write("mixed.vxt", MixedRecords(3000));
  struct Case {
    std::vector<std::string> arguments;
  };
  // The empty list stands for a run on the shipped sample.
  for (const std::vector<std::string>& file :
       {std::vector<std::string>{}, std::vector<std::string>{"mixed.vxt"}}) {
    const ToolRun single = Demo(file);
    // Has to be read before the next run, which writes its log under the same name in the same
    // directory.
    const std::string singleLog = WithoutFinishTime(Log());
    for (const char* threads : {"1", "4"}) {
      std::vector<std::string> arguments = {"--threads", threads};
      arguments.insert(arguments.end(), file.begin(), file.end());
      const ToolRun parallel = Demo(arguments);
      SCOPED_TRACE(std::string("--threads ") + threads + (file.empty() ? "" : " mixed.vxt"));
      EXPECT_EQ(parallel.status, single.status);
      EXPECT_EQ(WithoutFinishTime(parallel.out), WithoutFinishTime(single.out));
      // Standard error is compared unfiltered, order included: the finish time is taken out of
      // standard output and the log only.
      EXPECT_EQ(parallel.err, single.err);
      EXPECT_EQ(WithoutFinishTime(Log()), singleLog);
    }
  }
}

// A missing file ends with 13 and one without a usable header with 21. An unknown unit, a file
// without records and a missing end record are only reported, and the status stays 0.
TEST_F(VexoDemoTest, FilesThatCannotBeTranslatedGiveTheirReturnCodes) {
  Write("empty.vxt", "");
  Write("hello.vxt", "HELLO 1\n");
  Write("records.vxt", "VXT1 furlong no unit\nP 1 1 2 3 ;\nE ;\n");
  Write("none.vxt", "VXT1 ? nothing\nE ;\n");
  Write("open.vxt", "VXT1 m no end record\nP 1 1 2 3 ;\n");
  // "VXT1 m " and 80 letters make a header of 87 characters, over the limit of 80.
  Write("long.vxt", "VXT1 m " + std::string(80, 'x') + "\nE ;\n");
  struct Case {
    const char* file;
    int status;
    const char* output;
  };
  for (const Case& c : {
           Case{"missing.vxt", 13, "Error : cannot find missing.vxt"},
           Case{"empty.vxt", 21, "Error : empty.vxt is empty"},
           Case{"hello.vxt", 21, "it does not begin with \"VXT1 <unit>\""},
           Case{"long.vxt", 21, "the header line is longer than 80 characters"},
           Case{"records.vxt", 0, "line 1: 'furlong' is not a length unit; MILLIMETER assumed"},
           Case{"none.vxt", 0, "result: No Entity to Translate (exit status 0)"},
           Case{"open.vxt", 0, "the file ends before its end record \"E ;\""},
       }) {
    const ToolRun run = Demo({c.file});
    EXPECT_EQ(run.status, c.status) << c.file << "\n" << run.out << run.err;
    // Both streams are searched together, since a row doesn't say on which of them its text
    // appears.
    EXPECT_THAT(run.out + run.err, HasSubstr(c.output)) << c.file;
  }
}

// Except for the missing and broken option files, the rows run on the shipped sample, whose bad
// records give status 0 by default and 2 with FailOnBadRecord. The strict file spells that name in
// lower case, so option names must match whatever their case. Two files appear twice because one
// run has to give both messages, and each row checks one.
TEST_F(VexoDemoTest, OptionsDecideTheResult) {
  Write("syntax.ini", "VXT.Read.Scale = 2\n[Broken\n");
  Write("scale.ini", "VXT.Read.Scale = abc\nVXT.Read.Translation = 1, 2\n");
  Write("strict.ini", "vxt.read.failonbadrecord = yes\n");
  Write("lenient.ini", "VXT.Read.FailOnBadRecord = no\n");
  Write("plain.ini", "# nothing\n");
  struct Case {
    const char* options;
    const char* environment;
    int status;
    const char* output;
  };
  for (const Case& c : {
           Case{"missing.ini", "", 13, "cannot find the option file missing.ini"},
           Case{"syntax.ini", "", 1, "cannot read the option file syntax.ini: syntax errors"},
           Case{"scale.ini", "", 11, "option VXT.Read.Scale: 'abc' is not a number"},
           Case{"scale.ini", "", 11, "option VXT.Read.Translation: '1, 2' is not three numbers"},
           Case{"strict.ini", "", 2, "Translation Result : Error Encountered"},
           // The environment overrides an option the set holds, by its name.
           Case{"lenient.ini", "VEXOVXT.Read.FailOnBadRecord=true", 2,
                "result: Error Encountered (exit status 2)"},
           Case{"lenient.ini", "VEXOVXT.Read.FailOnBadRecord=true", 2,
                "VXT.Read.FailOnBadRecord value overridden to true by environment variable"},
           // Without options nothing is converted or moved.
           Case{"plain.ini", "", 0, "points (MILLIMETER): x 0 to 25.4, y 0 to 50.8, z 0 to 12.7"},
       }) {
    ToolOptions options;
    // An empty text means no variable; passed on, it would reach putenv as an entry without a name
    // or '='.
    if (*c.environment != '\0')
      options.environment = {c.environment};
    const ToolRun run = Demo({"--options", c.options}, options);
    EXPECT_EQ(run.status, c.status) << c.options << "\n" << run.out << run.err;
    EXPECT_THAT(run.out + run.err, HasSubstr(c.output)) << c.options;
  }
}

TEST_F(VexoDemoTest, InterruptEndsWithAbortedAndLosesNoLogLine) {
  // Every record is a warning of the report pass, which comes after the
  // reading: far more than a pipe holds is still to be written when the
  // first one shows.
  std::string text = "VXT1 mm unset lengths\n";
  // At roughly 60 bytes a warning, 300000 records give about 18 MB of standard error.
  for (int i = 1; i <= 300000; ++i)
    text += "L " + std::to_string(i) + " ? ;\n";
  Write("unset.vxt", text + "E ;\n");
  ToolOptions options;
  options.interruptWhen = [](const std::string& err) { return err.find("Warning : line") != std::string::npos; };
  const ToolRun run = Demo({"unset.vxt"}, options);
  // 3 is a status the program returns itself; a child that simply died of SIGINT would give -1.
  EXPECT_EQ(run.status, 3) << run.out;
  const std::string log = Log();
  const std::string last = "Message : result: Aborted (exit status 3)\n";
  // Without this check a shorter log would make the subtraction below wrap around, and substr
  // would throw.
  ASSERT_GE(log.size(), last.size());
  EXPECT_EQ(log.substr(log.size() - last.size()), last);
  EXPECT_THAT(log, HasSubstr("Transform Result : Aborted\n"));
  EXPECT_THAT(log, HasSubstr("Translation Result : Aborted\n"));
  // The warning of the last record must be absent: it shows that the pass stopped early and didn't
  // just report the abort at its end.
  EXPECT_THAT(log, Not(HasSubstr("length 300000 is unset")));
  ExpectLogIsTheConsole(run, log);
}

TEST_F(VexoDemoTest, ProgressBarOnlyOnATerminal) {
  ToolOptions terminal;
  terminal.terminal = true;
  // On a terminal both streams arrive in run.out and run.err stays empty. The terminal also turns
  // each "\n" into "\r\n", so this output can't be compared with the log line by line.
  const ToolRun shown = Demo({}, terminal);
  EXPECT_EQ(shown.status, 0);
  EXPECT_THAT(shown.out, HasSubstr("\rreading      ["));
  EXPECT_THAT(shown.out, HasSubstr("\rtransforming ["));
  // Wiped before a message is written and when the phase ends.
  EXPECT_THAT(shown.out, HasSubstr("\r\033[K"));
  EXPECT_THAT(Log(), Not(HasSubstr("\r")));

  // Through pipes no such conversion takes place, so a "\r" here could only come from the program
  // itself.
  const ToolRun piped = Demo({});
  EXPECT_THAT(piped.err, Not(HasSubstr("\r")));
  EXPECT_THAT(piped.out, Not(HasSubstr("\r")));
}

} // namespace
