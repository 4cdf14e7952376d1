// Watching a door that has no local terminal: the door serves its local
// screen on ZT_WATCH's socket, and `ztdoor --watch` on a real terminal (a
// private tmux server) shows it and is the sysop's keyboard.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/process/process_group.h"
#include "platform/watch/unix_socket.h"
#include "tests/door_harness.h"
#include "tests/tmux_session.h"

namespace {

const std::string kEsc = "\x1b";
const std::string kLine24 =
    " 1 ( 2400) JOHN SMITH" + std::string(22, ' ') + "   ZTDoor     Time: 12:00  In: 12:00";
const std::string kLine25 =
    " Last On: 01/04/93  Calls:  12    Security: 50        PgDn=More Stats  End=Keys";

std::string without(std::string text, const std::string& what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
    text.erase(at, what.size());
  }
  return text;
}

bool exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// A watcher of our own on the socket, speaking the protocol's bytes.
class RawWatcher {
 public:
  explicit RawWatcher(const std::string& path) { fd_ = unix_socket_connect(path); }
  ~RawWatcher() {
    if (fd_ >= 0) close(fd_);
  }
  RawWatcher(const RawWatcher&) = delete;
  RawWatcher& operator=(const RawWatcher&) = delete;

  bool connected() const { return fd_ >= 0; }
  void hello() const { ASSERT_EQ(write(fd_, "ZTW\x01", 4), 4); }
  pid_t door_pid() const {
    uid_t uid = 0;
    pid_t pid = -1;
    return unix_socket_peer(fd_, &uid, &pid) ? pid : -1;
  }
  // Reads until the door hangs up (true) or nothing comes for the timeout.
  bool read_to_end(std::chrono::milliseconds quiet, std::string* got = nullptr) const {
    for (;;) {
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, static_cast<int>(quiet.count())) <= 0) return false;
      char bytes[4096];
      const ssize_t n = read(fd_, bytes, sizeof bytes);
      if (n <= 0) return true;
      if (got != nullptr) got->append(bytes, static_cast<size_t>(n));
    }
  }

 private:
  int fd_ = -1;
};

// A local-mode door has no caller to wait for: the watcher tries until the
// door listens.
std::unique_ptr<RawWatcher> attach_when_listening(const std::string& path) {
  auto watcher = std::make_unique<RawWatcher>(path);
  for (int i = 0; i < 500 && !watcher->connected(); ++i) {
    poll(nullptr, 0, 10);
    watcher = std::make_unique<RawWatcher>(path);
  }
  return watcher;
}

// A remote call on a socket pair whose door serves its screen on node%n.sock.
class Watched : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    dir_.write_config("PCB");
    write_door_sys(dir_, sys_);
    write_menu(dir_, {Selection{}});
  }

  DoorRun& start(DoorRun::Options options = {}) {
    options.env["ZT_WATCH"] = dir_.file_path("node%n.sock");
    door_ = std::make_unique<DoorRun>(dir_, options);
    return *door_;
  }
  DoorRun& start_at_prompt(DoorRun::Options options = {}) {
    DoorRun& door = start(std::move(options));
    door.expect("To Continue");
    door.send(" ");
    door.expect_input("] = Help : ");
    return door;
  }
  std::string socket_path() const { return dir_.file_path("node1.sock"); }

  // `ztdoor --watch` in its own tmux server, as often as Enter is pressed
  // after it ends.
  std::unique_ptr<TmuxSession> watcher(const std::string& name, int rows = 25) {
    const std::string home = dir_.file_path(name);
    std::filesystem::create_directory(home);
    const std::string door = test_bin_dir() + "/ztdoor";
    dir_.write_file(name + "/watch.sh", "cd '" + dir_.path() +
                                            "'\nwhile true; do LANG=C.UTF-8 PS1='SHELL> ' '" +
                                            door + "' --watch '" + socket_path() +
                                            "'; echo WATCH-EXIT=$?; read again; done\n");
    auto tmux = std::make_unique<TmuxSession>(home);
    tmux->start(home + "/watch.sh", 80, rows);
    return tmux;
  }

  DoorSys sys_;
  DoorDir dir_;
  std::unique_ptr<DoorRun> door_;
};

