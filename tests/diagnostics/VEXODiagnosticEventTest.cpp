/*
 * Checks the name, level and written line of the diagnostic events, and how they behave when
 * cloned, cut to length or fired. The first tests loop over kClasses, whose rows can both build an
 * event and fire one, so the same checks run on all the classes listed there. Fired events are
 * seen through listeners on the event bus, which live for one test or one row so that counts start
 * at zero. The rest covers the message constructors, the tie between an error event and its error,
 * and delivery from several threads.
 */
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include <support/EventRecorder.h>
#include <vexobase/common/VEXCEventBus.h>
#include <vexobase/common/VEXCEventListener.h>
#include <vexobase/diagnostics/VEXOAssertEvent.h>
#include <vexobase/diagnostics/VEXODebugEvent.h>
#include <vexobase/diagnostics/VEXOError.h>
#include <vexobase/diagnostics/VEXOErrorEvent.h>
#include <vexobase/diagnostics/VEXOMessageEvent.h>
#include <vexobase/diagnostics/VEXOTestEvent.h>
#include <vexobase/diagnostics/VEXOVerboseEvent.h>
#include <vexobase/diagnostics/VEXOWarningEvent.h>

namespace {

// One row per event class: how to build it with a format and one argument,
// how to fire it, and what it then is.
struct EventClass {
  const char* name;
  // The caller owns the event that is returned; the tests put it into a unique_ptr at once.
  std::function<VEXCEvent*(const char* format, int argument)> build;
  std::function<void(const char* format, int argument)> fire;
  // Built and fired levels are separate fields because they differ for two classes: a warning is
  // 70 when built and 50 when fired, an assert 90 and 30.
  VEXOEventLevel builtLevel;
  VEXOEventLevel firedLevel;
  const char* prefix;
  // The line of an event without text.
  const char* emptyLine;
};

// The lambdas fix Event at compile time and hide it behind one function type, so that unlike
// classes fit in one array. Event needs a constructor and a static Fire that both take a format
// and its arguments.
template <class Event>
EventClass Row(const char* name, VEXOEventLevel built, VEXOEventLevel fired, const char* prefix,
               const char* emptyLine) {
  return {name,
          [](const char* format, int argument) -> VEXCEvent* { return new Event(format, argument); },
          [](const char* format, int argument) { Event::Fire(format, argument); },
          built,
          fired,
          prefix,
          emptyLine};
}

// A class added here goes through all the loops over this table.
const EventClass kClasses[] = {
    Row<VEXODebugEvent>("VEXODebugEvent", 10, 10, "", "\n"),
    Row<VEXOTestEvent>("VEXOTestEvent", 20, 20, "", "\n"),
    Row<VEXOVerboseEvent>("VEXOVerboseEvent", 30, 30, "", "\n"),
    Row<VEXOMessageEvent>("VEXOMessageEvent", 50, 50, "Message : ", "Message : \n"),
    Row<VEXOWarningEvent>("VEXOWarningEvent", 70, 50, "Warning : ", "Warning : \n"),
    // Without text an error event writes its error: FAIL_ERROR here.
    Row<VEXOErrorEvent>("VEXOErrorEvent", 80, 80, "Error : ", "Error 16777217\n"),
    Row<VEXOAssertEvent>("VEXOAssertEvent", 90, 30, "Assert : ", "Assert : \n"),
};

TEST(VEXODiagnosticEventTest, NamesLevelsAndLinesOfBuiltAndFiredEvents) {
  for (const EventClass& c : kClasses) {
    SCOPED_TRACE(c.name);
    const std::string line = std::string(c.prefix) + "count 42\n";

    std::unique_ptr<VEXCEvent> built(c.build("count %d", 42));
    EXPECT_STREQ(built->GetEventName(), c.name);
    EXPECT_EQ(built->GetEventLevel(), c.builtLevel);
    EXPECT_FALSE(built->IsTimed());
    EXPECT_EQ(LineOf(*built), line);

    // Made anew for each row, so events[0] belongs to the class under test.
    EventRecorder recorder;
    c.fire("count %d", 42);
    // A null format sends no event, which is why two calls leave one recorded.
    c.fire(nullptr, 0);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].name, c.name);
    EXPECT_EQ(recorder.events[0].level, c.firedLevel);
    EXPECT_EQ(recorder.events[0].line, line);
  }
}

TEST(VEXODiagnosticEventTest, EventsWithoutTextWriteThePrefixAndTheLineEnd) {
  for (const EventClass& c : kClasses) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<VEXCEvent> empty(c.build("", 0));
    EXPECT_EQ(LineOf(*empty), c.emptyLine);
    // Building from null is allowed and gives the same line as empty text, unlike firing with
    // null, which sends nothing.
    std::unique_ptr<VEXCEvent> null(c.build(nullptr, 0));
    EXPECT_EQ(LineOf(*null), c.emptyLine);
    // Writing on no stream writes nothing and does not fail.
    empty->GetFormattedDescription(nullptr);
  }
}

