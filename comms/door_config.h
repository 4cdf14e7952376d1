#pragma once

#include <string>

// The door's configuration file: lines 1 to 3 (DropDir, BbsName, BbsType)
// are read by read_door_config, which leaves the file open at line 4 for the
// application; it reads on with read_config_line and then closes it.

// Ends the program (exit code 0, after a 5-second pause) when the name is
// blank or the file cannot be opened; a file of fewer than 3 lines raises
// run-time error 62.
void read_door_config(const std::string& path);
// The next line of the open configuration file; run-time error 62 past its end.
std::string read_config_line();
void close_door_config();