TEST_F(Watched, TheWatcherSeesTheLocalScreenAndIsTheSysopsKeyboard) {
  DoorRun& door = start_at_prompt();
  auto tmux = watcher("w1");
  ASSERT_TRUE(tmux->shows(kLine24));
  std::vector<std::string> rows = rows_of(tmux->screen());
  EXPECT_EQ(rows[23], kLine24);
  EXPECT_EQ(rows[24], kLine25);
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(rows[row - 1], door.screen_line(row)) << row;
  // In its colours: white on red, the name block yellow on red (bright as a
  // 16-colour terminal shows them, or bold on an 8-colour one).
  const std::string bar = rows_of(tmux->screen_with_colours())[23];
  EXPECT_TRUE(bar.find("\x1b[97m\x1b[41m 1 ( 2400)") != std::string::npos ||
              bar.find("\x1b[1m\x1b[37m\x1b[41m 1 ( 2400)") != std::string::npos)
      << bar;
  EXPECT_TRUE(bar.find("\x1b[93m   ZTDoor   ") != std::string::npos ||
              bar.find("\x1b[33m   ZTDoor   ") != std::string::npos)
      << bar;

  // F10: the chat; the sysop's typing reaches the caller.
  tmux->keys("F10");
  door.expect(kEsc + "[0;1;36m\r\n\r\nHi, This is SYSOP NAME\r\n\r\n\x07");
  tmux->keys("'Hello there'");
  EXPECT_EQ(without(door.expect("there"), kEsc + "[0;1;32m"), "Hello there");
  tmux->keys("Escape");
  door.expect_input("] = Help : ");

  // The arrows give and take five minutes; the status pages follow End and
  // Home, and show when the keys before them have been taken.
  tmux->keys("Up");
  tmux->keys("Up");
  tmux->keys("End");
  ASSERT_TRUE(tmux->shows("[F5] = Dos Shell"));
  door.send("\r");
  EXPECT_NE(door.expect_input("] = Help : ").find("70 mins"), std::string::npos);
  tmux->keys("Down");
  tmux->keys("Home");
  ASSERT_TRUE(tmux->shows(kLine24));
  door.send("\r");
  EXPECT_NE(door.expect_input("] = Help : ").find("65 mins"), std::string::npos);

  // F8 throws the caller out; the watcher is told the door has ended.
  tmux->keys("F8");
  door.expect("Returning You To The BBS");
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_TRUE(tmux->shows("The door on " + socket_path() + " has ended."));
  EXPECT_TRUE(tmux->shows("WATCH-EXIT=0"));
  EXPECT_FALSE(exists(socket_path()));
}

TEST_F(Watched, DetachingLeavesTheDoorAloneAndAttachingAgainShowsTheScreenAsItIsNow) {
  DoorRun& door = start_at_prompt();
  auto tmux = watcher("w1");
  ASSERT_TRUE(tmux->shows(kLine24));
  tmux->keys("C-]");
  ASSERT_TRUE(tmux->shows("Detached from " + socket_path() + "; the door goes on."));
  EXPECT_TRUE(exists(socket_path()));

  door.send("1\r");
  door.expect("A tag line");
  door.expect_input("] = Quit : ");
  tmux->keys("Enter");  // the watcher again
  ASSERT_TRUE(tmux->shows("] = Quit :"));
  std::vector<std::string> rows = rows_of(tmux->screen());
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(rows[row - 1], door.screen_line(row)) << row;
  EXPECT_EQ(rows[23], kLine24);
  EXPECT_EQ(rows[24], kLine25);
  door.send("\r");
  door.expect_input("] = Help : ");
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_TRUE(tmux->shows("has ended."));
}