TEST(VEXODiagnosticEventTest, ClonesAreIndependentCopies) {
  for (const EventClass& c : kClasses) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<VEXCEvent> original(c.build("item %d", 9));
    std::unique_ptr<VEXCEvent> clone(original->Clone());
    const std::string line = LineOf(*original);
    // The original goes before the clone is read, so a clone that still pointed into it would be
    // caught here.
    original.reset();
    EXPECT_STREQ(clone->GetEventName(), c.name);
    EXPECT_EQ(clone->GetEventLevel(), c.builtLevel);
    EXPECT_EQ(LineOf(*clone), line);

    std::unique_ptr<VEXCEvent> empty(c.build("", 0));
    std::unique_ptr<VEXCEvent> emptyClone(empty->Clone());
    EXPECT_EQ(LineOf(*emptyClone), c.emptyLine);
    // On a reference to a polymorphic class typeid gives the type of the object itself, so a Clone
    // that returned another class would fail.
    const VEXCEvent& sameClass = *empty;
    const VEXCEvent& cloneClass = *clone;
    EXPECT_EQ(typeid(cloneClass), typeid(sameClass));
  }
}

// Keeps a clone of every event it is handed, and may throw once it has.
class CloningListener : public VEXCEventListener {
public:
  explicit CloningListener(bool throws) : throws_(throws) { VEXCEventBus::GetEventBus()->AddListener(this); }
  // Without this the bus would keep a pointer to a destroyed listener and call it on the next
  // event.
  ~CloningListener() override { VEXCEventBus::GetEventBus()->RemoveListener(this); }
  void HandleEvent(VEXCEvent& event) override {
    // The clone is stored before the throw, so the tests can count the event in both modes.
    clones.emplace_back(event.Clone());
    if (throws_)
      throw 7;
  }
  std::vector<std::unique_ptr<VEXCEvent>> clones;

private:
  bool throws_;
};

// A fired event's text lasts for its send only: a clone made by a listener
// keeps a copy, and a listener that throws ends the send with the event
// released as usual.
TEST(VEXODiagnosticEventTest, FiredTextOutlivesTheSendOnlyInClones) {
  for (const bool throws : {false, true}) {
    for (const EventClass& c : kClasses) {
      SCOPED_TRACE(c.name);
      CloningListener listener(throws);
      if (throws)
        EXPECT_THROW(c.fire("part %d", 12), int);
      else
        c.fire("part %d", 12);
      ASSERT_EQ(listener.clones.size(), 1u);
      // Another text formatted where the first one was.
      try {
        c.fire("another text in the same place, %d", 99999);
      } catch (int) {
      }
      // A count of two also shows that the listener still receives events after it has thrown
      // once.
      ASSERT_EQ(listener.clones.size(), 2u);
      EXPECT_EQ(LineOf(*listener.clones[0]), std::string(c.prefix) + "part 12\n");
    }
  }
}

TEST(VEXODiagnosticEventTest, MessagesAreCutTo1023Characters) {
  const std::string longText(2000, 'x');
  for (const EventClass& c : kClasses) {
    SCOPED_TRACE(c.name);
    // The format is 2000 letters and then %d, so the cut falls before the number and the 5 is not
    // seen. The limit counts the message alone: prefix and line end come on top of the 1023
    // characters.
    std::unique_ptr<VEXCEvent> event(c.build((longText + "%d").c_str(), 5));
    EXPECT_EQ(LineOf(*event), std::string(c.prefix) + longText.substr(0, 1023) + "\n");
  }
}

TEST(VEXODiagnosticEventTest, TheLongWarningKeepsUpToTheGivenLength) {
  const std::string longText(2000, 'w');
  EventRecorder recorder;
  // A leading number selects the form with a length, which is not bound to 1023: all 2000
  // characters arrive.
  VEXOWarningEvent::Fire(2000, "%s", longText.c_str());
  VEXOWarningEvent::Fire(5, "%s", "abcdefgh");
  VEXOWarningEvent::Fire(10, "%s", "");
  // A negative length still sends an event, but one without text. The null format after it sends
  // none, so five calls give four events.
  VEXOWarningEvent::Fire(-3, "%s", "abc");
  VEXOWarningEvent::Fire(10, nullptr);
  ASSERT_EQ(recorder.events.size(), 4u);
  EXPECT_EQ(recorder.events[0].line, "Warning : " + longText + "\n");
  EXPECT_EQ(recorder.events[0].level, 50);
  EXPECT_EQ(recorder.events[1].line, "Warning : abcde\n");
  EXPECT_EQ(recorder.events[2].line, "Warning : \n");
  EXPECT_EQ(recorder.events[3].line, "Warning : \n");
}

