/*
 * Checks the processor-time monitor in two forms: the base class used directly, which refuses both
 * queries, and the object that Instance() hands out when the VEXOPerf module is available. The
 * second test is compiled only under VEXO_TEST_HAVE_VEXOPERF. It takes two readings around a busy
 * loop and compares them, then catches the memory lines with an EventRecorder and releases the
 * monitor with Clear.
 */
#include <vexobase/timing/VEXOBasePerformanceMonitor.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include <support/EventRecorder.h>

namespace {

TEST(VEXOBasePerformanceMonitor, TheBaseMeasuresNothing) {
  VEXOBasePerformanceMonitor base;
  // A time is never negative, so outputs that start at -1 and still hold it afterwards show that
  // the failed query did not write to them.
  double kernel = -1;
  double user = -1;
  EXPECT_EQ(base.QueryProcessTimes(kernel, user), VEXO_RESULT_FAILURE);
  EXPECT_EQ(kernel, -1);
  EXPECT_EQ(user, -1);
  EventRecorder recorder;
  EXPECT_EQ(base.PrintStatistics(), VEXO_RESULT_FAILURE);
  EXPECT_TRUE(recorder.events.empty());
}

#ifdef VEXO_TEST_HAVE_VEXOPERF

// Burns processor time in user code.
double Spin() {
  volatile double sum = 0;
  for (int i = 0; i < 20000000; ++i)
    sum = sum + i * 0.5;
  return sum;
}

TEST(VEXOBasePerformanceMonitor, TheVEXOPerfModuleIsFoundBesideTheLibraryAndMeasures) {
  VEXOBasePerformanceMonitor* monitor = VEXOBasePerformanceMonitor::Instance();
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(VEXOBasePerformanceMonitor::Instance(), monitor);

  double kernel = -1;
  double user = -1;
  ASSERT_EQ(monitor->QueryProcessTimes(kernel, user), VEXO_RESULT_SUCCESS);
  EXPECT_GE(kernel, 0);
  EXPECT_GE(user, 0);
  Spin();
  double kernelLater = -1;
  double userLater = -1;
  ASSERT_EQ(monitor->QueryProcessTimes(kernelLater, userLater), VEXO_RESULT_SUCCESS);
  EXPECT_GE(kernelLater, kernel);
  // Strictly greater, because Spin works in user code; the kernel time may not move at all, hence
  // only "not less" above.
  EXPECT_GT(userLater, user);

  // The memory figures come as two info lines with their sizes in kB.
  EventRecorder recorder;
  ASSERT_EQ(monitor->PrintStatistics(), VEXO_RESULT_SUCCESS);
  // Asserted rather than expected, since the loop below indexes both events.
  ASSERT_EQ(recorder.events.size(), 2u);
  const char* labels[] = {"Resident Memory (VmRSS) = ", "Peak Resident Memory (VmHWM) = "};
  for (int i = 0; i < 2; ++i) {
    const std::string& line = recorder.events[i].line;
    EXPECT_EQ(recorder.events[i].level, VEXO_LEVEL_MESSAGE);
    const std::size_t label = line.find(labels[i]);
    ASSERT_NE(label, std::string::npos) << line;
    long long kilobytes = 0;
    EXPECT_EQ(std::sscanf(line.c_str() + label + std::string(labels[i]).size(), "%lld kB", &kilobytes), 1) << line;
    EXPECT_GT(kilobytes, 0) << line;
  }

  // Clear hands the monitor back; the next Instance makes a new one.
  VEXOBasePerformanceMonitor::Clear();
  VEXOBasePerformanceMonitor* again = VEXOBasePerformanceMonitor::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->QueryProcessTimes(kernel, user), VEXO_RESULT_SUCCESS);
  VEXOBasePerformanceMonitor::Clear();
  // Clear without a module held does nothing.
  VEXOBasePerformanceMonitor::Clear();
}

#endif

} // namespace
