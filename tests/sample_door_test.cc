// The sample door maker as a sysop uses it to try out a door of their own:
// readable selections in, a door directory out that the door runs on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/door_harness.h"

namespace {

namespace fs = std::filesystem;

// Runs make_sample_door in `cwd` with the two directory arguments as given;
// its exit code, or -1 when it could not be run.
int make_sample_door(const std::string& cwd, const std::string& source, const std::string& output) {
  const std::string program = fs::absolute(test_bin_dir() + "/make_sample_door").string();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    execl(program.c_str(), program.c_str(), source.c_str(), output.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return -1;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(SampleDoor, MadeFromRelativeDirectoriesAndTheDoorRunsOnIt) {
  DoorDir source;
  source.write_file("selections.txt",
                    "selection: Relative Quiz\n"
                    "disk: RELQ\n"
                    "type: quiz\n"
                    "show-correct: Y\n"
                    "points: N\n"
                    "date: 06/01/93\n"
                    "tag: Made from a relative path.\n"
                    "\n"
                    "question: One or two?\n"
                    "answer: One\n"
                    "answer: Two\n"
                    "correct: A\n");
  // LF line ends in the source; the maker writes CR LF as a board does.
  source.write_file("ZTDOOR.CFG", ".\nTest Board\nGAP\nreserved\nNONE\n");
  std::string door_sys;
  for (const std::string& line : door_sys_lines(DoorSys{})) door_sys += line + "\n";
  source.write_file("DOOR.SYS", door_sys);

  DoorDir out;
  const fs::path parent = fs::path(source.path()).parent_path();
  ASSERT_EQ(parent, fs::path(out.path()).parent_path());
  // Both directories named relative to where the maker is started.
  ASSERT_EQ(make_sample_door(parent.string(), fs::path(source.path()).filename().string(),
                             fs::path(out.path()).filename().string()),
            0);

  EXPECT_TRUE(out.exists("ZTMENU.DAT"));
  EXPECT_TRUE(out.exists("RELQ.QUE"));
  EXPECT_EQ(out.read_file("ZTDOOR.CFG"), ".\r\nTest Board\r\nGAP\r\nreserved\r\nNONE\r\n");
  std::string door_sys_crlf;
  for (const std::string& line : door_sys_lines(DoorSys{})) door_sys_crlf += line + "\r\n";
  EXPECT_EQ(out.read_file("DOOR.SYS"), door_sys_crlf);

  DoorRun door(out);
  door.expect("To Continue");
  door.send(" ");
  EXPECT_NE(door.expect_input("] = Help : ").find("Relative Quiz"), std::string::npos);
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);
}

}  // namespace
