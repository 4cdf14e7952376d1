/*
 * Runs a program in a door directory and brings back its exit code and output. The child writes to
 * dot-files there, so the parent need not drain pipes while it waits; it reads and removes the
 * files once wait_for_child returns.
 */
#include "tests/command_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/child_wait.h"

CommandRun run_in(const DoorDir& dir, const std::string& program,
                  const std::vector<std::string>& args) {
  // Dot-files: the DOS view of the directory never sees them.
  const std::string out_file = dir.file_path(".command-out");
  const std::string error_file = dir.file_path(".command-errors");
  // The day the door's tests keep: a menu record's date is 01/05/93.
  const std::string clock_file = dir.file_path(".command-clock");
  dir.write_file(".command-clock", "1993-01-05 12:00:00\n");
  // Made absolute before the fork, since the child changes directory and a relative path would
  // then lead elsewhere.
  const std::string path = std::filesystem::absolute(test_bin_dir() + "/" + program).string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  // execv finds the end of the arguments by this null pointer. The others point into `path` and
  // `args`, which must outlive the call.
  argv.push_back(nullptr);
  CommandRun run;
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    const int null = open("/dev/null", O_RDONLY);
    const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errors = open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, 0);
    dup2(out, 1);
    dup2(errors, 2);
    setenv("ZT_CLOCK", clock_file.c_str(), 1);
    execv(path.c_str(), argv.data());
    // Reached only when execv fails. _exit leaves out the exit handlers and buffered output copied
    // from the test process.
    _exit(127);
  }
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return run;
  }
  run.exit_code = wait_for_child(pid, std::chrono::seconds(20), program);
  run.output = dir.read_file(".command-out");
  run.error_output = dir.read_file(".command-errors");
  std::filesystem::remove(out_file);
  std::filesystem::remove(error_file);
  std::filesystem::remove(clock_file);
  return run;
}

std::vector<std::string> dir_names(const DoorDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name[0] != '.') names.push_back(name);
  }
  // The iterator promises no order; sorting lets a test compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}
