// The one line a board's log gets when the door ends in a way the sysop must
// mend, and the usage and version a sysop asks for.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/door_harness.h"

namespace {

// Runs the built programs to their end and compares what they print, character for character. Two
// tests start the door through DoorRun with keep_stderr set, so the log text can be read apart
// from the bytes the caller receives: one breaks the setup in a different way per table row, the
// other plays a good call and expects silence. The last test needs no board and starts each
// program through run(), which returns its output and exit code.
TEST(EndingLine, EachEndingASysopMustMendNamesItsCause) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string type;  // "" writes no configuration
    bool drop_file;
    std::string com1;  // "" keeps the caller's socket
    std::string line;  // after "ztdoor: "; {DIR} is the door directory
  };
  // Each row sets up only what its failure needs. The lower-case "pcb" row shows that board types
  // are matched by case, while the name "nope.cfg" comes back in upper case in the message.
  const Case cases[] = {
      {"no configuration name",
       {},
       "",
       false,
       "",
       "no configuration file named on the command line (ztdoor CONFIG-FILE)"},
      {"missing configuration",
       {"nope.cfg"},
       "",
       false,
       "",
       "Could Not Find Config File 'NOPE.CFG' (host path {DIR}/NOPE.CFG)"},
      {"missing drop file",
       {"ZTDOOR.CFG"},
       "GAP",
       false,
       "",
       "Could Not Read DOOR.SYS in . (host path {DIR}/)"},
      {"unknown board type",
       {"ZTDOOR.CFG"},
       "pcb",
       true,
       "",
       "Configuration error: board type 'pcb' on line 3 is none of GAP WC3 PCB SF WWIV RBBS "
       "DOOR32"},
      {"port that cannot be opened",
       {"ZTDOOR.CFG"},
       "PCB",
       true,
       "fd:77",
       "Could Not Initialize Communications Port! COM1: fd:77: not an open socket"},
      {"short drop file",
       {"ZTDOOR.CFG"},
       "DOOR32",
       false,
       "",
       "Fatal Program Error 62 (input past end of .\\DOOR32.SYS): The door is attempting to read "
       "past the end of a file.  Check configuration."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DoorDir dir;
    if (!c.type.empty()) dir.write_config(c.type);
    if (c.drop_file) write_door_sys(dir, DoorSys{});
    // The drop file stops after three lines, so the door reads past its end and reports error 62.
    // This row keeps drop_file false because it writes its own kind of drop file.
    if (c.type == "DOOR32") dir.write_lines("DOOR32.SYS", {"2", "3", "38400"});
    DoorRun::Options options;
    options.args = c.args;
    options.keep_stderr = true;
    if (!c.com1.empty()) options.env["ZTDOOR_COM1"] = c.com1;
    DoorRun door(dir, options);
    // These endings exit with 0 too, so the text on standard error is what tells the cases apart.
    EXPECT_EQ(door.wait_exit(), 0);
    std::string line = "ztdoor: " + c.line + "\n";
    // The directory is known only at run time, so the 5 characters of "{DIR}" give way to its
    // canonical path. A temporary directory reached through a symbolic link would not match
    // otherwise.
    const size_t at = line.find("{DIR}");
    if (at != std::string::npos)
      line.replace(at, 5, std::filesystem::canonical(dir.path()).string());
    EXPECT_EQ(door.error_output(), line);
    EXPECT_EQ(door.received(), "");  // never the caller's line
  }
}

TEST(EndingLine, ACallThatEndsWellLeavesTheLogAlone) {
  DoorDir dir;
  dir.write_config("PCB");
  write_door_sys(dir, DoorSys{});
  write_menu(dir, {Selection{}});
  DoorRun::Options options;
  options.keep_stderr = true;
  DoorRun door(dir, options);
  door.expect("To Continue");
  door.send(" ");
  door.expect_input("] = Help : ");
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_EQ(door.error_output(), "");
}

// Runs a program of ours with the arguments; its standard output and exit code.
std::pair<std::string, int> run(const std::string& command) {
  // Input comes from /dev/null, so a program that tried to read would meet end of file instead of
  // waiting on the tester's terminal.
  FILE* pipe = popen((test_bin_dir() + "/" + command + " 2>&1 </dev/null").c_str(), "r");
  std::string out;
  char buf[4096];
  size_t n = 0;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  int status = pclose(pipe);
  // A program ended by a signal has no exit code and gives -1, which cannot pass for the expected
  // 0.
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(EndingLine, HelpAndVersionAnswerOnStandardOutput) {
  for (const std::string program : {"ztdoor", "ztsysop", "ztmaker"}) {
    SCOPED_TRACE(program);
    auto [usage, usage_code] = run(program + " --help");
    EXPECT_EQ(usage_code, 0);
    // A reverse search that starts at position 0 can match only there, so this checks how the text
    // begins.
    EXPECT_EQ(usage.rfind("Usage: " + program, 0), 0u) << usage;
    EXPECT_NE(usage.find("See " + program + "(1).\n"), std::string::npos);
    auto [version, version_code] = run(program + " --version");
    EXPECT_EQ(version_code, 0);
    EXPECT_EQ(version.rfind(program + " ", 0), 0u) << version;
    // The first newline is also the last character, so the version is exactly one line.
    EXPECT_EQ(version.find('\n'), version.size() - 1);
  }
}

}  // namespace
