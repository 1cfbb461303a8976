// The memory figures read from the system's own report.
#include <gtest/gtest.h>

#include "platform/core/MemoryStatus.h"

namespace {

TEST(MemoryStatus, ReadsTotalAndAvailableFromTheReport) {
  const char* report =
      "MemTotal:        4030612 kB\n"
      "MemFree:          201744 kB\n"
      "MemAvailable:    1007653 kB\n"
      "Buffers:           53420 kB\n";
  MEMORYSTATUSEX status;
  ASSERT_TRUE(ReadMemoryStatus(report, &status));
  // The report's kB are units of 1024 bytes, and the status holds bytes.
  EXPECT_EQ(4030612ULL * 1024, status.ullTotalPhys);
  EXPECT_EQ(1007653ULL * 1024, status.ullAvailPhys);
  // The load is the share not available: 1007653 is exactly a quarter of 4030612, which leaves 75
  // percent. Counting from MemFree would give about 95.
  EXPECT_EQ(75u, status.dwMemoryLoad);
}

TEST(MemoryStatus, AReportWithoutBothFiguresTellsNothing) {
  struct Case {
    const char* report;
    const char* why;
  };
  for (const Case& c : {Case{"MemTotal: 4030612 kB\nMemFree: 201744 kB\n", "an old kernel: no MemAvailable"},
                        Case{"MemAvailable: 100 kB\n", "no total"},
                        Case{"MemTotal: kB\nMemAvailable: 100 kB\n", "no number"},
                        Case{"MemTotal: 100 kB\nMemAvailable: 200 kB\n", "more available than there is"},
                        Case{"", "empty"}}) {
    MEMORYSTATUSEX status;
    // A marker value: a failed read must leave the caller's structure as it was.
    status.ullAvailPhys = 7;
    EXPECT_FALSE(ReadMemoryStatus(c.report, &status)) << c.why;
    EXPECT_EQ(7u, status.ullAvailPhys) << c.why;
  }
}

TEST(MemoryStatus, TheSystemsOwnReportIsRead) {
  MEMORYSTATUSEX status;
  ASSERT_TRUE(GlobalMemoryStatusEx(&status));
  EXPECT_GT(status.ullTotalPhys, 0u);
  // The figures differ between machines, so only their relation can be checked.
  EXPECT_LE(status.ullAvailPhys, status.ullTotalPhys);
}

}  // namespace
