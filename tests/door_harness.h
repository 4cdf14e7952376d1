#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// End-to-end harness for the built ztdoor: a temporary door directory, the
// door started in it with its caller on a socket pair, the local console
// headless, and helpers to talk to it as a caller and to check the files.
//
//   DoorDir dir;                                  // fresh temporary directory
//   dir.write_config("GAP");                      // ZTDOOR.CFG, drop file in "."
//   dir.write_door_sys(DoorSys{});                // a remote ANSI caller on COM1
//   DoorRun door(dir);                            // starts ztdoor ZTDOOR.CFG
//   door.expect("To Continue");                   // caller bytes up to that text
//   door.send(" ");
//   door.expect_input("] = Help : ");             // the command prompt, listening
//   door.send("Q\r");
//   EXPECT_EQ(door.wait_exit(), 0);
//   EXPECT_NE(door.screen_text().find("Returning You To"), std::string::npos);
//
// The door is found through ZT_TEST_BIN_DIR (set by CTest). Its clock is the
// replaced one (ZT_CLOCK): it stands at Options::clock until the test moves it
// with set_clock, and the door's own waits move it on by themselves, so no
// wait of the door takes real time. Local keys go through the headless
// console's key script (ZT_KEYS, a file that grows with press_keys), and the
// local screen comes back through its dump (ZT_SCREEN). Nothing here sleeps:
// every read blocks on the socket with a deadline.

// A temporary directory that is removed with everything in it at the end.
class DoorDir {
 public:
  DoorDir();
  ~DoorDir();
  DoorDir(const DoorDir&) = delete;
  DoorDir& operator=(const DoorDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file_path(const std::string& name) const { return path_ + "/" + name; }

  void write_file(const std::string& name, const std::string& bytes) const;
  // The whole file; empty when it does not exist.
  std::string read_file(const std::string& name) const;
  bool exists(const std::string& name) const;

  // Lines joined with CR LF, each line ended.
  void write_lines(const std::string& name, const std::vector<std::string>& lines) const;
  // ZTDOOR.CFG: drop files in the door directory ("."), the BBS name, the
  // type, line 4, then "NONE" (no port override).
  void write_config(const std::string& bbs_type, const std::string& bbs_name = "Test Board") const;

 private:
  std::string path_;
};

// The lines of a DOOR.SYS that matter to the door; the rest are filler.
struct DoorSys {
  std::string com = "COM1:";  // "COM0:" is a local call
  int baud = 2400;
  int node = 1;
  std::string user = "JOHN SMITH";
  int security = 50;
  int minutes = 60;
  bool ansi = true;  // line 20 "GR"
  int screen_lines = 0;
  std::string bbs_dir = ".";
  std::string sysop = "SYSOP NAME";
};
std::vector<std::string> door_sys_lines(const DoorSys& sys);
void write_door_sys(const DoorDir& dir, const DoorSys& sys, const std::string& name = "DOOR.SYS");

// A menu record and its question file, written with the common layouts.
// Each question has the answers "Answer A" .. and A correct (a quiz) or "*"
// (a poll); question k reads "Question k?".
struct Selection {
  std::string name = "Test Quiz";
  std::string disk = "TESTQ";
  char type = 'Q';
  std::string date = "01/05/93";
  std::string tag = "A tag line";
  int questions = 2;          // records written to the question file; -1 writes none
  int listed_questions = -1;  // NumberOfQuestions in the menu; -1: as many as written
  int answers = 4;
  char show_correct = 'Y', point_values = 'N', timed = 'N';
  int seconds = 0;
};
// ZTMENU.DAT with one record per selection, and their question files.
void write_menu(const DoorDir& dir, const std::vector<Selection>& selections);
// A response record as the door writes it (for ZTUSERS.DAT see DoorDir::read_file).
std::string response_bytes(int user_number, const std::string& answers, int correct, int points);

// One run of ztdoor (or of Options::program) in a door directory.
class DoorRun {
 public:
  struct Options {
    std::string program = "ztdoor";  // or another built program, run the same way
    // Runs at the same time in one directory each need their own key, clock
    // and screen files: ".keys" + files_suffix and so on.
    std::string files_suffix;
    std::vector<std::string> args = {"ZTDOOR.CFG"};
    bool caller = true;          // a socket pair on COM1 (fd:3, raw bytes)
    bool telnet = false;         // that line speaks telnet, as a board's socket does
    bool caller_setting = true;  // false leaves ZTDOOR_COM1 unset (a drop file names fd 3)
    bool keep_stderr = false;    // standard error into a file, for error_output
    std::string local_keys;      // the local keys at the start (key_script.h syntax)
    std::string clock = "1993-01-05 12:00:00";  // where the door clock starts
    std::map<std::string, std::string> env;     // more settings for the door
    long long file_size_limit = 0;              // RLIMIT_FSIZE for the door in bytes; 0: none
    // The socket pair's buffers (SO_SNDBUF and SO_RCVBUF of both ends) in
    // bytes, so that what the line holds unread stays small; 0: the kernel's.
    int line_buffer = 0;
  };

