#pragma once

#include <string>
#include <vector>

#include "tests/door_harness.h"

// One command-line run of a built program (ztmaker, ztsysop) in a door
// directory, as a script runs it there: no console, standard input empty,
// standard output and error kept.
struct CommandRun {
  int exit_code = -1;  // -1: it did not end in time and was killed
  std::string output;
  std::string error_output;
};
CommandRun run_in(const DoorDir& dir, const std::string& program,
                  const std::vector<std::string>& args);

// The names in the directory (dot-files left out), sorted.
std::vector<std::string> dir_names(const DoorDir& dir);
