/*
 * Checks the error object: its code, description and source position, the line it writes, and what
 * copies and subclasses do with them. Most tests work on errors directly and read their line
 * through LineOf. The last one goes through VEXOError::Printf, which sends an event over the bus
 * to an EventRecorder.
 */
#include <string>

#include <gtest/gtest.h>

#include <support/EventRecorder.h>
#include <vexobase/diagnostics/VEXOError.h>
#include <vexobase/diagnostics/VEXOErrorEvent.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

namespace {

// Read while this test program's own static initialisers run: the library's
// FAIL_ERROR is built by then.
const long failCodeAtStartUp = VEXOError::FAIL_ERROR.GetErrorType();

// Gathers in memory what the error writes. An error that writes nothing gives an empty string,
// without a line end.
std::string LineOf(const VEXOError& error) {
  VEXOStringOutputStream stream;
  error.GetFormattedDescription(&stream);
  return stream.contents();
}

TEST(VEXOErrorTest, FailErrorIsTheGeneralFailureFromStartUp) {
  EXPECT_EQ(failCodeAtStartUp, VEXO_RESULT_FAILURE);
  EXPECT_EQ(VEXOError::FAIL_ERROR.GetErrorType(), VEXO_RESULT_FAILURE);
  // Starts with text, so that a length of 0 afterwards proves GetDescription replaced it.
  VEXOString description("not empty");
  EXPECT_EQ(VEXOError::FAIL_ERROR.GetDescription(description), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(description.length(), 0);
  EXPECT_EQ(VEXOError::FAIL_ERROR.GetSourceFile().length(), 0);
  EXPECT_EQ(VEXOError::FAIL_ERROR.GetSourceLine(), 0);
}

TEST(VEXOErrorTest, WritesItsDescriptionOrItsCodeOrNothing) {
  struct Case {
    long code;
    const char* description;
    const char* line;
  };
  // A description takes the place of the code, and code 0 silences both. The code is written in
  // signed decimal: 0x01000001 is 16777216 + 1. The two UTF-8 bytes of the accented letter come
  // out as one underscore.
  const Case cases[] = {
      {0x01000001, "", "Error 16777217\n"},
      {0x01000001, "Cannot read the header", "Error Description : Cannot read the header\n"},
      {0, "", ""},
      {0, "ignored for code 0", ""},
      {-5, "", "Error -5\n"},
      {0x02000003, "Caf\xc3\xa9", "Error Description : Caf_\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    VEXOError error(c.code, VEXOString(c.description, "UTF-8"));
    EXPECT_EQ(LineOf(error), c.line);
  }
  VEXOError error(VEXO_RESULT_FAILURE);
  // A null stream must be accepted without a crash.
  error.GetFormattedDescription(nullptr);
}

TEST(VEXOErrorTest, CopiesCarryAllFourFields) {
  VEXOError error(VEXO_RESULT_NOT_SUPPORTED, VEXOString("no"));
  error.SetSourceFileInfo("writer.cpp", 17);
  VEXOError copy(error);
  VEXOError assigned;
  EXPECT_EQ(assigned.GetErrorType(), VEXO_RESULT_UNDETERMINED);
  assigned = error;
  for (const VEXOError* e : {&copy, &assigned}) {
    EXPECT_EQ(e->GetErrorType(), VEXO_RESULT_NOT_SUPPORTED);
    VEXOString description;
    e->GetDescription(description);
    EXPECT_TRUE(description.equals(VEXOString("no")));
    EXPECT_TRUE(e->GetSourceFile().equals(VEXOString("writer.cpp")));
    EXPECT_EQ(e->GetSourceLine(), 17);
  }
  // The copy holds a description of its own: changing it leaves the original at "no".
  EXPECT_EQ(copy.SetDescription(VEXOString("changed")), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(LineOf(copy), "Error Description : changed\n");
  EXPECT_EQ(LineOf(error), "Error Description : no\n");

  // A null file name is stored as an empty one and replaces "writer.cpp".
  error.SetSourceFileInfo(nullptr, 3);
  EXPECT_EQ(error.GetSourceFile().length(), 0);
}

// An error type of a module that keeps its own copy of every description
// it is given.
class RecordingError : public VEXOError {
public:
  explicit RecordingError(long code) : VEXOError(code) {}
  // Keeps the text, then passes it to the base, without which the written line would not change.
  // This override hides the other overloads of the base, and the using-declaration below brings
  // them back.
  VEXOResult SetDescription(VEXOString& text) override {
    last = text;
    return VEXOError::SetDescription(text);
  }
  using VEXOError::SetDescription;

  VEXOString last;
};

TEST(VEXOErrorTest, EveryDescriptionChangeReachesAnOverride) {
  RecordingError error(VEXO_RESULT_FAILURE);
  // Calls go through the base type, so they reach the override by virtual dispatch alone.
  VEXOError& base = error;
  VEXOString held("held");
  base.SetDescription(held);
  EXPECT_TRUE(error.last.equals(VEXOString("held")));
  // A temporary takes the constant form, which still passes the override.
  base.SetDescription(VEXOString("temporary"));
  EXPECT_TRUE(error.last.equals(VEXOString("temporary")));
  EXPECT_EQ(LineOf(error), "Error Description : temporary\n");
}

TEST(VEXOErrorTest, PrintfFiresAnErrorEventCutTo1023Characters) {
  EventRecorder recorder;
  VEXOError::Printf(nullptr);
  EXPECT_TRUE(recorder.events.empty());

  VEXOError::Printf("%s failed with %d", "Open", 3);
  const std::string longText(1500, 'e');
  VEXOError::Printf("%s", longText.c_str());
  // The message is text, not a format, once it is formatted.
  VEXOError::Printf("%s", "50%d");
  // The null format sent nothing, so three events remain from four calls.
  ASSERT_EQ(recorder.events.size(), 3u);
  EXPECT_EQ(recorder.events[0].name, "VEXOErrorEvent");
  EXPECT_EQ(recorder.events[0].level, 80);
  EXPECT_EQ(recorder.events[0].line, "Error : Open failed with 3\n");
  EXPECT_EQ(recorder.events[1].line, "Error : " + longText.substr(0, 1023) + "\n");
  EXPECT_EQ(recorder.events[2].line, "Error : 50%d\n");
}

} // namespace