  explicit DoorRun(const DoorDir& dir);
  DoorRun(const DoorDir& dir, Options options);
  ~DoorRun();  // kills the door if it still runs
  DoorRun(const DoorRun&) = delete;
  DoorRun& operator=(const DoorRun&) = delete;

  // Reads the caller's bytes until `text` has arrived; returns what came since
  // the last expect, up to and including `text`. Fails the test (and returns
  // what came) when it does not arrive in time or the line closes first.
  std::string expect(const std::string& text,
                     std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // The same for a prompt that reads a line (ReadCommand): it drops the keys
  // typed ahead before it listens, so a caller must not answer before that.
  // Waits for the text and then for the colour that input_line sends once it
  // listens ("\e[0;1;37m"; an ANSI caller only).
  std::string expect_input(const std::string& text,
                           std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // For a door started with Options::caller false and its own ZTDOOR_COM1
  // (a pty, a tcp: listener): the caller's end of that line, connected by the
  // test, which expect and send then use. The run owns the descriptor.
  void attach_caller(int fd);
  // Bytes as the caller types them.
  void send(const std::string& bytes);
  // The caller hangs up: the caller's end of the line is closed.
  void hang_up();
  // A signal to the door, as a board sends it (SIGTERM, SIGHUP).
  void send_signal(int signo);
  // Local keys, in key_script.h syntax ("Q\n", "{F8}").
  void press_keys(const std::string& keys);
  // Moves the door's clock ("1993-01-05 12:04:00").
  void set_clock(const std::string& when);
  // Reads what the caller has been sent, once, waiting up to the timeout;
  // false when nothing came (or the line closed).
  bool read_more(std::chrono::milliseconds timeout);
  // Bytes the caller's end of the line holds that have not been read yet.
  int unread_on_line() const;
  // Everything received so far, and what has not been taken by expect yet.
  const std::string& received() const { return received_; }
  std::string rest() const { return received_.substr(taken_); }
  // Reads until the door closes the line, then waits for the program to end;
  // its exit code, or -1 when it did not end in time (it is then killed).
  int wait_exit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // The local screen as last written out (the console writes it whenever the
  // door waits, and at the end): row 1 to 25 with trailing blanks removed, all
  // 25 rows joined by LF, and the attribute byte of a cell (row, column from 1).
  std::string screen_line(int row) const;
  std::string screen_text() const;
  int screen_attribute(int row, int column) const;
  // What the door wrote to standard error (Options::keep_stderr).
  std::string error_output() const;

 private:
  void start(const DoorDir& dir, const Options& options);
  bool read_some(std::chrono::steady_clock::time_point deadline);

  std::string program_;
  int caller_fd_ = -1;
  int pid_ = -1;
  int exit_code_ = -1;
  std::string received_;
  size_t taken_ = 0;
  std::string keys_file_;
  std::string clock_file_;
  std::string screen_file_;
  std::string stderr_file_;
};

// Where the built programs are (ZT_TEST_BIN_DIR).
std::string test_bin_dir();

// A local tool (ztsysop, ztmaker) at its console, headless, with the whole key
// script, and no caller's line.
DoorRun::Options local_tool_at_console(const std::string& program, const std::string& keys);
