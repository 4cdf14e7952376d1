#pragma once

#include <functional>
#include <string>

// The door's one handler for run-time errors it did not foresee: shows the
// error number and, for the numbers it knows, a one-line explanation, to the
// caller and the local screen; then ends the program with exit code 0.
// `detail` (what failed, and on which file) goes only into the line for the
// board's log.
[[noreturn]] void HandleFatalError(int number, const std::string& detail = "");

// The explanation line for an error number; empty for numbers without one.
const char* fatal_error_explanation(int number);

// Runs `body` with HandleFatalError as the handler of every failure it does
// not foresee, so the door always ends through it: a run-time error under its
// own number, memory running out as 7, and any other exception (a library's
// std::exception among them) as 51. The program's own endings pass through.
// The body is the rest of the run; should it return, the program ends with
// exit code 0.
[[noreturn]] void WithFatalErrorHandler(const std::function<void()>& body);
