#pragma once

// The ways out of the door. Both end the program with exit code 0 and never return.
[[noreturn]] void leave_door();
[[noreturn]] void lost_carrier();
// Ends the call through lost_carrier when its line is gone: carrier lost, or
// the board's SIGHUP or SIGTERM (which a local call has no carrier to show).
void end_call_if_line_gone();
