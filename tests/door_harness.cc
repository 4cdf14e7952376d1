/*
 * Runs a built program as a child process in a temporary directory and plays the caller at the far
 * end of its line. A test first fills a DoorDir with drop, configuration and menu files, because
 * constructing a DoorRun forks at once. Bytes from the line gather in received_, and taken_ marks
 * how far expect has matched, so each match starts where the last one ended. Local keys, the clock
 * and the screen dump travel through dot-files whose paths the child gets in its environment. At
 * the end wait_exit drains the line and reaps the child.
 */
#include "tests/door_harness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/blanks.h"
#include "common/menu_file.h"
#include "common/question_file.h"
#include "common/response_file.h"
#include "platform/process/write_all.h"
#include "tests/child_wait.h"

namespace fs = std::filesystem;

std::string test_bin_dir() {
  const char* dir = std::getenv("ZT_TEST_BIN_DIR");
  return dir != nullptr ? dir : "build/bin";
}

// mkdtemp replaces the X's inside the buffer, so the pattern holds the real directory name
// afterwards.
DoorDir::DoorDir() {
  std::string pattern = (fs::temp_directory_path() / "ztdoor-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
  path_ = pattern;
}

// The error_code overload keeps a failed removal from throwing out of a destructor.
DoorDir::~DoorDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void DoorDir::write_file(const std::string& name, const std::string& bytes) const {
  std::ofstream out(file_path(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A missing file reads as an empty string, just like an empty one; exists() tells them apart.
std::string DoorDir::read_file(const std::string& name) const {
  std::ifstream in(file_path(name), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool DoorDir::exists(const std::string& name) const { return fs::exists(file_path(name)); }

void DoorDir::write_lines(const std::string& name, const std::vector<std::string>& lines) const {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  write_file(name, text);
}

// The first line is the directory of the drop file; "." is the door's own directory.
void DoorDir::write_config(const std::string& bbs_type, const std::string& bbs_name) const {
  write_lines("ZTDOOR.CFG", {".", bbs_name, bbs_type, "reserved", "NONE"});
}

std::vector<std::string> door_sys_lines(const DoorSys& sys) {
  std::vector<std::string> lines(52, "0");
  auto set = [&](int line, const std::string& value) {
    lines[static_cast<size_t>(line - 1)] = value;
  };
  set(1, sys.com);
  set(2, std::to_string(sys.baud));
  set(4, std::to_string(sys.node));
  set(5, "N");
  set(10, sys.user);
  set(11, "Springfield");
  set(12, "555-0100");
  set(13, "555-0199");
  set(14, "SECRET");
  set(15, std::to_string(sys.security));
  set(16, "12");
  set(17, "01/04/93");
  set(19, std::to_string(sys.minutes));
  set(20, sys.ansi ? "GR" : "NG");
  set(21, std::to_string(sys.screen_lines));
  set(25, "12/31/99");
  set(33, sys.bbs_dir);
  set(34, "");
  set(35, sys.sysop);
  set(40, "Y");
  return lines;
}

void write_door_sys(const DoorDir& dir, const DoorSys& sys, const std::string& name) {
  dir.write_lines(name, door_sys_lines(sys));
}

DoorRun::DoorRun(const DoorDir& dir) : DoorRun(dir, Options{}) {}

DoorRun::DoorRun(const DoorDir& dir, Options options) {
  // Dot-files: the door's DOS view of its directory does not show them.
  keys_file_ = dir.file_path(".keys" + options.files_suffix);
  clock_file_ = dir.file_path(".clock" + options.files_suffix);
  screen_file_ = dir.file_path(".screen" + options.files_suffix);
  stderr_file_ = dir.file_path(".stderr" + options.files_suffix);
  // The key and clock files must be there before start() forks. The suffix keeps several doors in
  // one directory from sharing them.
  dir.write_file(".keys" + options.files_suffix, options.local_keys);
  dir.write_file(".clock" + options.files_suffix, options.clock + "\n");
  start(dir, options);
}

void DoorRun::press_keys(const std::string& keys) {
  std::ofstream out(keys_file_, std::ios::binary | std::ios::app);
  out << keys;
}

// The guard matters: kill() with pid -1, the value after a failed fork or a finished wait_exit,
// would signal every process the user may signal.
void DoorRun::send_signal(int signo) {
  if (pid_ > 0) kill(pid_, signo);
}

void DoorRun::set_clock(const std::string& when) {
  // Whole or not at all: the door may read the file at any moment.
  std::string next = clock_file_ + ".new";
  {
    std::ofstream out(next, std::ios::binary | std::ios::trunc);
    out << when << "\n";
  }
  // The inner block has closed and flushed the stream by now, so the rename puts complete contents
  // in place.
  fs::rename(next, clock_file_);
}

// A child still running is killed and reaped here. With the DoorDir declared before the DoorRun,
// this happens before the directory is removed.
DoorRun::~DoorRun() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (caller_fd_ >= 0) close(caller_fd_);
}

void DoorRun::start(const DoorDir& dir, const Options& options) {
  int pair[2] = {-1, -1};
  // Close-on-exec keeps the caller's end out of this child and of doors started later. A stray
  // copy there would hold the line open after hang_up().
  if (options.caller && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    ADD_FAILURE() << "socketpair: " << std::strerror(errno);
    return;
  }
  for (int fd : pair) {
    // Small buffers bound how many bytes can wait on the line, and so how far the door can run
    // ahead of a caller who reads slowly.
    if (options.caller && options.line_buffer > 0) {
      setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &options.line_buffer, sizeof options.line_buffer);
      setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &options.line_buffer, sizeof options.line_buffer);
    }
  }
  program_ = options.program;
  // Made absolute before the fork, since the child changes directory and a relative path would no
  // longer lead to the program.
  std::string program = fs::absolute(test_bin_dir() + "/" + options.program).string();
  pid_ = fork();
  // A child that fails to set up leaves by _exit, so it runs none of the test process's exit
  // handlers: 126 for the directory, 125 for the size limit, 127 for exec.
  if (pid_ == 0) {
    // The child: the door's end of the line becomes descriptor 3.
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    if (options.keep_stderr) {
      int err = open(stderr_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(err, 2);
    }
    if (options.caller) {
      dup2(pair[1], 3);  // dup2 clears close-on-exec on the copy
      // Without the caller setting the descriptor is still 3, but the program must learn that
      // elsewhere, as from the handle in DOOR32.SYS.
      if (options.caller_setting) {
        setenv("ZTDOOR_COM1", options.telnet ? "fd:3,telnet" : "fd:3,raw", 1);
      } else {
        unsetenv("ZTDOOR_COM1");
      }
    } else {
      unsetenv("ZTDOOR_COM1");
    }
    setenv("ZT_CONSOLE", "headless", 1);
    setenv("ZT_KEYS", keys_file_.c_str(), 1);
    setenv("ZT_SCREEN", screen_file_.c_str(), 1);
    setenv("ZT_CLOCK", clock_file_.c_str(), 1);
    unsetenv("ZT_SHELL");
    // Applied last so that a test can override the settings above, such as an empty ZT_CLOCK or a
    // pty path in ZTDOOR_COM1.
    for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
    // Set in the child only, so the test process keeps its own limit. It covers whatever file the
    // program writes, the screen dump included.
    if (options.file_size_limit > 0) {
      rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                   static_cast<rlim_t>(options.file_size_limit)};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    }
    std::vector<char*> argv;
    argv.push_back(program.data());
    std::vector<std::string> args = options.args;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (options.caller) {
    // The parent must drop its copy of the door's end, or reading would never meet end of file
    // when the door exits.
    close(pair[1]);
    caller_fd_ = pair[0];
  }
  if (pid_ < 0) ADD_FAILURE() << "fork: " << std::strerror(errno);
}

// Takes ownership of fd, which is closed later like the socket's end; pass a dup() to keep the
// original.
void DoorRun::attach_caller(int fd) {
  if (caller_fd_ >= 0) close(caller_fd_);
  caller_fd_ = fd;
}

// True only when bytes were added. A time-out leaves caller_fd_ open, while end of file or a read
// error closes it and sets it to -1, which is how wait_exit knows to stop.
bool DoorRun::read_some(std::chrono::steady_clock::time_point deadline) {
  if (caller_fd_ < 0) return false;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return false;
  pollfd waiting{caller_fd_, POLLIN, 0};
  int ready = poll(&waiting, 1, static_cast<int>(left.count()));
  if (ready <= 0) return false;
  char buffer[4096];
  ssize_t got = read(caller_fd_, buffer, sizeof buffer);
  if (got <= 0) {
    close(caller_fd_);
    caller_fd_ = -1;
    return false;
  }
  received_.append(buffer, static_cast<size_t>(got));
  return true;
}

bool DoorRun::read_more(std::chrono::milliseconds timeout) {
  return read_some(std::chrono::steady_clock::now() + timeout);
}

int DoorRun::unread_on_line() const {
  int unread = 0;
  if (caller_fd_ < 0 || ioctl(caller_fd_, FIONREAD, &unread) != 0) return 0;
  return unread;
}

// Returns everything since the last match up to and including the text. With "abcDEF" received,
// expect("bc") returns "abc" and a following expect("F") returns "DEF". On failure the rest counts
// as taken, so later calls look only at new bytes.
std::string DoorRun::expect(const std::string& text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  size_t found;
  while ((found = received_.find(text, taken_)) == std::string::npos) {
    if (!read_some(deadline)) {
      ADD_FAILURE() << "the caller never got \"" << text << "\"; after the last match came:\n"
                    << received_.substr(taken_) << "\nThe local screen:\n"
                    << screen_text();
      std::string rest = received_.substr(taken_);
      taken_ = received_.size();
      return rest;
    }
  }
  size_t end = found + text.size();
  std::string part = received_.substr(taken_, end - taken_);
  taken_ = end;
  return part;
}

// The colour change that follows a prompt tells it from the same words shown elsewhere. Only an
// ANSI caller gets it.
std::string DoorRun::expect_input(const std::string& text, std::chrono::milliseconds timeout) {
  return expect(text + "\x1b[0;1;37m", timeout);
}

void DoorRun::send(const std::string& bytes) {
  if (caller_fd_ < 0) {
    ADD_FAILURE() << "the line is closed; cannot send " << bytes;
    return;
  }
  if (!write_all(caller_fd_, bytes)) ADD_FAILURE() << "send: " << std::strerror(errno);
}

void DoorRun::hang_up() {
  if (caller_fd_ >= 0) close(caller_fd_);
  caller_fd_ = -1;
}

// Reading on until the line closes keeps the program from blocking on a full line while it tries
// to end. One deadline covers both the draining and the wait, and a second call returns the stored
// code.
int DoorRun::wait_exit(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (caller_fd_ >= 0 && read_some(deadline)) {
  }
  if (pid_ > 0) {
    exit_code_ = wait_for_child(pid_, deadline, program_);
    pid_ = -1;
  }
  return exit_code_;
}

namespace {

// A dump not yet written gives no lines, so the callers check the count before indexing.
std::vector<std::string> dump_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace

// The dump: rows 1 to 25 of characters, then 25 rows of attributes as hex.
std::string DoorRun::screen_line(int row) const {
  std::vector<std::string> lines = dump_lines(screen_file_);
  if (row < 1 || row > 25 || lines.size() < 25) return {};
  return trim_trailing_blanks(lines[static_cast<size_t>(row - 1)]);
}

std::string DoorRun::error_output() const {
  std::ifstream in(stderr_file_, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The text has 25 lines even without a dump, so a test can poll it from the start and simply find
// nothing.
std::string DoorRun::screen_text() const {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += screen_line(row) + "\n";
  return text;
}

int DoorRun::screen_attribute(int row, int column) const {
  std::vector<std::string> lines = dump_lines(screen_file_);
  if (row < 1 || row > 25 || column < 1 || column > 80 || lines.size() < 50) return -1;
  // Attribute rows follow the 25 text rows: row 1 is index 25, row 25 is index 49. Each column
  // takes two hex digits, so column 80 starts at offset 158.
  const std::string& hex = lines[static_cast<size_t>(24 + row)];
  size_t at = static_cast<size_t>(column - 1) * 2;
  if (hex.size() < at + 2) return -1;
  return std::stoi(hex.substr(at, 2), nullptr, 16);
}

// A negative question count writes the menu record but no .QUE file; zero writes a file with just
// its header. With listed_questions 5 and questions 3, the menu claims 5 while the file holds 3.
void write_menu(const DoorDir& dir, const std::vector<Selection>& selections) {
  std::string menu;
  for (const Selection& s : selections) {
    int written = s.questions < 0 ? 0 : s.questions;
    MenuRecord record;
    record.MenuName = s.name;
    record.DiskName = s.disk;
    record.Type = s.type;
    record.NumberOfQuestions =
        static_cast<int16_t>(s.listed_questions >= 0 ? s.listed_questions : written);
    record.ShowCorrectAnswers = s.show_correct;
    record.PointValues = s.point_values;
    record.Timed = s.timed;
    record.SecondsPerQuestion = static_cast<int16_t>(s.seconds);
    record.DateAdded = s.date;
    menu += record.to_bytes();
    if (s.questions < 0) continue;
    QuestionFileHeader header;
    header.TagLine = s.tag;
    std::string que = header.to_bytes();
    for (int k = 1; k <= written; ++k) {
      QuestionRecord q;
      q.QuestionText = join_lines({"Question " + std::to_string(k) + "?"});
      std::vector<std::string> texts;
      for (int a = 1; a <= s.answers; ++a)
        texts.push_back(std::string("Answer ") + answer_letter(a));
      set_answers(q, texts);
      // In a type Q selection A is the right answer to every question, which lets tests score by
      // typing it; other types get '*'.
      q.CorrectAnswer = s.type == 'Q' ? 'A' : '*';
      q.PointValue = static_cast<int16_t>(s.point_values == 'Y' ? 10 : 0);
      que += q.to_bytes();
    }
    std::string base = s.disk;
    dir.write_file(base + ".QUE", que);
  }
  dir.write_file("ZTMENU.DAT", menu);
}

// The expected contents of a .RES file for one caller: response_bytes(1, "A", 1, 0) is user 1, who
// answered A, got one right and scored no points.
std::string response_bytes(int user_number, const std::string& answers, int correct, int points) {
  ResponseRecord record;
  record.UserNumber = static_cast<int16_t>(user_number);
  record.AnswerString = answers;
  record.CorrectCount = static_cast<int16_t>(correct);
  record.PointsScored = static_cast<int16_t>(points);
  return record.to_bytes();
}

// No line is opened, so the program is driven by the key file alone and observed through its
// screen dump and exit code.
DoorRun::Options local_tool_at_console(const std::string& program, const std::string& keys) {
  DoorRun::Options options;
  options.program = program;
  options.args = {};
  options.caller = false;
  options.local_keys = keys;
  return options;
}
