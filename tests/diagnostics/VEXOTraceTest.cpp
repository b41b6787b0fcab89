#include <vexobase/diagnostics/VEXOTrace.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include <support/EventRecorder.h>

namespace {

// Keeps "VEXOLoggers" as the test sets it and puts it back afterwards.
class VEXOTraceTest : public testing::Test {
protected:
  void SetUp() override {
    const char* value = std::getenv("VEXOLoggers");
    had_ = value != nullptr;
    saved_ = had_ ? value : "";
  }
  void TearDown() override { had_ ? setenv("VEXOLoggers", saved_.c_str(), 1) : unsetenv("VEXOLoggers"); }

  bool had_ = false;
  std::string saved_;
};

TEST_F(VEXOTraceTest, ListedTracesFireTheEventOfTheirLevel) {
  setenv("VEXOLoggers", "writer,my_reader_2", 1);
  VEXOTrace reader("reader");
  const VEXOTrace copy(reader);
  VEXOTrace other("Reader");

  EventRecorder recorder;
  reader.Printf(VEXO_TRACE_DEBUG, "d %d", 1);
  reader.Printf(VEXO_TRACE_MESSAGE, "m %s", "50%");
  reader.Printf(VEXO_TRACE_ERROR, "e");
  reader.Printf(static_cast<VEXOTraceLevel>(4), "not sent");
  reader.Printf(static_cast<VEXOTraceLevel>(0), "not sent");
  reader.Printf(VEXO_TRACE_DEBUG, nullptr);
  other.Printf(VEXO_TRACE_MESSAGE, "case matters");
  const_cast<VEXOTrace&>(copy).Printf(VEXO_TRACE_DEBUG, "copy");
  // Levels by number.
  reader.Printf(3, "n %d", 3);
  reader.Printf(4, "not sent");

  ASSERT_EQ(recorder.events.size(), 5u);
  const RecordedEvent expected[] = {
      {"VEXODebugEvent", 10, "d 1\n", false, 0, 0},
      {"VEXOMessageEvent", 50, "Message : m 50%\n", false, 0, 0},
      {"VEXOErrorEvent", 80, "Error : e\n", false, 0, 0},
      {"VEXODebugEvent", 10, "copy\n", false, 0, 0},
      {"VEXOErrorEvent", 80, "Error : n 3\n", false, 0, 0},
  };
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recorder.events[i].name, expected[i].name);
    EXPECT_EQ(recorder.events[i].level, expected[i].level);
    EXPECT_EQ(recorder.events[i].line, expected[i].line);
  }
}

TEST_F(VEXOTraceTest, UnlistedTracesFireNothing) {
  unsetenv("VEXOLoggers");
  VEXOTrace unset("reader");
  setenv("VEXOLoggers", "reader", 1);
  VEXOTrace unlisted("writer");
  // The variable is read when the trace is built.
  unsetenv("VEXOLoggers");
  VEXOTrace built("reader");
  setenv("VEXOLoggers", "reader", 1);

  EventRecorder recorder;
  unset.Printf(VEXO_TRACE_MESSAGE, "x");
  unlisted.Printf(VEXO_TRACE_MESSAGE, "x");
  built.Printf(VEXO_TRACE_MESSAGE, "x");
  EXPECT_TRUE(recorder.events.empty());
}

} // namespace
