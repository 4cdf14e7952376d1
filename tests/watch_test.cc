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
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/door_harness.h"
#include "tests/tmux_session.h"

namespace {

const std::string kEsc = "\x1b";
const std::string kLine24 = " 1 ( 2400) JOHN SMITH" + std::string(22, ' ') +
                            "   ZTDoor     Time: 12:00  In: 12:00";
const std::string kLine25 =
    " Last On: 01/04/93  Calls:  12    Security: 50        PgDn=More Stats  End=Keys";

std::vector<std::string> rows_of(const std::string& screen) {
  std::vector<std::string> rows;
  std::istringstream in(screen);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  rows.resize(26);
  return rows;
}

std::string without(std::string text, const std::string& what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
    text.erase(at, what.size());
  }
  return text;
}

bool exists(const std::string& path) {
  struct stat info{};
  return lstat(path.c_str(), &info) == 0;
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
    dir_.write_file(name + "/watch.sh",
                    "cd '" + dir_.path() + "'\nwhile true; do LANG=C.UTF-8 PS1='SHELL> ' '" + door +
                        "' --watch '" + socket_path() + "'; echo WATCH-EXIT=$?; read again; done\n");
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

  // F10: the chat; the sysop's typing reaches the caller.
  tmux->keys("F10");
  door.expect(kEsc + "[0;1;36m\r\n\r\nHi, This is SYSOP NAME\r\n\r\n\x07");
  tmux->keys("'Hello there'");
  EXPECT_EQ(without(door.expect("there"), kEsc + "[0;1;32m"), "Hello there");
  tmux->keys("Escape");
  door.expect_input("] = Help : ");

  // The arrows give and take five minutes.
  tmux->keys("Up");
  tmux->keys("Up");
  door.send("\r");
  EXPECT_NE(door.expect_input("] = Help : ").find("70 mins"), std::string::npos);
  tmux->keys("Down");
  door.send("\r");
  EXPECT_NE(door.expect_input("] = Help : ").find("65 mins"), std::string::npos);

  // The status pages follow End and Home.
  tmux->keys("End");
  EXPECT_TRUE(tmux->shows("[F5] = Dos Shell"));
  tmux->keys("Home");
  EXPECT_TRUE(tmux->shows(kLine24));

  // F8 throws the caller out; the watcher is told the door has ended.
  tmux->keys("F8");
  door.expect("Returning You To The BBS");
  EXPECT_EQ(door.wait_exit(), 0);
  EXPECT_TRUE(tmux->shows("The door on " + socket_path() + " has ended."));
  EXPECT_TRUE(tmux->shows("WATCH-EXIT=0"));
  EXPECT_FALSE(exists(socket_path()));
}

}  // namespace
