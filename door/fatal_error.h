#pragma once

#include <string>

// The door's one handler for run-time errors it did not foresee: shows the
// error number and, for the numbers it knows, a one-line explanation, to the
// caller and the local screen; then ends the program with exit code 0.
// `detail` (what failed, and on which file) goes only into the line for the
// board's log.
[[noreturn]] void HandleFatalError(int number, const std::string& detail = "");

// The explanation line for an error number; empty for numbers without one.
const char* fatal_error_explanation(int number);
