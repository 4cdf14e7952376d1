/*
 * Registers the line check that can end a call mid-wait.
 */
#include "comms/lock_wait_hook.h"

#include "comms/leave.h"
#include "platform/dos/lock_wait.h"

void watch_call_in_lock_waits() { set_lock_wait_check(end_call_if_line_gone); }
