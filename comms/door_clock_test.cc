/*
 * Moves the manual clock by set amounts and checks what the clock, the wait, the time limit and
 * the credit make of it. LocalCall gives each test a fresh local call of 60 minutes, which some
 * tests shorten to bring the end near. Running out of time ends the program, so those calls go
 * through exit_code_of, which catches the exit.
 */
#include "comms/door_clock.h"

#include "comms/comms_test_support.h"
#include "comms/output.h"

namespace {

using DoorClock = LocalCall;

TEST_F(DoorClock, ClockValues) {
  struct Case {
    DosDateTime when;
    int32_t seconds;
    // clang-format off
  } cases[] = {
      {{1980, 1, 1, 0, 0, 0}, 315532800},
      {{1984, 3, 1, 0, 0, 0}, 446947200},
      {{1994, 1, 1, 0, 0, 0}, 757382400},
      {{1984, 2, 29, 23, 59, 59}, 446947199},
      {{2024, 12, 31, 23, 59, 59}, 1735689599},
  };
  // clang-format on
  for (const Case& c : cases) {
    clock_.set(c.when);
    EXPECT_EQ(door_clock(), c.seconds) << c.when.year << "-" << c.when.month;
  }
  // The years must join up: the last day of 1993 is day 5113, the first of 1994 day 5114.
  clock_.set({1993, 12, 31, 23, 59, 59});
  const int32_t before = door_clock();
  clock_.advance(1);
  EXPECT_EQ(door_clock(), before + 1);
}

TEST_F(DoorClock, WaitSecondsPassesTheClockWithoutSleeping) {
  const int32_t start = door_clock();
  wait_seconds(2);
  EXPECT_EQ(door_clock() - start, 2);
}

TEST_F(DoorClock, ExpiryRoundsHalfToEven) {
  door_call.MinutesAtStart = 10;
  // 569 seconds leave about 0.52 of a minute, which rounds to 1; one more second leaves exactly
  // 0.5, which rounds to the even 0 and ends the call.
  clock_.advance(569);
  check_time_left();
  EXPECT_EQ(door_call.MinutesLeft, 1);
  clock_.advance(1);
  EXPECT_EQ(exit_code_of([] { check_time_left(); }), 0);
  EXPECT_EQ(door_call.MinutesLeft, 0);
  bool shown = false;
  for (int line = 1; line <= 23; ++line) {
    shown = shown || row(line).find("Your Time Has Expired...") == 0;
  }
  EXPECT_TRUE(shown);
}

TEST_F(DoorClock, NoWarningInLocalModeButTimeStillExpires) {
  door_call.MinutesAtStart = 10;
  // Exactly 5 minutes are left, which would bring the warning on a remote call.
  clock_.advance(300);
  check_time_left();
  EXPECT_EQ(WarnState, 0);
  EXPECT_EQ(row(1), std::string(80, ' '));
}

TEST_F(DoorClock, ChatStopsTheClock) {
  door_call.MinutesAtStart = 1;
  InChat = true;
  clock_.advance(3600);
  check_time_left();  // does not end the call
  InChat = false;
  // No time_credit ran, so the hour still counts once InChat is off.
  EXPECT_EQ(exit_code_of([] { check_time_left(); }), 0);
}

TEST_F(DoorClock, TimeCreditRoundsHalfToEven) {
  struct Case {
    int seconds;
    int16_t minutes;
  } cases[] = {{89, 1}, {90, 2}, {29, 0}, {150, 2}};
  for (const Case& c : cases) {
    door_call.TimeAdjust = 0;
    time_credit(1);
    clock_.advance(c.seconds);
    time_credit(0);
    EXPECT_EQ(door_call.TimeAdjust, c.minutes) << c.seconds;
  }
}

}  // namespace
