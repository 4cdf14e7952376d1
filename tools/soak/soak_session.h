#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// One caller's session in the soak: a ztdoor started for one node of the
// shared door directory, its line a loopback telnet connection that the
// caller's side listens on, and a script that takes a quiz and a poll and
// leaves, or hangs up after one of its keys.

// What the door needs to run one session, and what the caller types.
struct SessionPlan {
  std::string door;         // the ztdoor program
  std::string door_dir;     // the shared door directory (the door's working directory)
  std::string config;       // the node's configuration file, in the door directory
  std::string screen_file;  // the node's local screen dump (ZT_SCREEN)
  std::string clock_file;   // the node's replaced clock (ZT_CLOCK); empty: the real one
  int quiz_item = 0;        // menu numbers of the two selections
  int poll_item = 0;
  std::string quiz_answers;  // the letters typed, one a question
  std::string poll_answers;
  // The call ends this many microseconds after the caller's key number
  // `hang_up_after` (0: before the first key); -1 takes the whole session.
  // It ends as a caller's hang-up (the line closes), or as a board's SIGHUP
  // or SIGTERM to the door (the line stays open until the door has gone).
  int hang_up_after = -1;
  int hang_up_delay_us = 0;
  int hang_up_signal = 0;  // 0: the line closes; else the signal
};

// What the caller saw. A record is certainly written once the door has shown
// what comes after it; a hang-up before that may or may not leave it.
struct SessionResult {
  bool user_written = false;  // the welcome ended: the caller file holds the name
  bool quiz_written = false;  // the selection screen came back after the quiz
  bool poll_written = false;
  bool completed = false;  // left through the menu
  int exit_code = -1;      // -1: the door did not end in time and was killed
  double hang_up_ms = -1;  // hang-up to the door's exit
  std::string failure;     // the step where the script broke; empty when none
};

// The number of keys a whole session types (the last possible hang_up_after + 1).
int session_keys(const SessionPlan& plan);

SessionResult run_session(const SessionPlan& plan);

// Starts `program` with `args` in `dir`, its standard streams on /dev/null, in
// this environment without any ZT setting of ours and with `settings`
// ("NAME=value") added; the process id, or -1.
pid_t spawn_program(const std::string& program, const std::vector<std::string>& args,
                    const std::string& dir, const std::vector<std::string>& settings);
// Its exit code (128 + the signal that ended it); killed and -1 when it ran past `limit`.
int wait_program(pid_t pid, std::chrono::milliseconds limit);
