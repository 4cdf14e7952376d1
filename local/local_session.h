#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/process/program_exit.h"  // end_program: how a tool ends from deep inside

// One run of a local tool at the console. Starts the console the way the door
// does (ZT_CONSOLE terminal or headless, ZT_KEYS, ZT_SCREEN), runs body and
// gives the terminal back however body ends. An error nobody foresaw (a
// run-time error of a file, a DOS error, anything thrown) stops the tool the
// way the BASIC run-time stopped it: its message on the screen, and once the
// terminal is restored one line on standard error,
//   ztmaker: Disk full (run-time error 61): ABC.QUE: DOS error 39
// Returns the exit code: 0 normally, the code of end_program, kInterruptedExit
// (console_text.h) after Ctrl-C, Ctrl-Break or SIGINT, and kLocalErrorExit
// after an unforeseen error.
constexpr int kLocalErrorExit = 1;
int run_local_program(const char* program, const std::function<void()>& body);

// The text that names an exception that escaped a tool ("Disk full (run-time
// error 61): ABC.QUE: DOS error 39", "Out of memory").
std::string unforeseen_error_text(const std::exception_ptr& error);