TEST(VEXOMessageEventTest, PrefixAndTextFormsOfTheConstructors) {
  struct Case {
    const char* what;
    std::function<VEXOMessageEvent*()> build;
    const char* line;
  };
  // The arguments after the text pick the form. With two flags the text is taken as it stands, so
  // "100%d%s" keeps its percent signs; with one flag and a number it is a format. In both, the
  // first flag decides on the prefix.
  const Case cases[] = {
      {"one argument", [] { return new VEXOMessageEvent("Plain text"); }, "Message : Plain text\n"},
      {"formatted, not prefixed", [] { return new VEXOMessageEvent("%d files", false, 3); }, "3 files\n"},
      {"formatted, prefixed", [] { return new VEXOMessageEvent("%d files", true, 3); }, "Message : 3 files\n"},
      {"text, not prefixed", [] { return new VEXOMessageEvent("Plain text", false, false); }, "Plain text\n"},
      {"text is not formatted", [] { return new VEXOMessageEvent("100%d%s", true, true); }, "Message : 100%d%s\n"},
      {"empty text", [] { return new VEXOMessageEvent("", false, true); }, "\n"},
      {"format and a number", [] { return new VEXOMessageEvent("%d files", 3); }, "Message : 3 files\n"},
      {"format and a text", [] { return new VEXOMessageEvent("name %s", "part.stp"); },
       "Message : name part.stp\n"},
      {"format and a double", [] { return new VEXOMessageEvent("%.1f mm", 2.5); }, "Message : 2.5 mm\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<VEXOMessageEvent> event(c.build());
    EXPECT_EQ(event->GetEventLevel(), 50);
    EXPECT_EQ(LineOf(*event), c.line);
    // The clone has to keep the choice of prefix as well as the text.
    std::unique_ptr<VEXCEvent> clone(event->Clone());
    EXPECT_EQ(LineOf(*clone), c.line);
  }
}

TEST(VEXOErrorEventTest, RefersToItsErrorWithoutOwningIt) {
  // An event built from a format has no error of its own and refers to the shared FAIL_ERROR.
  VEXOErrorEvent fromFormat("disk %s", "full");
  EXPECT_EQ(&fromFormat.GetError(), &VEXOError::FAIL_ERROR);

  // An error with code 0 makes the event write nothing at all, not even a line end.
  VEXOError silent(0);
  VEXOErrorEvent quiet(silent);
  EXPECT_EQ(&quiet.GetError(), &silent);
  EXPECT_EQ(quiet.GetEventLevel(), 80);
  EXPECT_EQ(LineOf(quiet), "");

  VEXOError described(VEXO_RESULT_FILE_NOT_FOUND, VEXOString("no such file"));
  VEXOErrorEvent event(described);
  std::unique_ptr<VEXCEvent> clone(event.Clone());
  EXPECT_EQ(LineOf(*clone), "Error Description : no such file\n");
  // The clone refers to the same error object, not to a copy, so that error must outlive the event
  // and its clones.
  EXPECT_EQ(&static_cast<VEXOErrorEvent&>(*clone).GetError(), &described);
}

TEST(VEXOErrorEventTest, FireWithAnErrorRecordsTheSourceAndReturnsTheCode) {
  EventRecorder recorder;
  VEXOError error(VEXO_RESULT_INVALID_FILE);
  // Fire writes the file name and line into the caller's error before handing back its code, so
  // the error cannot be const.
  VEXOResult result = VEXOErrorEvent::Fire(error, "reader.cpp", 42);
  EXPECT_EQ(result, VEXO_RESULT_INVALID_FILE);
  EXPECT_EQ(error.GetSourceLine(), 42);
  EXPECT_TRUE(error.GetSourceFile().equals(VEXOString("reader.cpp")));
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].level, 80);
  EXPECT_EQ(recorder.events[0].line, "Error " + std::to_string(VEXO_RESULT_INVALID_FILE) + "\n");
}

// Warnings fired from several threads on the plain bus reach a listener
// that keeps no lock one at a time, each with its own text.
TEST(VEXODiagnosticEventConcurrency, WarningsFromSeveralThreads) {
  class Checker : public VEXCEventListener {
  public:
    void HandleEvent(VEXCEvent& event) override {
      // Plain fields: overlapping deliveries would be a data race.
      ++count;
      // Searching backwards from position 0 can match at the start alone, which makes this a test
      // for the beginning of the line.
      if (LineOf(event).rfind("Warning : thread ", 0) != 0)
        ++wrong;
    }
    int count = 0;
    int wrong = 0;
  };
  constexpr int kThreads = 4;
  constexpr int kEvents = 500;
  Checker checker;
  // Added before the first thread starts and removed after the last has ended, so all 4 * 500 =
  // 2000 events find the listener.
  VEXCEventBus::GetEventBus()->AddListener(&checker);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int n = 0; n < kEvents; ++n)
        VEXOWarningEvent::Fire("thread %d event %d", t, n);
    });
  }
  // Joining also makes the plain counters readable from this thread without a lock.
  for (std::thread& thread : threads)
    thread.join();
  VEXCEventBus::GetEventBus()->RemoveListener(&checker);
  EXPECT_EQ(checker.count, kThreads * kEvents);
  EXPECT_EQ(checker.wrong, 0);
}

} // namespace
