/*
 * Checks what the start, end and progress events of a translation report and write: their names,
 * identifiers, levels and kinds, their text and their clones. The tables hold factories, so one
 * helper, ExpectFacts, can judge an event, then its clone after the original is gone. The text
 * comes from LineOf for a single event, or from an EventRecorder for events sent with Fire. Start
 * and end events of a phase share an identifier, and several cases here hold that pairing in
 * place.
 */
#include <vexobase/timing/VEXOEndTaskEvent.h>
#include <vexobase/timing/VEXOProgressEvents.h>
#include <vexobase/timing/VEXOStartTaskEvents.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include <vexobase/concurrency/VEXOSingletonThreadPool.h>
#include <vexobase/exchange/VEXOFileHeader.h>
#include <vexobase/files/VEXOFilePath.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

#include <support/EventRecorder.h>

namespace {

// 80 dashes; with its newline it is the rule that end events write around and after their result.
const std::string kSeparator(80, '-');
const std::string kSep = kSeparator + "\n";

// Constructing a std::string from a null pointer is undefined, so a null identifier is turned into
// a visible "(null)", which then fails the comparison with readable output.
std::string Identifier(const VEXCTaskEvent& event) {
  char* identifier = nullptr;
  EXPECT_EQ(event.GetTaskIdentifier(identifier), 0u);
  return identifier != nullptr ? identifier : "(null)";
}

// What a task event is, and what its clone is.
struct TaskEventFacts {
  std::string name;
  std::string task;
  std::string identifier;
  VEXOEventLevel level;
  VEXCTaskEvent::VEXOTaskEventKind kind;
};

// Besides the five facts, this requires the event to be timed. It is called on originals and
// clones alike, so a Clone that drops one of these values fails here.
void ExpectFacts(VEXCTaskEvent& event, const TaskEventFacts& facts) {
  EXPECT_EQ(event.GetEventName(), facts.name);
  EXPECT_EQ(event.GetTaskName(), facts.task);
  EXPECT_EQ(Identifier(event), facts.identifier);
  EXPECT_EQ(event.GetEventLevel(), facts.level);
  EXPECT_EQ(event.GetKind(), facts.kind);
  EXPECT_TRUE(event.IsTimed());
}

TEST(VEXOStartTaskEvents, EachPhaseHasItsNameIdentifierAndLine) {
  // The last factory captures this path by reference, so it has to outlive the table.
  VEXOFilePath target("out/part.stp");
  const struct {
    // A factory instead of a finished event, because each case needs two: one to clone and
    // destroy, and a fresh one to compare the clone's class with.
    std::function<VEXCTaskEvent*()> make;
    TaskEventFacts facts;
  } cases[] = {
      {[] { return new VEXCConversionTaskEvent(); },
       {"VEXCConversionTaskEvent", "Conversion", "Conversion", 50, VEXCTaskEvent::VEXO_TASK_START}},
      {[] { return new VEXOStartReadFileTaskEvent("part.stp"); },
       {"VEXOStartReadFileTaskEvent", "Read File", "Read File", 50, VEXCTaskEvent::VEXO_TASK_START}},
      {[] { return new VEXOStartReadEntitiesTaskEvent(); },
       {"VEXOStarReadEntitiesTaskEvent", "Read Entities", "Read Entities", 50, VEXCTaskEvent::VEXO_TASK_START}},
      {[] { return new VEXOStartPreprocessDocumentEvent(true); },
       {"Start Source Document Preprocessing", "Start Source Document Preprocessing",
        "Source Document Preprocessing", 50, VEXCTaskEvent::VEXO_TASK_START}},
      {[] { return new VEXOStartPreprocessDocumentEvent(false); },
       {"Start Target Document Preprocessing", "Start Target Document Preprocessing",
        "Target Document Preprocessing", 50, VEXCTaskEvent::VEXO_TASK_START}},
      {[] { return new VEXOStartPostprocessDocumentEvent(); },
       {"Start Target Document Postprocessing", "Target Document Postprocessing", "Target Document Postprocessing",
        50, VEXCTaskEvent::VEXO_TASK_START}},
      {[&target] { return new VEXOStartWriteFileTaskEvent(target); },
       {"Writing File", "File Write", "File Write", 50, VEXCTaskEvent::VEXO_TASK_START}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.facts.name);
    std::unique_ptr<VEXCTaskEvent> event(c.make());
    ExpectFacts(*event, c.facts);
    EXPECT_EQ(LineOf(*event), c.facts.name + "\n");
    std::unique_ptr<VEXCTaskEvent> clone(static_cast<VEXCTaskEvent*>(event->Clone()));
    // The original goes away before the clone is looked at, so a clone that borrowed text from it
    // would be caught.
    event.reset();
    const std::unique_ptr<VEXCTaskEvent> fresh(c.make());
    const VEXCTaskEvent& cloned = *clone;
    const VEXCTaskEvent& made = *fresh;
    // typeid on a reference to a polymorphic object gives the run-time class. A derived event that
    // merely inherited its base's Clone would come back as the base and fail here, even if all its
    // texts matched.
    EXPECT_EQ(typeid(cloned), typeid(made));
    ExpectFacts(*clone, c.facts);
  }
}

TEST(VEXOStartTaskEvents, ReadFileEventsOwnTheirNameAndWriteFileEventsCopyThePath) {
  // The escapes are the UTF-8 bytes of two accented letters; the event has to give back the same
  // bytes through GetFileName.
  VEXOString unicodeName("d\xC3\xA9j\xC3\xA0.stp", "UTF-8");
  VEXOString empty;
  const struct {
    std::function<VEXOStartReadFileTaskEvent*()> make;
    const char* name;
  } cases[] = {
      {[] { return new VEXOStartReadFileTaskEvent("part.stp"); }, "part.stp"},
      {[] { return new VEXOStartReadFileTaskEvent(static_cast<const char*>(nullptr)); }, nullptr},
      {[] { return new VEXOStartReadFileTaskEvent(""); }, nullptr},
      {[&empty] { return new VEXOStartReadFileTaskEvent(empty); }, nullptr},
      {[&unicodeName] { return new VEXOStartReadFileTaskEvent(unicodeName); }, "d\xC3\xA9j\xC3\xA0.stp"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<VEXOStartReadFileTaskEvent> event(c.make());
    std::unique_ptr<VEXCEvent> clone(event->Clone());
    event.reset();
    // A null pointer, an empty literal and an empty VEXOString all end up as a null name, so code
    // that reads GetFileName has to expect null.
    const char* name = static_cast<VEXOStartReadFileTaskEvent&>(*clone).GetFileName();
    if (c.name == nullptr)
      EXPECT_EQ(name, nullptr);
    else
      EXPECT_STREQ(name, c.name);
  }

  VEXOFilePath path("out/part.stp");
  VEXOStartWriteFileTaskEvent write(path);
  // Reassigning the caller's path must not reach the event. GetName gives the last component, so
  // "out/part.stp" still yields "part.stp" and not "elsewhere.stp".
  path = VEXOFilePath("elsewhere.stp");
  EXPECT_EQ(write.GetPath().GetName(), VEXOString("part.stp"));
}

TEST(VEXOStartTaskEvents, RepairEventsNameTheEntityAndTheirThread) {
  EventRecorder recorder;
  VEXOStartTranslateRepairEvent::Fire("Face", "B-spline", 12);
  ASSERT_EQ(recorder.events.size(), 1u);
  // Taken on the thread that fired, so it equals the id the event recorded. The line puts the
  // representation before the type: "B-spline", "Face", 12 become "B-spline Face[12]", followed by
  // the thread id in braces.
  const int thread = VEXOSingletonThreadPool::GetCurrentThreadID();
  EXPECT_EQ(recorder.events[0].line, "B-spline Face[12] {" + std::to_string(thread) + "}\n");
  // Fire was given no level, so this is its default; the constructor below takes one explicitly.
  EXPECT_EQ(recorder.events[0].level, VEXO_LEVEL_VERBOSE);
  EXPECT_TRUE(recorder.events[0].timed);

  // A negative entity number is legal: it is kept as it is and printed as "Edge[-3]".
  VEXOStartTranslateRepairEvent event("Edge", "Line", -3, 60);
  ExpectFacts(event, {"VEXOStartTranslateRepairEvent", "Repair", "Repair", 60, VEXCTaskEvent::VEXO_TASK_START});
  std::unique_ptr<VEXCEvent> clone(event.Clone());
  auto& copy = static_cast<VEXOStartTranslateRepairEvent&>(*clone);
  EXPECT_STREQ(copy.GetEntityType(), "Edge");
  EXPECT_STREQ(copy.GetRepresentation(), "Line");
  EXPECT_EQ(copy.GetEntityNumber(), -3);
  EXPECT_EQ(copy.GetThreadID(), thread);
  EXPECT_EQ(LineOf(copy), "Line Edge[-3] {" + std::to_string(thread) + "}\n");

  // Without both texts the event writes nothing.
  VEXOStartTranslateRepairEvent noType(nullptr, "Line", 1, 30);
  // Each of the two events lacks a different text, so both null checks are covered.
  VEXOStartTranslateRepairEvent noRepresentation("Edge", nullptr, 1, 30);
  EXPECT_EQ(LineOf(noType), "");
  EXPECT_EQ(LineOf(noRepresentation), "");
}

TEST(VEXOEndTaskEvents, EachPhaseHasItsNameIdentifierAndResultBlock) {
  // The factories capture this by reference and run later in the loop, so it is a named variable
  // that lives as long as the table.
  VEXOResult success = VEXO_RESULT_SUCCESS;
  const struct {
    std::function<VEXOEndTaskEvent*()> make;
    TaskEventFacts facts;
  } cases[] = {
      {[&] { return new VEXOEndReadEntitiesTaskEvent(success); },
       {"Entity Reading", "Read Entities", "Read Entities", 50, VEXCTaskEvent::VEXO_TASK_END}},
      {[&] { return new VEXOEndPreprocessDocumentEvent(success, true); },
       {"Source Document Preprocessing", "Source Document Preprocessing", "Source Document Preprocessing", 50,
        VEXCTaskEvent::VEXO_TASK_END}},
      {[&] { return new VEXOEndPreprocessDocumentEvent(success, false); },
       {"Target Document Preprocessing", "Target Document Preprocessing", "Target Document Preprocessing", 50,
        VEXCTaskEvent::VEXO_TASK_END}},
      {[&] { return new VEXOEndPostprocessDocumentEvent(success); },
       {"Target Document Postprocessing", "Target Document Postprocessing", "Target Document Postprocessing", 50,
        VEXCTaskEvent::VEXO_TASK_END}},
      {[&] { return new VEXOEndTaskEvent(success, "Meshing", "Mesh", 40, false); },
       {"Meshing", "Mesh", "Mesh", 40, VEXCTaskEvent::VEXO_TASK_END}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.facts.name);
    std::unique_ptr<VEXOEndTaskEvent> event(c.make());
    ExpectFacts(*event, c.facts);
    EXPECT_FALSE(event->IsSilent());
    // The block is headed by the event name, not the task name: the last case writes "Meshing
    // Result : Success" although its task is "Mesh".
    const std::string block = kSep + c.facts.name + " Result : Success\n" + kSep;
    EXPECT_EQ(LineOf(*event), block);
    std::unique_ptr<VEXOEndTaskEvent> clone(static_cast<VEXOEndTaskEvent*>(event->Clone()));
    // As with the start events, the clone has to stand alone, including the result it writes.
    event.reset();
    const std::unique_ptr<VEXOEndTaskEvent> fresh(c.make());
    const VEXOEndTaskEvent& cloned = *clone;
    const VEXOEndTaskEvent& made = *fresh;
    EXPECT_EQ(typeid(cloned), typeid(made));
    ExpectFacts(*clone, c.facts);
    EXPECT_EQ(LineOf(*clone), block);
  }

  // Start and end of preprocessing pair by their identifier.
  VEXOStartPreprocessDocumentEvent start(true);
  VEXOEndPreprocessDocumentEvent end(success, true);
  // The start event's task name is "Start Source Document Preprocessing" and its end's is without
  // "Start", so the task names would not match; only the identifiers do. Changing one side's
  // identifier would break the pairing of the phase.
  EXPECT_EQ(Identifier(start), Identifier(end));
}

TEST(VEXOEndTaskEvents, TheResultCanBeReplacedAndASilentEventWritesNothing) {
  VEXOResult failure = VEXO_RESULT_FAILURE;
  // The last argument makes the event silent. It still carries its result, and only the text is
  // suppressed; the clone has to stay silent too.
  VEXOEndTaskEvent fromCode(VEXO_RESULT_ABORTED, "Meshing", "Mesh", 50, true);
  EXPECT_EQ(fromCode.getTaskResult(), VEXO_RESULT_ABORTED);
  EXPECT_TRUE(fromCode.IsSilent());
  EXPECT_EQ(LineOf(fromCode), "");
  std::unique_ptr<VEXCEvent> clone(fromCode.Clone());
  EXPECT_EQ(LineOf(*clone), "");

  VEXOEndTaskEvent event(failure, "Meshing", "Mesh", 50, false);
  VEXOResult partial = VEXO_RESULT_PARTIAL_SUCCESS;
  // The line below shows the new result, so the text has to be formed from the current value and
  // not from the one given to the constructor.
  event.setTaskResult(partial);
  EXPECT_EQ(event.getTaskResult(), VEXO_RESULT_PARTIAL_SUCCESS);
  EXPECT_EQ(LineOf(event),
            kSep + "Meshing Result : " + VEXOResult(VEXO_RESULT_PARTIAL_SUCCESS).GetMessage() + "\n" + kSep);
}

// Builds the expected first lines from the event's own time, so the comparison does not depend on
// when the test runs. asctime_r ends its text with a newline already; the one added here therefore
// leaves an empty line. It needs a buffer of at least 26 bytes and a pointer, hence the local copy
// of the time.
std::string FinishTime(const VEXOEndTranslationTaskEvent& event) {
  char text[64];
  std::tm finished = event.GetFinishTime();
  return std::string("Finish Time : ") + asctime_r(&finished, text) + "\n";
}

TEST(VEXOEndTaskEvents, TheTranslationEndWritesItsFinishTimeFailuresAndAssemblyLine) {
  VEXOResult failure = VEXO_RESULT_FAILURE;
  VEXOResult success = VEXO_RESULT_SUCCESS;
  const std::string failed = kSep + "Translation Result : Failure\n" + kSep;
  const std::string succeeded = kSep + "Translation Result : Success\n" + kSep;
  const std::string assembly = "End Translation of Part Definition Document In Assembly\n" + kSep;
  // The count is written only when it is not negative and the result is not a success. A failure
  // with 7 writes "Failed Entities : 7" between two rules; with -1 that line drops out and the two
  // rules stand next to each other. The assembly line, with a rule of its own, comes last.
  const struct {
    VEXOResult* result;
    bool partInAssembly;
    int failedEntities;
    std::string text;
  } cases[] = {
      {&failure, false, 7, failed + "Failed Entities : 7\n" + kSep},
      {&failure, false, -1, failed + kSep},
      // A complete success has no failures to count.
      {&success, false, 7, succeeded + kSep},
      {&success, true, -1, succeeded + kSep + assembly},
  };
  for (const auto& c : cases) {
    // Read before the event is constructed, as a lower bound for its finish time. mktime turns the
    // broken-down local time back into seconds, so both sides compare in the same unit, and
    // equality is normal within one second.
    const std::time_t before = std::time(nullptr);
    VEXOEndTranslationTaskEvent event(*c.result, c.partInAssembly, c.failedEntities);
    ExpectFacts(event, {"Translation", "Translation", "Translation", 50, VEXCTaskEvent::VEXO_TASK_END});
    std::tm finished = event.GetFinishTime();
    EXPECT_GE(std::mktime(&finished), before);
    // The getter returns the number as given, even for the success with 7, where the text leaves
    // it out.
    EXPECT_EQ(event.GetFailedEntities(), c.failedEntities);
    EXPECT_EQ(event.IsPartInAssembly(), c.partInAssembly);
    const std::string text = FinishTime(event) + c.text;
    EXPECT_EQ(LineOf(event), text);
    std::unique_ptr<VEXCEvent> clone(event.Clone());
    EXPECT_EQ(LineOf(*clone), text);
  }
}

TEST(VEXOEndTaskEvents, TheTranslationEndIsSentWhetherTimingIsOnOrNot) {
  EventRecorder recorder;
  VEXOResult failure = VEXO_RESULT_FAILURE;
  // Nothing in this test turns task timing on, yet both events have to arrive. A plain
  // VEXOEndTaskEvent differs: it is not sent while timing is off.
  VEXOEndTranslationTaskEvent::Fire(failure, true);
  VEXOEndTranslationTaskEvent::Fire(VEXO_RESULT_SUCCESS, false);
  ASSERT_EQ(recorder.events.size(), 2u);
  // Fire was given no failure count, so the two rules are adjacent and the assembly line follows
  // directly.
  EXPECT_NE(recorder.events[0].line.find("Translation Result : Failure\n" + kSep + kSep + "End Translation"),
            std::string::npos);
  EXPECT_EQ(recorder.events[1].line.find("Failed Entities"), std::string::npos);
  EXPECT_TRUE(recorder.events[1].timed);
}

TEST(VEXOEndTaskEvents, TheWriteFileEndSaysHowWritingWent) {
  // Success and abort have their own wording; other codes, partial success among them, are written
  // as a number. An empty name removes the quotes as well. A character outside ASCII is replaced
  // by one asterisk, although it takes two bytes in the UTF-8 input.
  const struct {
    VEXOString name;
    long code;
    std::string line;
  } cases[] = {
      {VEXOString("out.stp"), VEXO_RESULT_SUCCESS, "Output File \"out.stp\" is Successfully Written\n"},
      {VEXOString(), VEXO_RESULT_SUCCESS, "Output File is Successfully Written\n"},
      {VEXOString("out.stp"), VEXO_RESULT_ABORTED, "Output File \"out.stp\" Writing is Aborted\n"},
      {VEXOString("out.stp"), VEXO_RESULT_FAILURE,
       "Output File \"out.stp\" Writing has Failed with code16777217\n"},
      {VEXOString("out.stp"), VEXO_RESULT_PARTIAL_SUCCESS,
       "Output File \"out.stp\" Writing has Failed with code1\n"},
      {VEXOString("caf\xC3\xA9.stp", "UTF-8"), VEXO_RESULT_SUCCESS,
       "Output File \"caf*.stp\" is Successfully Written\n"},
  };
  for (const auto& c : cases) {
    VEXOResult result = c.code;
    VEXOEndWriteFileTaskEvent event(c.name, result);
    ExpectFacts(event, {"File Write", "File Write", "File Write", 50, VEXCTaskEvent::VEXO_TASK_END});
    EXPECT_EQ(LineOf(event), c.line + kSep);
    // A second stream, destroyed before the event: the event keeps none.
    EXPECT_EQ(LineOf(event), c.line + kSep);
    // Cloned after two writes, so writing must not have changed what the clone takes over.
    std::unique_ptr<VEXCEvent> clone(static_cast<VEXCEvent&>(event).Clone());
    EXPECT_EQ(LineOf(*clone), c.line + kSep);
  }
}

TEST(VEXOEndTaskEvents, TheReadFileEndWritesTheHeaderOfEveryModel) {
  // 25 dashes, 30 characters of title and 25 dashes make 80 columns, the same width as the closing
  // rule.
  const std::string banner = std::string(25, '-') + "Source File Header Information" + std::string(25, '-') + "\n";
  VEXOResult success = VEXO_RESULT_SUCCESS;

  VEXOEndReadFileTaskEvent none(success, nullptr);
  ExpectFacts(none, {"File Reading", "Read File", "Read File", 50, VEXCTaskEvent::VEXO_TASK_END});
  // Without a header there is nothing to report, not even the banner or the success.
  EXPECT_EQ(LineOf(none), "");

  VEXOFileHeader header;
  VEXOEndReadFileTaskEvent event(success, &header);
  // The event keeps the caller's pointer instead of a copy. That is why the rows added below show
  // up in the same event, and why the header has to outlive it.
  EXPECT_EQ(event.GetHeader(), &header);
  // A header without rows is treated like no header at all.
  EXPECT_EQ(LineOf(event), "");

  header.AddSection("General");
  header.Set(VEXOFileHeader::FILE_NAME, "part.stp");
  const std::string general = "General\nFile Name                : part.stp\n";
  // With a single model there is no "Model 1" line; those lines appear once there are several
  // models.
  EXPECT_EQ(LineOf(event), banner + general + kSep);

  // Models without rows count for nothing in the test for rows, but get
  // their model line.
  header.SelectModel(2);
  header.Set(VEXOFileHeader::AUTHOR, "Ada");
  // Index 1 exists because selecting 2 created the models up to it. The selection is left on this
  // empty model on purpose: the count of 2 at the end, the "General" section and its file name,
  // can only come from model 0.
  EXPECT_EQ(header.SelectModel(1), VEXO_RESULT_SUCCESS);
  // Indices start at 0 and the printed numbers at 1, so the author set on index 2 appears under
  // "Model 3". The empty model in between still gets its heading.
  const std::string text =
      banner + "Model 1\n" + general + "Model 2\n" + "Model 3\n" + "Author                   : Ada\n" + kSep;
  EXPECT_EQ(LineOf(event), text);
  std::unique_ptr<VEXCEvent> clone(event.Clone());
  EXPECT_EQ(LineOf(*clone), text);
  // Model 0 is selected afterwards.
  EXPECT_EQ(header.GetCount(), 2);
}

TEST(VEXOProgressEvents, StageAndThirdPartyProgressCarryTheirFigures) {
  char stage[] = "Tessellation";
  VEXOConversionStageEvent event(stage, 2, 0.25, true);
  EXPECT_EQ(event.GetThreadID(), VEXOSingletonThreadPool::GetCurrentThreadID());
  // The stage text serves as the identifier, and the event counts as a start.
  EXPECT_EQ(Identifier(event), "Tessellation");
  EXPECT_EQ(event.GetKind(), VEXCTaskEvent::VEXO_TASK_START);
  std::unique_ptr<VEXCEvent> clone(event.Clone());
  auto& copy = static_cast<VEXOConversionStageEvent&>(*clone);
  EXPECT_EQ(typeid(copy), typeid(VEXOConversionStageEvent));
  EXPECT_EQ(copy.GetThreadID(), event.GetThreadID());
  EXPECT_EQ(copy.GetStageIndex(), 2);
  // 0.25, like 0.5 below, is exact in binary, so plain equality is enough.
  EXPECT_EQ(copy.GetProgress(), 0.25);
  EXPECT_TRUE(copy.IsLastStage());

  EventRecorder recorder;
  VEXOThirdPartyProgressEvent::Fire(0.75);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].name, "VEXOThirdPartyProgressEvent");
  EXPECT_EQ(recorder.events[0].level, VEXO_LEVEL_MESSAGE);
  // Unlike the task events, this one is not timed.
  EXPECT_FALSE(recorder.events[0].timed);
  VEXOThirdPartyProgressEvent progress(0.5);
  std::unique_ptr<VEXCEvent> copied(progress.Clone());
  double out = -1;
  EXPECT_EQ(static_cast<VEXOThirdPartyProgressEvent&>(*copied).GetProgress(out), VEXO_RESULT_SUCCESS);
  // GetProgress reports through its argument; the -1 set before would remain if it returned
  // success without writing.
  EXPECT_EQ(out, 0.5);
}

} // namespace
