/*
 * Checks the conversions against known counts, then the manual and file clocks, which move without
 * sleeping.
 */
#include "platform/dos/clock.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/test_dir.h"

namespace {

TEST(Clock, DateTimeSeconds) {
  // 3652 days of 86400 seconds: ten years with the leap days of 1972 and 1976.
  EXPECT_EQ(seconds_from_date_time({1980, 1, 1, 0, 0, 0}), 315532800);
  EXPECT_EQ(seconds_from_date_time({1994, 1, 1, 0, 0, 0}), 757382400);
  const DosDateTime leap{2024, 2, 29, 23, 59, 59};
  EXPECT_EQ(date_time_from_seconds(seconds_from_date_time(leap)), leap);
}

TEST(Clock, ManualClockIsTheSource) {
  ManualClock manual({1994, 6, 30, 12, 0, 5});
  set_clock_source(&manual);
  manual.let_time_pass(60);
  EXPECT_EQ(dos_get_date_time(), (DosDateTime{1994, 6, 30, 12, 1, 5}));
  // The manual clock is a local of this test, so it is taken out before it is destroyed.
  set_clock_source(nullptr);
  EXPECT_GT(dos_get_date_time().year, 2000);
}

TEST(Clock, FileClockFollowsTheFileAndPassesTimeAtOnce) {
  TestDir dir;
  const std::string path = dir.host("clock");
  std::ofstream(path) << "1994-01-01 00:00:00\n";
  auto clock = make_file_clock(path);
  EXPECT_FALSE(clock->real());
  EXPECT_EQ(clock->local_seconds(), 757382400);
  clock->let_time_pass(2);
  EXPECT_EQ(clock->local_seconds(), 757382402);
  std::ofstream(path) << "1994-01-01 00:04:00\n";
  // 240 is the file's new four minutes; 2 is the earlier pause, still counted.
  EXPECT_EQ(clock->local_seconds(), 757382400 + 240 + 2);
  std::ofstream(path) << "garbage\n";
  EXPECT_EQ(clock->local_seconds(), 757382400 + 240 + 2);
}

}  // namespace
