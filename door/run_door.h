#pragma once

#include <string>

// The whole door: start-up, then the caller's command loop, which never
// returns; the program ends by ProgramExit (the exit code), thrown from
// wherever the call ends. `command_line` is the configuration file's path.
[[noreturn]] void RunDoor(const std::string& command_line);

// Configuration lines 4 to 6, read on from where read_door_config stopped: a
// reserved line, the port's interrupt line or "NONE" (any case; then line 6 is
// not read), and the port's I/O base in hexadecimal. Sets IrqOverride and
// PortBaseOverride; a missing line is run-time error 62.
void ReadPortOverrides();
