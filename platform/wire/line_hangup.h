#pragma once

// A BBS tells a door that the caller hung up with SIGHUP, and asks it to end
// with SIGTERM. Both read as carrier loss on every line, so the door ends the
// call through its own clean path at its next send or receive.

#include "platform/process/cut_off.h"

// Starts watching SIGHUP and SIGTERM (done when a line's wire opens).
void watch_line_hangup();
bool line_hung_up();
// For a wait that must end when the board hangs up or stops the door.
CutOff line_hangup_cut_off();
// Tests: a hang-up without a signal, and back.
void set_line_hung_up(bool hung_up);
