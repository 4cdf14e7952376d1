/*
 * Runs the headless console on a real key file, FIFO and screen file, while the test plays the
 * program through BIOS key calls and DOS output. Each test begins with a reset screen, no waiting
 * keys and a manual clock. The key file or FIFO must exist before start(), because the console
 * looks at its path just once, when constructed.
 */
#include "platform/console/headless_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/bios/pc_keys.h"
#include "platform/console/console.h"
#include "platform/console/screen_dump.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_console.h"
#include "platform/process/idle.h"
#include "platform/screen/pc_screen.h"
#include "platform/testing/test_dir.h"

namespace {

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    set_clock_source(&clock_);
    reset_pc_screen();
    bios_clear_keys();
  }
  void TearDown() override {
    // The fixture's members outlive TearDown, so the temporary directory is still there for the
    // last screen.
    console_stop();
    set_clock_source(nullptr);
    bios_clear_keys();
  }
  void start() { console_start_with(std::make_unique<HeadlessConsole>(keys_, screen_)); }
  static void append(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::app) << text;
  }

  ManualClock clock_{{1994, 1, 1, 0, 0, 0}};
  // Declared before the two paths, whose initialisers call it.
  TestDir dir_;
  std::string keys_ = dir_.host("keys");
  std::string screen_ = dir_.host("screen");
};

TEST_F(Headless, KeysFromAGrowingFile) {
  // Appending nothing still creates the file.
  append(keys_, "");
  start();
  append(keys_, "ab{F5}");
  EXPECT_EQ(bios_read_key(), key_for_char('a'));
  EXPECT_EQ(bios_read_key(), key_for_char('b'));
  EXPECT_EQ(bios_read_key(), (BiosKey{kScanF5, 0}));
  EXPECT_FALSE(bios_key_waiting());
  // The new bytes arrive while the main thread is already asking for a key. For a regular file the
  // console offers its inotify descriptor to wait on, as poll reports such a file readable even at
  // its end.
  std::thread later([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    append(keys_, "{Up}");
  });
  EXPECT_EQ(bios_read_key(), (BiosKey{kScanUp, 0}));  // blocks until the key comes
  later.join();
}

TEST_F(Headless, KeysFromAFifoNoneDroppedPastTheTypeAhead) {
  ASSERT_EQ(mkfifo(keys_.c_str(), 0600), 0);
  start();
  // Opening a FIFO for writing without blocking fails when nobody has it open for reading; the
  // console's own descriptor is that reader, so start() comes first.
  const int fd = open(keys_.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  // 37 keys in one write. Those the BIOS buffer refuses stay queued in the key script until a
  // later pump.
  const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789\n";
  ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fd);  // the writer going away does not end the keyboard
  std::string typed;
  for (size_t i = 0; i < text.size(); ++i) typed += static_cast<char>(bios_read_key().ascii);
  EXPECT_EQ(typed, "abcdefghijklmnopqrstuvwxyz0123456789\r");
}

TEST_F(Headless, ScreenWrittenWhenWaitingAndAtTheEnd) {
  start();
  dos_console_write("\x1b[1;31mHello");
  EXPECT_FALSE(bios_key_waiting());
  EXPECT_FALSE(bios_key_waiting());  // the second empty poll waits, and the screen goes out
  std::ifstream first(screen_);
  std::stringstream text;
  text << first.rdbuf();
  ScreenDump dump;
  ASSERT_TRUE(parse_screen_dump(text.str(), &dump));
  EXPECT_EQ(dump.rows[0].substr(0, 5), "Hello");
  // Red is PC colour 4 and bold adds 8, which gives 0x0C.
  EXPECT_EQ(dump.attributes[0][0], 0x0C);

  dos_console_write(" World");
  console_stop();
  std::ifstream last(screen_);
  std::stringstream again;
  again << last.rdbuf();
  ASSERT_TRUE(parse_screen_dump(again.str(), &dump));
  EXPECT_EQ(dump.rows[0].substr(0, 11), "Hello World");
  // Eleven characters leave the cursor at column 11 counted from 0, written as 12.
  EXPECT_EQ(dump.cursor_column, 12);
}

TEST_F(Headless, WakeEndsAnIdleWait) {
  start();
  std::thread waker([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    idle_wake();
  });
  const auto before = std::chrono::steady_clock::now();
  idle_wait(10000);
  const auto waited = std::chrono::steady_clock::now() - before;
  waker.join();
  // Far above the 20 ms before the wake, to allow for a slow machine, yet well below the full 10
  // seconds.
  EXPECT_LT(waited, std::chrono::seconds(5));
}

}  // namespace
