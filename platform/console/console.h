#pragma once

#include <memory>

#include "platform/console/console_backend.h"

// The local console: which backend shows the PC's screen and keyboard, and
// the waits that block on it instead of spinning.
//
// ZT_CONSOLE=terminal : ncurses on the program's own terminal.
// ZT_CONSOLE=headless : nothing shown; ZT_KEYS=<file or FIFO> gives the local
//                       keys (see key_script.h), read as it grows;
//                       ZT_SCREEN=<file> receives the screen (see
//                       screen_dump.h) whenever the program waits for a key,
//                       waits on the clock, and at the end.
// Unset: terminal when standard input and output are both terminals, else
// headless. A line wire on standard input and output (ZTDOOR_COMn=stdio)
// always makes the console headless: the terminal belongs to the caller.
enum class ConsoleKind { kTerminal, kHeadless };
ConsoleKind choose_console_kind();

// Starts the chosen backend and hooks it to the BIOS keyboard and the idle
// waits; console_stop shows the last screen and restores the terminal. Both
// may be called more than once. Programs hold a ConsoleSession in main, so the
// console is stopped on every way out that unwinds; being every program's
// start, console_start also sets the process up for its files (SIGXFSZ
// ignored, see host_signals.h).
void console_start();
void console_stop();
// Test hook: runs the given backend instead of the chosen one.
void console_start_with(std::unique_ptr<ConsoleBackend> backend);

class ConsoleSession {
 public:
  ConsoleSession() { console_start(); }
  ~ConsoleSession() { console_stop(); }
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;
};

// Serves the local screen and keyboard to watchers on the socket that the
// setting ZT_WATCH names, "%n" there standing for node (see watch_server.h),
// beside the backend, until console_stop. Nothing when ZT_WATCH is unset; a
// socket it cannot listen on is reported on standard error (unless that is
// the caller's line), and the program goes on unwatched.
void console_watch(int node);

// Pushes the screen to the backend now when it changed.
void console_present();
