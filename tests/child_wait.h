#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

// Waits for a program the test started: its exit code (128 + the signal when
// a signal ended it), or -1 after `limit`, when it is killed and the test
// fails naming `what`.
int wait_for_child(pid_t pid, std::chrono::seconds limit, const std::string& what);
// The same with a deadline.
int wait_for_child(pid_t pid, std::chrono::steady_clock::time_point deadline,
                   const std::string& what);
