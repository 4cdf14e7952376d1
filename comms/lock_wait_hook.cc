#include "comms/lock_wait_hook.h"

#include "comms/door_call.h"
#include "comms/leave.h"
#include "comms/serial.h"
#include "platform/dos/lock_wait.h"
#include "platform/wire/line_hangup.h"

namespace {

void check_call() {
  if (!door_call.LocalMode) {
    serial_check_carrier();
  } else if (line_hung_up()) {
    lost_carrier();
  }
}

}  // namespace

void watch_call_in_lock_waits() { set_lock_wait_check(check_call); }
