/*
 * Flag 1 marks a start time; any other flag credits the minutes since then and rechecks the time
 * left.
 */
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "common/basic_number.h"

namespace {

int32_t credit_mark = 0;

}  // namespace

void time_credit(int16_t flag) {
  if (flag == 1) {
    credit_mark = door_clock();
    return;
  }
  door_call.TimeAdjust =
      to_int16(door_call.TimeAdjust + (door_clock() - credit_mark) / 60.0);
  check_time_left();
}
