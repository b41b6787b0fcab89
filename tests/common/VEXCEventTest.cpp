/*
 * Checks events as plain values, without sending them over a bus: how a level is parsed, how names
 * are stored, and what clock, time and task data look like when read back. Names are copied into a
 * bounded buffer, so overlong, null and unterminated input each get a case. Clones are taken
 * through the base class and cast back to the derived type, which shows that the copy keeps the
 * derived data too.
 */
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <support/EventRecorder.h>
#include <vexobase/common/VEXCEvent.h>
#include <vexobase/common/VEXCTaskEvent.h>

namespace {

TEST(VEXCEventTest, GetLevelKnowsTheNamesInAnyCaseAndDecimalNumbers) {
  struct Case {
    const char* name;
    VEXOEventLevel expected;
  };
  // The fallback 42 is not the level of any valid entry, so a result of 42 can only mean
  // rejection. Names must match whole, and numbers may hold digits only: "0070" is decimal 70,
  // while a sign, a blank, a trailing letter or a value too large for the level gives the
  // fallback.
  const Case cases[] = {
      {"DEBUG", 10},   {"test", 20},  {"Verbose", 30}, {"MESSAGE", 50}, {"info", 50},
      {"WaRnInG", 70}, {"ERROR", 80}, {"assert", 90},  {"None", 999},   {"0", 0},
      {"75", 75},      {"0070", 70},  {"", 42},        {"-1", 42},      {"+5", 42},
      {"12a", 42},     {" 12", 42},   {"DEBUGX", 42},  {"WARN", 42},    {"99999999999", 42},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VEXCEvent::GetLevel(c.name, 42), c.expected) << '"' << c.name << '"';
  // A different fallback here shows that the argument itself comes back and not a constant.
  EXPECT_EQ(VEXCEvent::GetLevel(nullptr, 7), 7);
}

TEST(VEXCEventTest, KeepsItsNameAndLevelAndWritesTheNameAsItsLine) {
  VEXCEvent event("Something Happened", 55);
  EXPECT_STREQ(event.GetEventName(), "Something Happened");
  EXPECT_EQ(event.GetEventLevel(), 55);
  EXPECT_FALSE(event.IsTimed());
  EXPECT_EQ(LineOf(event), "Something Happened\n");

  event.SetEventName("Renamed");
  EXPECT_EQ(LineOf(event), "Renamed\n");
  // A null destination has to be tolerated; there is nothing to compare, the test only needs the
  // call to return.
  event.GetFormattedDescription(nullptr);
}

TEST(VEXCEventTest, KeepsItsOwnCopyOfTheNameCutToTheBuffer) {
  char name[16] = "Local";
  VEXCEvent event(name, 50);
  // Overwriting the source after construction exposes an event that kept the pointer: it would now
  // read "Changed".
  std::strcpy(name, "Changed");
  EXPECT_STREQ(event.GetEventName(), "Local");

  const std::string longName(300, 'n');
  event.SetEventName(longName.c_str());
  // Of 300 characters the first 127 stay, which leaves room for the terminator.
  EXPECT_EQ(std::string(event.GetEventName()), longName.substr(0, 127));
  // Null clears the name; the long one set before must not remain.
  event.SetEventName(nullptr);
  EXPECT_STREQ(event.GetEventName(), "");
}

// A name of known length, as derived events pass their constant names: the
// same bounded copy, and no read past the view.
class ViewNamedEvent : public VEXCEvent {
public:
  explicit ViewNamedEvent(std::string_view name) : VEXCEvent(name, 50) {}
};

TEST(VEXCEventTest, ANameOfKnownLengthIsCutToTheBufferLikeAnyOther) {
  const std::string longName(300, 'v');
  // The second entry is a view of 5 characters into a longer literal with no terminator behind
  // them, so copying up to the terminator would wrongly give "Known and more".
  const struct {
    std::string_view name;
    std::string expected;
  } cases[] = {
      {"Known", "Known"},
      {std::string_view("Known and more", 5), "Known"},
      {"", ""},
      {longName, longName.substr(0, 127)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::string(ViewNamedEvent(c.name).GetEventName()), c.expected) << c.name.size();
}

TEST(VEXCEventTest, ClockAndTimeStartAtZeroAndAreCopiedByClone) {
  VEXCEvent event("Stamped", 50);
  // Starting at -1 proves that the getters really write the zeros.
  long clock = -1;
  std::int64_t time = -1;
  EXPECT_EQ(event.GetClock(clock), 0u);
  EXPECT_EQ(event.GetTime(time), 0u);
  EXPECT_EQ(clock, 0);
  EXPECT_EQ(time, 0);

  EXPECT_EQ(event.SetClock(1234L), 0u);
  EXPECT_EQ(event.SetTime(int64_t{1700000000}), 0u);
  std::unique_ptr<VEXCEvent> clone(event.Clone());
  clone->GetClock(clock);
  clone->GetTime(time);
  EXPECT_EQ(clock, 1234);
  EXPECT_EQ(time, 1700000000);
  // Where std::int64_t is long, as on 64-bit Linux, long long is a separate type, and GetTime has
  // to accept it as well.
  long long wide = 0;
  clone->GetTime(wide);
  EXPECT_EQ(wide, 1700000000);
  EXPECT_STREQ(clone->GetEventName(), "Stamped");
  EXPECT_EQ(clone->GetEventLevel(), 50);
}

TEST(VEXCEventTest, SettersTakeAPlainReferenceAsTheGettersDo) {
  // These initialisations pick the overloads that take a non-const reference; if such an overload
  // went away, the test would no longer compile.
  unsigned int (VEXCEvent::*setClock)(long&) = &VEXCEvent::SetClock;
  unsigned int (VEXCEvent::*setTime)(std::int64_t&) = &VEXCEvent::SetTime;
  VEXCEvent event("Stamped", 50);
  long clock = 99;
  std::int64_t time = 1800000000;
  EXPECT_EQ((event.*setClock)(clock), 0u);
  EXPECT_EQ((event.*setTime)(time), 0u);
  // The variables are spoiled between set and get, so the values checked below must come from the
  // event.
  clock = -1;
  time = -1;
  event.GetClock(clock);
  event.GetTime(time);
  EXPECT_EQ(clock, 99);
  EXPECT_EQ(time, 1800000000);
}

// Opens the protected setters the way a derived task event uses them.
class PreprocessingEvent : public VEXCStartTaskEvent {
public:
  explicit PreprocessingEvent(const char* word) : VEXCStartTaskEvent("Start", "Start", 50) {
    // One buffer serves all the texts, which works because the setters copy: event name and task
    // name are stored before the second snprintf overwrites it. For "Source" the identifier lacks
    // the leading "Start " that the other two have.
    char text[64];
    std::snprintf(text, sizeof(text), "Start %s Document Preprocessing", word);
    SetEventName(text);
    SetTaskName(text);
    std::snprintf(text, sizeof(text), "%s Document Preprocessing", word);
    SetTaskIdentifier(text);
  }
};

TEST(VEXCTaskEventTest, IdentifierStartsAsTheTaskNameAndSurvivesClone) {
  VEXCTaskEvent task("Event", "Read File", 50);
  char* identifier = nullptr;
  EXPECT_EQ(task.GetTaskIdentifier(identifier), 0u);
  // No identifier was given, so the task name stands in for it.
  EXPECT_STREQ(identifier, "Read File");
  EXPECT_STREQ(task.GetTaskName(), "Read File");
  EXPECT_TRUE(task.IsTimed());
  EXPECT_EQ(task.GetKind(), VEXCTaskEvent::VEXO_TASK_START);

  PreprocessingEvent start("Source");
  std::unique_ptr<VEXCEvent> clone(start.Clone());
  auto* task_clone = dynamic_cast<VEXCStartTaskEvent*>(clone.get());
  ASSERT_NE(task_clone, nullptr);
  task_clone->GetTaskIdentifier(identifier);
  // Identifier and task name differ here, so a clone that derived the identifier from the task
  // name again would fail.
  EXPECT_STREQ(identifier, "Source Document Preprocessing");
  EXPECT_STREQ(task_clone->GetTaskName(), "Start Source Document Preprocessing");
  EXPECT_STREQ(task_clone->GetEventName(), "Start Source Document Preprocessing");
  EXPECT_EQ(task_clone->GetKind(), 0);
  EXPECT_TRUE(task_clone->IsTimed());
}

TEST(VEXCTaskEventTest, ConversionStageKeepsItsArgumentsThroughClone) {
  char stage[] = "Tessellation";
  // Index, progress and flag are all different from zero and false, so an argument lost on the way
  // into the clone shows.
  VEXCConversionStageEvent event(stage, 3, 0.25, true);
  std::unique_ptr<VEXCEvent> clone(event.Clone());
  auto* copy = dynamic_cast<VEXCConversionStageEvent*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->GetTaskName(), "Tessellation");
  EXPECT_EQ(copy->GetStageIndex(), 3);
  EXPECT_DOUBLE_EQ(copy->GetProgress(), 0.25);
  EXPECT_TRUE(copy->IsLastStage());
  EXPECT_EQ(copy->GetKind(), VEXCTaskEvent::VEXO_TASK_START);
  EXPECT_TRUE(copy->IsTimed());
  EXPECT_EQ(copy->GetEventLevel(), 50);

  // A null stage name is stored as an empty string, not as a null pointer.
  VEXCConversionStageEvent unnamed(nullptr, 0, 0.0, false);
  EXPECT_STREQ(unnamed.GetTaskName(), "");
}

} // namespace
