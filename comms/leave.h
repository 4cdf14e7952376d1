#pragma once

#include <cstdint>
#include <string>

// The ways out of the door. Both end the program with exit code 0 and never return.
[[noreturn]] void leave_door();
[[noreturn]] void lost_carrier();
// Ends the call through lost_carrier when its line is gone: carrier lost, or
// the board's SIGHUP or SIGTERM (which a local call has no carrier to show).
void end_call_if_line_gone();

// 0 when the file exists and can be opened for reading, 1 when it cannot.
int16_t file_missing(const std::string& name);
