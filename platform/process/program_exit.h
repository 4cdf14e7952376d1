#pragma once

// The programs end from deep inside (leaving the door, lost carrier, the time
// limit). They do it by throwing this, caught in main: unwinding closes the
// port, restores the terminal and closes files on the way out.
struct ProgramExit {
  int code;
};

[[noreturn]] inline void end_program(int code) { throw ProgramExit{code}; }
