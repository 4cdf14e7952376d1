#pragma once

// A BBS tells a door that the caller hung up with SIGHUP, and asks it to end
// with SIGTERM. Both read as carrier loss on every line, so the door ends the
// call through its own clean path at its next send or receive.

// Starts watching SIGHUP and SIGTERM (done when a line's wire opens).
void watch_line_hangup();
bool line_hung_up();
// Tests: a hang-up without a signal, and back.
void set_line_hung_up(bool hung_up);
