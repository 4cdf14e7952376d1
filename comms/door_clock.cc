/*
 * Counts local time in seconds and measures the call against it. check_time_left works out the
 * minutes left from StartTime, MinutesAtStart and TimeAdjust; time_credit adds to TimeAdjust and
 * then calls it. A chat must clear InChat before it ends its credit, or that check returns at
 * once.
 */
#include "comms/door_clock.h"

#include "common/basic_number.h"
#include "comms/door_call.h"
#include "comms/door_colours.h"
#include "comms/in_chat.h"
#include "comms/leave.h"
#include "comms/output.h"
#include "platform/dos/clock.h"

const int16_t MonthTable[13] = {0, -1, 30, 58, 89, 119, 150, 180, 211, 242, 272, 303, 333};

int32_t door_clock() {
  const DosDateTime now = dos_get_date_time();
  const int32_t y = now.year - 1980;
  int32_t day_of_year = MonthTable[now.month] + now.day;
  if (y % 4 == 0 && now.month > 2) ++day_of_year;
  // (y + 3) / 4 counts the leap days of earlier years: 1 March 1984 has y = 4, so 1460 + 1 days,
  // plus 58 + 1 + 1, makes day 1521.
  const int32_t days_before_year = y * 365 + (y + 3) / 4;
  return (days_before_year + day_of_year) * 86400 + now.hour * 3600 + now.minute * 60 + now.second +
         315532800;
}

void wait_seconds(int16_t n, void (*meanwhile)()) {
  const int32_t start = door_clock();
  for (;;) {
    if (meanwhile != nullptr) meanwhile();
    const int32_t passed = door_clock() - start;
    if (passed >= n) return;
    clock_source().let_time_pass(n - passed);
  }
}

namespace {

int32_t credit_mark = 0;

}  // namespace

void time_credit(int16_t flag) {
  if (flag == 1) {
    credit_mark = door_clock();
    return;
  }
  // Dividing by 60.0 keeps the half minute for the rounding: 90 seconds are 1.5 and give 2, 150
  // are 2.5 and also give 2.
  door_call.TimeAdjust = to_int16(door_call.TimeAdjust + (door_clock() - credit_mark) / 60.0);
  check_time_left();
}

int16_t WarnState = 0;

void check_time_left() {
  if (InChat) return;
  // Armed by the first check of a remote call; the step to 2 below keeps the warning from
  // repeating.
  if (!door_call.LocalMode && WarnState == 0) WarnState = 1;
  door_call.LastCheckTime = door_clock();
  const double used = (door_call.LastCheckTime - door_call.StartTime) / 60.0;
  door_call.MinutesLeft = to_int16((door_call.TimeAdjust + door_call.MinutesAtStart) - used);
  if (door_call.MinutesLeft <= 0) {
    put_ansi(ansi::kLightRed);
    put_text("\r\n\r\nYour Time Has Expired...\r\n");
    put_ansi(ansi::kLightGrey);
    leave_door();
  }
  if (door_call.MinutesLeft <= 5 && WarnState == 1) {
    WarnState = 2;
    put_text("\r\nYou Have Less Than 5 Minutes Left!\r\n\r\n");
  }
}
