#pragma once

// Putting the user's terminal back however the program ends. Before the
// screen is taken over, the terminal's modes and the codes that undo the full
// screen are saved; a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT)
// or SIGINT, SIGQUIT, SIGTERM, SIGHUP while nobody else handles them restore
// the terminal and then take their usual course. A handler installed later
// (the line's hang-up handling) replaces ours and ends the program by
// unwinding, which restores the terminal through the console session.
// Arm before the terminal is set up (so our handlers come first and the modes
// are the user's); learn the undo codes once the terminal's description is loaded.
void terminal_restore_arm(int fd);
void terminal_restore_learn_undo();
void terminal_restore_disarm();
