// What a remote caller receives, byte for byte, over a real line: the serial
// driver on a socket pair.
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "comms/comms_test_support.h"
#include "comms/dos_shell.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "comms/show_file.h"
#include "platform/pc/pc_machine.h"
#include "platform/process/idle.h"
#include "platform/process/write_all.h"
#include "platform/testing/line_pair.h"
#include "platform/testing/test_dir.h"
#include "platform/wire/line_hangup.h"

namespace {

using line_testing::read_bytes;
using line_testing::TestSocketPair;

class RemoteCall : public LocalCall {
 protected:
  void SetUp() override {
    LocalCall::SetUp();
    ASSERT_TRUE(line_.ok());
    setenv("ZTDOOR_COM1", ("fd:" + std::to_string(line_.door_fd()) + ",raw").c_str(), 1);
    pc_machine_reset();
    ASSERT_EQ(serial_open(0, 38400, 0, 0), 0);
    ASSERT_EQ(serial_set_line(0, 8), 0);
    door_call.LocalMode = false;
  }
  void TearDown() override {
    if (serial_installed()) serial_close();
    unsetenv("ZTDOOR_COM1");
    pc_machine_reset();
    LocalCall::TearDown();
  }
  // Exactly these bytes arrive, and nothing after them. The door's next turn
  // is a wait for its caller, when what it wrote goes out.
  void expect_received(const std::string& bytes) {
    idle_flush();
    EXPECT_EQ(read_bytes(line_.caller_fd(), bytes.size()), bytes);
    EXPECT_EQ(read_bytes(line_.caller_fd(), 1, 50), "");
  }
  void caller_types(const std::string& bytes) {
    ASSERT_TRUE(write_all(line_.caller_fd(), bytes));
    for (int i = 0; i < 400 && serial_rx_empty() != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  TestSocketPair line_;
};

TEST_F(RemoteCall, BytesTheCallerReceives) {
  locate(5, 40);
  expect_received("\x1b[5;40H");
  clear_screen();
  expect_received("\x0c");
  door_call.Ansi = true;
  clear_screen();
  expect_received("\x1b[2J\x1b[H");
  door_call.Ansi = false;

  const uint64_t bells = pc_screen().bells();
  print_line("Hi", 1, 1);
  expect_received("Hi\r\n\a");
  EXPECT_EQ(pc_screen().bells(), bells);  // the bell is the caller's only
  print_line("No", 2, 0);
  expect_received("No");

  new_lines(0);
  expect_received("\r\n");
  erase_chars(3);
  expect_received("\b \b\b \b\b \b");
  put_ansi("\x1b[0m");
  expect_received("");
  door_call.Ansi = true;
  put_ansi("\x1b[0m");
  expect_received("\x1b[0m");
  write_status_text("status");
  expect_received("");
}

TEST_F(RemoteCall, CallerByteWinsOverALocalKey) {
  type("x");
  caller_types("q");
  EXPECT_EQ(get_key(), 'Q');
  EXPECT_EQ(get_key(), 'X');
  door_call.KeepCase = true;
  caller_types("q");
  EXPECT_EQ(get_key(), 'q');
  door_call.KeepCase = false;
  InChat = true;  // the caller's letters keep their case in chat as well
  caller_types("q");
  EXPECT_EQ(get_key(), 'q');
  InChat = false;
}

TEST_F(RemoteCall, CallerBytesNeverReachSysopKeys) {
  caller_types("\x1b[19~");  // what a terminal sends for F8
  std::string got;
  for (int i = 0; i < 5; ++i) got += static_cast<char>(get_key());
  EXPECT_EQ(got, "\x1b[19~");
}

TEST_F(RemoteCall, InputLineEchoesToTheCaller) {
  caller_types("ab\bc\r");
  std::string buffer(5, ' ');
  input_line(buffer);
  EXPECT_EQ(buffer, "AC");
  expect_received("AB\b \bC\r\n");
  EXPECT_EQ(row(1).substr(0, 3), "AC ");
}

TEST_F(RemoteCall, FiveMinuteWarningOnceOnTheRoundedValue) {
  door_call.MinutesAtStart = 10;
  clock_.advance(270);
  check_time_left();
  EXPECT_EQ(door_call.MinutesLeft, 6);
  expect_received("");
  clock_.advance(1);
  check_time_left();
  EXPECT_EQ(door_call.MinutesLeft, 5);
  expect_received("\r\nYou Have Less Than 5 Minutes Left!\r\n\r\n");
  clock_.advance(60);
  check_time_left();
  expect_received("");
}

TEST_F(RemoteCall, IdleCallerIsSentBack) {
  on_idle([this] { clock_.advance(1); });
  std::string buffer(5, ' ');
  EXPECT_EQ(exit_code_of([&] { input_line(buffer); }), 0);
  const std::string got = read_bytes(line_.caller_fd(), 200, 500);
  EXPECT_EQ(got.substr(0, 31), "\r\n\r\nNo Response In 4 Minutes!\r\n");
  EXPECT_EQ(got[31], '\a');
  EXPECT_NE(got.find("Returning You To Test Board."), std::string::npos);
  EXPECT_FALSE(serial_installed());  // leave_door closed the port
}

// A display file of 100 KB at one go (no pauses), to a caller whose line
// takes a few bytes at a time: every byte arrives, in order.
TEST_F(RemoteCall, ALongDisplayArrivesWholeOverALineThatTakesAFewBytesAtATime) {
  TestDir dir;
  std::string file;
  for (int i = 0; file.size() < 100 * 1024; ++i) {
    file += "Line " + std::to_string(i) + ": " +
            std::string(static_cast<size_t>(i % 70), 'a' + static_cast<char>(i % 26)) + "\r\n";
  }
  dir.write("LONG.TXT", file);
  door_call.ScreenLines = 0;
  int small = 1;  // the kernel makes it its least
  setsockopt(line_.door_fd(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  // The display begins and ends with a new line.
  const std::string want = "\r\n" + file + "\r\n";
  std::string got;
  std::thread caller([&] {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    char buf[5];
    while (got.size() < want.size() && std::chrono::steady_clock::now() < deadline) {
      pollfd p{line_.caller_fd(), POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      ssize_t n = read(line_.caller_fd(), buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
  });
  show_file("LONG.TXT");
  idle_flush();
  caller.join();
  EXPECT_EQ(got.size(), want.size());
  EXPECT_TRUE(got == want);  // not printed: 100 KB
}

// A caller whose line drops in the middle of a display (here at its first
// pause, five lines into its first block) has the lines sent before the
// drop and the prompt, and nothing after: the door ends the call the clean
// way, whether the board hung up (its signal) or the caller went.
TEST_F(RemoteCall, ACallerWhoseLineDropsMidDisplayHasWhatCameBeforeAndNoMore) {
  TestDir dir;
  std::string file;
  for (int i = 1; i <= 400; ++i) file += "L" + std::to_string(i) + "\r\n";
  dir.write("NEWS", file);
  door_call.ScreenLines = 5;
  std::string first_page;
  for (int i = 1; i <= 5; ++i) first_page += "L" + std::to_string(i) + "\r\n";
  for (const char* how : {"the board's hang-up", "the caller hangs up"}) {
    SCOPED_TRACE(how);
    const bool signal = std::string(how) == "the board's hang-up";
    // Each drop on a line of its own.
    TestSocketPair line;
    serial_close();
    setenv("ZTDOOR_COM1", line.hand_over(",raw").c_str(), 1);
    pc_machine_reset();
    ASSERT_EQ(serial_open(0, 38400, 0, 0), 0);
    door_call.LocalMode = false;
    bool dropped = false;
    on_idle([&] {
      if (dropped) return;
      dropped = true;
      if (signal) {
        set_line_hung_up(true);
      } else {
        line.hang_up();
      }
    });
    EXPECT_EQ(exit_code_of([] { show_file("NEWS"); }), 0);
    on_idle(nullptr);
    set_line_hung_up(false);
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(serial_installed());
    if (signal) {
      const std::string want =
          "\r\n" + first_page + "More? [Y]es, [N]o, [C]ontinuous, [R]e-read : ";
      EXPECT_EQ(read_bytes(line.caller_fd(), want.size()), want);
      EXPECT_EQ(read_bytes(line.caller_fd(), 1, 100), "");
    }
  }
}

// The sysop's shell keeps the door from its next wait for as long as it
// runs: the caller is told to wait before it starts, not after.
TEST_F(RemoteCall, TheCallerHearsOfTheShellWhileItRuns) {
  TestDir dir;
  dir.write("shell.sh",
            "#!/bin/sh\nfor i in $(seq 500); do\n  [ -e GO ] && { echo go > outcome; exit; }\n"
            "  sleep 0.01\ndone\necho gave up > outcome\n");
  chmod(dir.host("shell.sh").c_str(), 0700);
  setenv("ZT_SHELL", dir.host("shell.sh").c_str(), 1);
  door_call.SysopName = "ANN SYSOP";
  std::thread caller([&] {
    std::string got;
    while (got.find("Please Wait ...") == std::string::npos) {
      std::string more = read_bytes(line_.caller_fd(), 1, 6000);
      if (more.empty()) return;
      got += more;
    }
    dir.write("GO", "");
  });
  dos_shell();
  caller.join();
  unsetenv("ZT_SHELL");
  EXPECT_EQ(dir.read("outcome"), "go\n");
}

}  // namespace
