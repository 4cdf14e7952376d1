/*
 * Works out the minutes left, leaves the door when none remain, and uses WarnState (0, 1, 2) to
 * warn a remote caller once.
 */
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/in_chat.h"
#include "comms/leave.h"
#include "comms/output.h"
#include "common/basic_number.h"

int16_t WarnState = 0;

void check_time_left() {
  if (InChat) return;
  if (!door_call.LocalMode && WarnState == 0) WarnState = 1;
  door_call.LastCheckTime = door_clock();
  const double used = (door_call.LastCheckTime - door_call.StartTime) / 60.0;
  // 60 minutes at the start plus 5 credited, less 62 used, leaves 3.
  door_call.MinutesLeft = to_int16((door_call.TimeAdjust + door_call.MinutesAtStart) - used);
  if (door_call.MinutesLeft <= 0) {
    put_ansi("\x1b[0;1;31m");
    put_text("\r\n\r\nYour Time Has Expired...\r\n");
    put_ansi("\x1b[0;37m");
    leave_door();
  }
  if (door_call.MinutesLeft <= 5 && WarnState == 1) {
    WarnState = 2;
    put_text("\r\nYou Have Less Than 5 Minutes Left!\r\n\r\n");
  }
}