TEST_F(Watched, ASecondWatcherWatchesOnlyUntilTheFirstLeaves) {
  DoorRun& door = start_at_prompt();
  auto first = watcher("w1");
  ASSERT_TRUE(first->shows(kLine24));
  auto second = watcher("w2", 26);
  ASSERT_TRUE(second->shows("Watching only: another watcher has the keyboard.  Ctrl-] detaches."));
  EXPECT_EQ(rows_of(second->screen())[23], kLine24);

  second->keys("F10");
  second->keys("End");
  // The first watcher's key goes through; by the time its page shows, the
  // second's keys would have too.
  first->keys("PgDn");
  ASSERT_TRUE(first->shows(" Pwrd : ******"));
  EXPECT_TRUE(second->shows(" Pwrd : ******"));
  door.send("\r");
  std::string after = door.expect_input("] = Help : ");
  EXPECT_EQ(after.find("Hi, This is"), std::string::npos) << after;

  // A terminal with no row to spare shows the word over the status line, at
  // a key, for a moment.
  auto third = watcher("w3");
  ASSERT_TRUE(third->shows(" Pwrd : ******"));
  EXPECT_EQ(third->screen().find("Watching only"), std::string::npos);
  third->keys("x");
  ASSERT_TRUE(third->shows("Watching only: another watcher has the keyboard.  Ctrl-] detaches."));
  EXPECT_EQ(rows_of(third->screen())[24].rfind("Watching only", 0), 0u);
  EXPECT_TRUE(third->shows("Subscription : 12/31/99"));
  third->keys("C-]");
  ASSERT_TRUE(third->shows("Detached from"));

  // The first leaves: the second has the keyboard now, and is told so.
  first->keys("C-]");
  ASSERT_TRUE(second->shows("You have the door's keyboard.  Ctrl-] detaches."));
  second->keys("F10");
  door.expect("Hi, This is SYSOP NAME");
  second->keys("Escape");
  door.expect_input("] = Help : ");
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);
}

TEST_F(Watched, TheCallersBytesThatLookLikeFunctionKeysReachNothing) {
  DoorRun::Options options;
  options.env["ZT_SHELL"] = "/bin/sh";
  DoorRun& door = start_at_prompt(options);
  auto tmux = watcher("w1");
  ASSERT_TRUE(tmux->shows(kLine24));
  // What terminals send for F5, F8, F10, Home, End, PgDn and the arrows.
  door.send("\x1b[15~\x1b[19~\x1b[21~\x1b[H\x1b[F\x1b[6~\x1bOP\x1b[A\x1b[B\x1bOA\r");
  std::string after = door.expect_input("] = Help : ");
  EXPECT_EQ(after.find("Has Exited To Dos"), std::string::npos) << after;
  EXPECT_EQ(after.find("Returning You To The BBS"), std::string::npos) << after;
  EXPECT_EQ(after.find("Hi, This is"), std::string::npos) << after;
  EXPECT_NE(after.find("60 mins"), std::string::npos) << after;
  EXPECT_TRUE(tmux->shows("] = Help :"));
  EXPECT_EQ(rows_of(tmux->screen())[23], kLine24);
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);
}

TEST_F(Watched, F5RunsTheShellOnTheWatchersTerminalWithTheCallersTimeGivenBack) {
  DoorRun::Options options;
  options.env["ZT_SHELL"] = "/bin/sh";
  DoorRun& door = start_at_prompt(options);
  auto tmux = watcher("w1");
  ASSERT_TRUE(tmux->shows(kLine24));
  tmux->keys("F5");
  door.expect("\r\n\r\nSYSOP NAME Has Exited To Dos, Please Wait ...\r\n\x07");
  ASSERT_TRUE(tmux->shows("SHELL>"));
  tmux->keys("'echo in-the-shell' Enter");
  ASSERT_TRUE(tmux->shows("\nin-the-shell"));
  door.set_clock("1993-01-05 12:04:00");  // four minutes in the shell
  tmux->keys("exit Enter");
  door.expect("\r\nI'm Back!\r\n\x07");
  std::string menu = door.expect_input("] = Help : ");
  EXPECT_NE(menu.find(kEsc + "[0;1;31m60 mins"), std::string::npos) << menu;
  ASSERT_TRUE(tmux->shows("Time: 12:04"));
  EXPECT_EQ(tmux->screen().find("in-the-shell"), std::string::npos) << tmux->screen();

  // A watcher that goes away in its shell gives the door back too.
  tmux->keys("F5");
  door.expect("Has Exited To Dos, Please Wait ...\r\n\x07");
  ASSERT_TRUE(tmux->shows("SHELL>"));
  tmux.reset();
  door.expect("\r\nI'm Back!\r\n\x07");
  door.expect_input("] = Help : ");
  door.send("Q\r");
  EXPECT_EQ(door.wait_exit(), 0);
}

