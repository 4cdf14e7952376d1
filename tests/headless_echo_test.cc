// The console without a terminal, driven from outside as the end-to-end tests
// drive the door: keys through a FIFO (ZT_KEYS), the screen read from the
// dump file (ZT_SCREEN), the clock set in a file (ZT_CLOCK).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/console/screen_dump.h"
#include "platform/testing/test_dir.h"

namespace {

// Each test starts the program once, on a FIFO, a clock file and a screen file in its own
// directory. SetUp makes the FIFO and the first clock before start() forks; exit_code() waits
// without a limit, so it comes after the step that ends the program.
class HeadlessEcho : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("ZT_TEST_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    program_ = std::string(bin) + "/console_echo";
    ASSERT_EQ(mkfifo(dir_.host("keys").c_str(), 0600), 0);
    set_clock("1994-01-01 12:00:00");
  }
  void TearDown() override {
    if (keys_ >= 0) close(keys_);
    // exit_code() sets pid_ to -1 once the child is reaped, so only a program still running after
    // a failed test is killed here.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  void start(const char* minutes) {
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      setenv("ZT_CONSOLE", "headless", 1);
      setenv("ZT_KEYS", dir_.host("keys").c_str(), 1);
      setenv("ZT_SCREEN", dir_.host("screen").c_str(), 1);
      setenv("ZT_CLOCK", dir_.host("clock").c_str(), 1);
      execl(program_.c_str(), program_.c_str(), minutes, static_cast<char*>(nullptr));
      _exit(127);
    }
    // Opening a FIFO for writing blocks until a reader opens it, so no key is sent before the
    // program listens.
    keys_ = open(dir_.host("keys").c_str(), O_WRONLY);
    ASSERT_GE(keys_, 0);
  }
  void type(const std::string& script) {
    ASSERT_EQ(write(keys_, script.data(), script.size()), static_cast<ssize_t>(script.size()));
  }
  // Written whole and renamed into place, so the file is never half new.
  void set_clock(const std::string& when) {
    dir_.write("clock.new", when + "\n");
    ASSERT_EQ(std::rename(dir_.host("clock.new").c_str(), dir_.host("clock").c_str()), 0);
  }
  ScreenDump screen() {
    ScreenDump dump;
    parse_screen_dump(dir_.read("screen"), &dump);
    return dump;
  }
  bool shows(const std::string& text) {
    // 200 looks 10 ms apart give the program about two seconds to draw; the dump is read afresh
    // each time.
    for (int i = 0; i < 200; ++i) {
      for (const std::string& row : screen().rows) {
        if (row.find(text) != std::string::npos) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "never showed \"" << text << "\"";
    return false;
  }
  // One look and no failure recorded, for text that must be absent.
  bool shows_now(const std::string& text) {
    for (const std::string& row : screen().rows) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
  int exit_code() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TestDir dir_;
  std::string program_;
  pid_t pid_ = -1;
  int keys_ = -1;
};

TEST_F(HeadlessEcho, EchoesTypedLinesAndColoursThem) {
  start("10");
  ASSERT_TRUE(shows("[10 Min] Type A Line:"));
  type("hello\n{Up}{F1}there\n");
  ASSERT_TRUE(shows("You Typed: THERE"));
  ScreenDump dump = screen();
  // The prompt takes 22 columns, so the typed H stands in column 22, whose attribute is checked
  // below.
  EXPECT_EQ(dump.rows[0].substr(0, 28), "[10 Min] Type A Line: HELLO ");
  EXPECT_EQ(dump.rows[1].substr(0, 17), "You Typed: HELLO ");
  EXPECT_EQ(dump.attributes[0][0], 0x0B);   // bright cyan
  EXPECT_EQ(dump.attributes[0][22], 0x07);  // no ANSI caller: input_line sends no colour
  EXPECT_EQ(dump.rows[23].substr(0, 13), " Console Echo");
  EXPECT_EQ(dump.attributes[23][0], 0x71);
  type("q\n");
  EXPECT_EQ(exit_code(), 0);
}

TEST_F(HeadlessEcho, EndsOnTheIdleLimit) {
  start("10");
  ASSERT_TRUE(shows("Type A Line:"));
  set_clock("1994-01-01 12:04:00");
  type("a");  // a key resets the idle clock
  // Waiting for the A makes sure the key is read while the clock says 12:04:00. From there
  // 12:08:00 is exactly 240 seconds and 12:08:01 the first second over.
  ASSERT_TRUE(shows("Type A Line: A"));
  set_clock("1994-01-01 12:08:00");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(shows_now("No Response"));  // 240 s: still waiting
  set_clock("1994-01-01 12:08:01");
  EXPECT_EQ(exit_code(), 0);
  EXPECT_TRUE(shows("No Response In 4 Minutes!"));
  EXPECT_TRUE(shows("Returning You To The Echo Board."));
}

TEST_F(HeadlessEcho, EndsOnTheTimeLimit) {
  start("10");
  ASSERT_TRUE(shows("Type A Line:"));
  type("{Down}");  // 5 minutes fewer
  // Ten minutes less five leaves five; 2:29 used leaves 2:31, which the prompt gives as 3 Min.
  set_clock("1994-01-01 12:02:29");
  type("x\n");
  ASSERT_TRUE(shows("[3 Min]"));
  // The end is expected 30 seconds before the five minutes are full. The last key was 121 seconds
  // ago, so the idle limit plays no part.
  set_clock("1994-01-01 12:04:30");
  EXPECT_EQ(exit_code(), 0);
  EXPECT_TRUE(shows("Your Time Has Expired..."));
}

}  // namespace
