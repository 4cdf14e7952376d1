#pragma once

#include <string>

// The whole door: start-up, then the caller's command loop, which never
// returns; the program ends by ProgramExit (the exit code), thrown from
// wherever the call ends. `command_line` is the configuration file's path.
[[noreturn]] void RunDoor(const std::string& command_line);
