#pragma once

// Prepares the call after read_door_config: local screen, clocks, the caller's
// data from the drop file that BbsType names. Ends the program through
// leave_door when the type is unknown or its drop file cannot be read.
void init_door();