TEST_F(Watched, ABoardsSignalDuringTheWatchersShellEndsTheShellAndTheDoor) {
  dir_.write_file("shell.sh", "#!/bin/sh\necho $$ > shell.pid\nsleep 100000\n");
  chmod(dir_.file_path("shell.sh").c_str(), 0700);
  DoorRun::Options options;
  options.env["ZT_SHELL"] = dir_.file_path("shell.sh");
  DoorRun& door = start_at_prompt(options);
  auto tmux = watcher("w1");
  ASSERT_TRUE(tmux->shows(kLine24));
  tmux->keys("F5");
  door.expect("Has Exited To Dos, Please Wait ...\r\n\x07");
  int shell = 0;
  for (int i = 0; i < 500 && shell == 0; ++i) {
    poll(nullptr, 0, 10);
    shell = std::atoi(dir_.read_file("shell.pid").c_str());
  }
  ASSERT_NE(shell, 0);
  const auto sent = std::chrono::steady_clock::now();
  door.send_signal(SIGTERM);
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(1500));
  EXPECT_EQ(door.received().find("I'm Back!"), std::string::npos);
  // The watcher, whose door has gone, ends the shell on its terminal.
  for (int i = 0; i < 300 && process_group_runs(shell); ++i) poll(nullptr, 0, 10);
  EXPECT_FALSE(process_group_runs(shell));
  EXPECT_TRUE(tmux->shows("has ended."));
  EXPECT_TRUE(tmux->shows("WATCH-EXIT=0"));
}

// Without a terminal of its own: the socket itself.
class WatchSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write_config("PCB");
    write_menu(dir_, {Selection{}});
  }
  std::unique_ptr<DoorRun> start(const DoorSys& sys, DoorRun::Options options = {}) {
    write_door_sys(dir_, sys);
    options.env["ZT_WATCH"] = dir_.file_path("node%n.sock");
    return std::make_unique<DoorRun>(dir_, options);
  }
  std::string socket_path(int node = 1) const {
    return dir_.file_path("node" + std::to_string(node) + ".sock");
  }
  DoorDir dir_;
};

TEST_F(WatchSocket, AWatcherThatStopsReadingIsDroppedAndTheCallerGoesOn) {
  auto door = start(DoorSys{});
  door->expect("To Continue");
  RawWatcher stuck(socket_path());
  ASSERT_TRUE(stuck.connected());
  stuck.hello();
  door->send(" ");
  door->expect_input("] = Help : ");
  door->press_keys("{F10}");
  door->expect("Hi, This is SYSOP NAME\r\n\r\n\x07");
  // Every chat line scrolls the whole window: a frame of most of the screen
  // each time one falls due, which the stuck watcher never takes.
  for (int i = 1; i <= 40; ++i) {
    const std::string line = "line " + std::to_string(i);
    door->send(line + "\r");
    EXPECT_EQ(without(door->expect(line + "\r\n"), kEsc + "[0;1;37m"), line + "\r\n");
    poll(nullptr, 0, 50);  // real time, so that frames fall due
  }
  EXPECT_TRUE(stuck.read_to_end(std::chrono::seconds(3))) << "the stuck watcher was not dropped";
  door->send("\x1b");
  door->expect_input("] = Help : ");
  door->send("Q\r");
  EXPECT_EQ(door->wait_exit(), 0);
}

