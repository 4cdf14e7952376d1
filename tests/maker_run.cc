#include "tests/maker_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "common/blanks.h"
#include "tests/child_wait.h"

std::string MakerRun::line(int n) const { return trim_trailing_blanks(screen.rows[n - 1]); }

std::string MakerRun::text() const {
  std::string joined;
  for (int n = 1; n <= 25; ++n) joined += line(n) + (n < 25 ? "\n" : "");
  return joined;
}

MakerRun run_maker(const DoorDir& dir, const std::string& keys, MakerLimits limits) {
  // Dot-files: the DOS view of the directory, and so the maker, never sees them.
  const std::string keys_file = dir.file_path(".maker-keys");
  const std::string screen_file = dir.file_path(".maker-screen");
  const std::string error_file = dir.file_path(".maker-errors");
  dir.write_file(".maker-keys", keys);
  const std::string program = std::filesystem::absolute(test_bin_dir() + "/ztmaker").string();
  MakerRun run;
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    const int null = open("/dev/null", O_RDWR);
    const int errors = open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, 0);
    dup2(null, 1);
    dup2(errors, 2);
    setenv("ZT_CONSOLE", "headless", 1);
    setenv("ZT_KEYS", keys_file.c_str(), 1);
    setenv("ZT_SCREEN", screen_file.c_str(), 1);
    if (limits.file_size > 0) {
      // A disk that fills up: writes past the size fail as a full disk does
      // (the program itself ignores SIGXFSZ, as a board's limit finds it).
      rlimit size{static_cast<rlim_t>(limits.file_size), static_cast<rlim_t>(limits.file_size)};
      setrlimit(RLIMIT_FSIZE, &size);
    }
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return run;
  }
  run.exit_code =
      wait_for_child(pid, std::chrono::seconds(10), "ztmaker (its key script ran out?)");
  run.error_output = dir.read_file(".maker-errors");
  if (!parse_screen_dump(dir.read_file(".maker-screen"), &run.screen)) {
    ADD_FAILURE() << "no screen dump from ztmaker";
  }
  return run;
}
