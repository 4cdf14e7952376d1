#pragma once

#include <string>

#include "platform/process/cut_off.h"

// The sysop's shell: a program run on the local terminal while the door
// waits, the terminal handed over to it and taken back afterwards.

// What the terminal console backend does around a shell: suspend gives the
// terminal back in its ordinary mode (ncurses' endwin), resume takes it again
// and redraws the whole screen. Without a handover (headless console) there is
// no local terminal to hand over, so the shell gets /dev/null for its standard
// input and output: those may be the caller's line.
struct ShellHandover {
  void (*suspend)() = nullptr;
  void (*resume)() = nullptr;
};
void set_shell_handover(const ShellHandover& handover);

// A shell that runs somewhere else than this process's terminal: a watcher's
// F5 has its own terminal run it (watch_server.h). Returns true, with the
// shell's status, when it took the shell (or gave up waiting on it when the
// cut-off came: status -1); false leaves it to run_shell.
using ShellElsewhere = bool (*)(const std::string& program, const CutOff& cut_off, int* status);
void set_shell_elsewhere(ShellElsewhere elsewhere);

// Runs `program` (looked up on PATH when it has no "/"), with no arguments,
// and waits until it ends. Its exit status, 128 + the signal when a signal
// ended it, or -1 when it could not be started. The program starts with every
// signal at its default and nothing blocked, and inherits no descriptor above
// standard error: nothing of the caller's line reaches it.
//
// It runs in a process group of its own, which has the terminal's foreground
// while it runs (when this process had it). When `cut_off` comes first, that
// group is hung up on as a terminal would (SIGHUP), and what is left of it
// after kShellHangupGraceMs is killed (SIGKILL); then the terminal is taken
// back as after any shell.
constexpr int kShellHangupGraceMs = 2000;
int run_shell(const std::string& program, const CutOff& cut_off = {});