TEST_F(WatchSocket, IsTheOwnersOnlyAndGoesWithEveryEnding) {
  struct Case {
    std::string ending;
    std::string com;
  };
  // SIGTERM ends a local call the clean way; SIGQUIT, which the door does not
  // handle, ends it without unwinding.
  const Case cases[] = {{"quit", "COM1:"},  {"F8", "COM1:"},      {"hang-up", "COM1:"},
                        {"clock", "COM1:"}, {"SIGTERM", "COM0:"}, {"SIGQUIT", "COM0:"},
                        {"quit", "COM0:"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending + " " + c.com);
    DoorSys sys;
    sys.com = c.com;
    sys.node = 7;
    DoorRun::Options options;
    options.caller = c.com != "COM0:";
    auto door = start(sys, options);
    if (options.caller) door->expect("To Continue");
    // The socket is there while the door runs, a socket only its owner may use.
    std::unique_ptr<RawWatcher> watcher = attach_when_listening(socket_path(7));
    ASSERT_TRUE(watcher->connected());
    // A local call is past its start-up (its signals its own) at the welcome.
    for (int i = 0; i < 500 && door->screen_text().find("To Continue") == std::string::npos; ++i) {
      poll(nullptr, 0, 10);
    }
    struct stat info {};
    ASSERT_EQ(lstat(socket_path(7).c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_uid, geteuid());
    if (c.ending == "quit") {
      if (options.caller) {
        door->send(" ");
        door->expect_input("] = Help : ");
        door->send("Q\r");
      } else {
        door->press_keys(" Q\n");
      }
    } else if (c.ending == "F8") {
      door->press_keys("{F8}");
    } else if (c.ending == "hang-up") {
      door->hang_up();
    } else if (c.ending == "clock") {
      // Two hours on: the idle limit or the time limit, whichever the door
      // looks at first, ends the call.
      door->send(" ");
      door->expect_input("] = Help : ");
      door->set_clock("1993-01-05 14:00:00");
      door->expect("Returning You To Test Board.");
    } else if (c.ending == "SIGTERM") {
      kill(watcher->door_pid(), SIGTERM);
    } else if (c.ending == "SIGQUIT") {
      kill(watcher->door_pid(), SIGQUIT);
    }
    const int code = door->wait_exit();
    EXPECT_EQ(code, c.ending == "SIGQUIT" ? 128 + SIGQUIT : 0);
    EXPECT_FALSE(exists(socket_path(7)));
  }
}

TEST_F(WatchSocket, AStaleSocketIsReplacedAndALiveOneLeftToItsDoor) {
  auto first = start(DoorSys{});
  first->expect("To Continue");
  RawWatcher probe(socket_path());
  ASSERT_TRUE(probe.connected());
  const pid_t first_pid = probe.door_pid();
  // A second door on the same node (in a directory of its own, with keys of
  // its own) runs on unwatched; the socket stays the first's.
  DoorDir other;
  other.write_config("PCB");
  DoorSys sys;
  sys.com = "COM0:";
  write_door_sys(other, sys);
  write_menu(other, {Selection{}});
  DoorRun::Options local;
  local.caller = false;
  local.local_keys = " Q\n";  // the welcome, and quit at the prompt
  local.env["ZT_WATCH"] = dir_.file_path("node%n.sock");
  local.keep_stderr = true;
  DoorRun second(other, local);
  EXPECT_EQ(second.wait_exit(), 0);
  EXPECT_EQ(second.error_output(), "ZT_WATCH: " + socket_path() + " is in use by a running door\n");
  RawWatcher again(socket_path());
  ASSERT_TRUE(again.connected());
  EXPECT_EQ(again.door_pid(), first_pid);

  // Killed outright, the first door leaves its socket file behind; the next
  // door on the node takes the path over.
  first.reset();
  ASSERT_TRUE(exists(socket_path()));
  auto third = start(DoorSys{});
  third->expect("To Continue");
  RawWatcher third_watcher(socket_path());
  ASSERT_TRUE(third_watcher.connected());
  EXPECT_NE(third_watcher.door_pid(), first_pid);
  third_watcher.hello();
  std::string greeting;
  third->send(" ");
  third->expect_input("] = Help : ");
  third->send("Q\r");
  EXPECT_EQ(third->wait_exit(), 0);
  EXPECT_TRUE(third_watcher.read_to_end(std::chrono::seconds(3), &greeting));
  EXPECT_EQ(greeting.substr(0, 6), "ZTW\x01KK");
}

}  // namespace
