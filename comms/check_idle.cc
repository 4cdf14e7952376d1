/*
 * Ends the call after more than 240 seconds without activity; up to and including 240 it checks
 * the caller's time limit instead.
 */
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/keys.h"
#include "comms/leave.h"
#include "comms/output.h"

void check_idle() {
  door_call.LastCheckTime = door_clock();
  if (door_call.LastCheckTime - LastActivity <= 240) {
    check_time_left();
    return;
  }
  put_ansi("\x1b[0;1;31m");
  print_line("\r\n\r\nNo Response In 4 Minutes!", 1, 1);
  put_ansi("\x1b[0;37m");
  wait_seconds(2);
  leave_door();
}
