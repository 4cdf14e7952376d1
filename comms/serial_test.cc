#include "comms/serial.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <csignal>
#include <future>
#include <string>
#include <thread>

#include "comms/door_call.h"
#include "platform/bios/bios_keyboard_buffer.h"
#include "platform/pc/interrupt_vectors.h"
#include "platform/pc/io_ports.h"
#include "platform/pc/pc_machine.h"
#include "platform/pc/uart.h"
#include "platform/process/idle.h"
#include "platform/process/program_exit.h"
#include "platform/process/write_all.h"
#include "platform/screen/pc_screen.h"
#include "platform/testing/line_pair.h"
#include "platform/wire/line_hangup.h"
#include "platform/wire/wire_fd_io.h"

namespace {

using line_testing::read_bytes;
using line_testing::TestListener;
using line_testing::TestPty;
using line_testing::TestSocketPair;

double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

class SerialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* n : {"ZTDOOR_COM1", "ZTDOOR_COM2", "ZTDOOR_COM3", "ZTDOOR_COM4"}) {
      setenv(n, "", 1);
    }
    door_call = DoorCall{};
    reset_pc_screen();
    pc_machine_reset();
  }
  void TearDown() override {
    serial_close();
    bios_clear_keys();
    pc_machine_reset();
    set_line_hung_up(false);
  }
  static void wire(int com, const std::string& setting) {
    setenv(("ZTDOOR_COM" + std::to_string(com)).c_str(), setting.c_str(), 1);
    pc_machine_reset();
  }

  // The bytes the caller sent, as serial_receive hands them out.
  static std::string receive(size_t count) {
    std::string got;
    for (int waits = 0; waits < 3000 && got.size() < count;) {
      int16_t c = serial_receive();
      if (c < 0) {
        io_wait();
        ++waits;
      } else {
        got.push_back(static_cast<char>(c));
      }
    }
    return got;
  }
  // Runs f and returns the exit code it ended the program with, or -1.
  template <typename F>
  static int exit_code_of(F f) {
    try {
      f();
    } catch (const ProgramExit& e) {
      return e.code;
    }
    return -1;
  }
};

TEST_F(SerialTest, Com3OnLine5ProgramsVector0DAndMaskDFAndCloseRestoresBoth) {
  TestSocketPair line;
  wire(3, line.hand_over(",raw,irq=5"));
  InterruptHandler before = dos_get_vector(0x0D);
  uint8_t mask = inb(0x21);
  ASSERT_EQ(serial_open(2, 2400, 5, 0x3E8), 0);
  EXPECT_TRUE(serial_installed());
  EXPECT_NE(dos_get_vector(0x0D), before);
  EXPECT_EQ(inb(0x21), mask & 0xDF);
  EXPECT_EQ(inb(0x3E8 + 1), 0x01);  // receive interrupt only
  EXPECT_EQ(inb(0x3E8 + 4), 0x0B);  // DTR, RTS, OUT2
  serial_close();
  EXPECT_FALSE(serial_installed());
  EXPECT_EQ(dos_get_vector(0x0D), before);
  EXPECT_EQ(inb(0x21), mask | 0x20);
  EXPECT_EQ(inb(0x3E8 + 1), 0x00);
  serial_close();  // a second close (unwinding after lost_carrier) does nothing
  EXPECT_EQ(dos_get_vector(0x0D), before);
}

TEST_F(SerialTest, RefusedOpensChangeNothing) {
  TestSocketPair line1, line3;
  wire(1, line1.hand_over(",raw"));
  wire(3, line3.hand_over(",raw"));
  struct Case {
    int16_t port, irq, base;
  } cases[] = {
      {2, 0, 0x3E8},                                 // "NONE" in the configuration
      {2, 8, 0x3E8},  {3, 1, 0x2E8}, {4, 4, 0x3F8},  // no fifth port
      {-1, 4, 0x3F8}, {3, 4, 0x2E8},                 // COM4 is not wired: its registers read FFh
      {2, 4, 0x300},                                 // nothing at that base
  };
  uint8_t mask = inb(0x21);
  InterruptHandler vectors[8];
  for (int v = 0; v < 8; ++v) vectors[v] = dos_get_vector(static_cast<uint8_t>(8 + v));
  for (const Case& c : cases) {
    EXPECT_EQ(serial_open(c.port, 2400, c.irq, c.base), 1) << c.port << " " << c.irq;
    EXPECT_FALSE(serial_installed());
  }
  EXPECT_EQ(inb(0x21), mask);
  for (int v = 0; v < 8; ++v) EXPECT_EQ(dos_get_vector(static_cast<uint8_t>(8 + v)), vectors[v]);
  EXPECT_EQ(serial_set_line(0, 8), 1);  // the last port tried has no UART
}

TEST_F(SerialTest, DivisorFromTheRate) {
  TestSocketPair line;
  wire(1, line.hand_over(",raw"));
  struct Case {
    int32_t rate;
    uint16_t divisor;
  } cases[] = {{2400, 48}, {19200, 6}, {38400, 3},  {115200, 1},
               {57600, 2}, {300, 384}, {230400, 1}, {0, 1}};  // rate 0 keeps the speed the line has
  for (const Case& c : cases) {
    ASSERT_EQ(serial_open(0, c.rate, 0, 0), 0);
    ASSERT_EQ(serial_set_line(0, 8), 0);
    EXPECT_EQ(com_uart(0)->divisor(), c.divisor) << c.rate;
    EXPECT_EQ(inb(0x3F8 + 3), 0x03);
  }
  EXPECT_EQ(serial_set_line(1, 7), 0);
  EXPECT_EQ(inb(0x3F8 + 3), 0x1A);  // even parity, 7 bits
  EXPECT_EQ(serial_set_line(2, 8), 2);
  EXPECT_EQ(serial_set_line(0, 9), 2);
  EXPECT_EQ(serial_set_line(0, 4), 2);
}

TEST_F(SerialTest, CloseLeavesDtrUpAndTheCallerConnected) {
  TestSocketPair line;
  wire(1, line.hand_over(",raw"));
  ASSERT_EQ(serial_open(0, 2400, 0, 0), 0);
  serial_close();
  EXPECT_EQ(inb(0x3F8 + 4) & 0x01, 0x01);
  EXPECT_FALSE(line_testing::sees_hang_up(line.caller_fd(), 100));
  serial_send("after close");  // not installed: sends nothing
  EXPECT_EQ(read_bytes(line.caller_fd(), 1, 100), "");
}

TEST_F(SerialTest, DroppingDtrHangsUp) {
  TestSocketPair line;
  wire(1, line.hand_over(",raw"));
  ASSERT_EQ(serial_open(0, 2400, 0, 0), 0);
  serial_set_dtr(0);
  EXPECT_EQ(inb(0x3F8 + 4) & 0x01, 0x00);
  EXPECT_TRUE(line_testing::sees_hang_up(line.caller_fd()));
}

TEST_F(SerialTest, RingEmptyFlushAndPeek) {
  TestSocketPair line;
  wire(1, line.hand_over(",raw"));
  ASSERT_EQ(serial_open(0, 2400, 0, 0), 0);
  EXPECT_EQ(serial_receive(), -1);
  EXPECT_EQ(serial_rx_empty(), 1);
  EXPECT_EQ(serial_peek_any(), 0);
  ASSERT_TRUE(write_all(line.caller_fd(), "xyz"));
  for (int i = 0; i < 1000 && serial_rx_empty(); ++i) io_wait();
  EXPECT_EQ(serial_peek_any(), 'x');
  EXPECT_EQ(serial_peek_any(), 'x');  // it stays
  bios_push_key(BiosKey{0x3B, 0});    // F1
  EXPECT_EQ(serial_peek_any(), 0x13B);
  EXPECT_TRUE(bios_key_waiting());
  bios_clear_keys();
  bios_push_key(BiosKey{0x1E, 'a'});
  EXPECT_EQ(serial_peek_any(), 'a');
  bios_clear_keys();
  EXPECT_EQ(receive(1), "x");
  for (int i = 0; i < 100; ++i) io_wait();
  serial_flush();
  EXPECT_EQ(serial_rx_empty(), 1);
  EXPECT_EQ(serial_receive(), -1);
  ASSERT_TRUE(write_all(line.caller_fd(), "n"));
  EXPECT_EQ(receive(1), "n");
}

TEST_F(SerialTest, AFullRingKeepsTheRestOnTheLineInsteadOfOverwriting) {
  TestSocketPair line;
  wire(1, line.hand_over(",raw"));
  ASSERT_EQ(serial_open(0, 115200, 0, 0), 0);
  std::string sent;
  for (int i = 0; i < 6000; ++i) sent.push_back(static_cast<char>(i * 7 % 251));
  ASSERT_TRUE(write_all(line.caller_fd(), sent));
  for (int i = 0; i < 200; ++i) io_wait();  // the ring fills and stays full
  // Nobody reads for a while (the sysop is in the shell): the line waits for
  // room and costs no processor meanwhile.
  double before = process_cpu_seconds();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_LT(process_cpu_seconds() - before, 0.2);
  EXPECT_EQ(receive(sent.size()), sent);
}

// Bytes both ways at a slow and a fast rate, over each kind of wire.
TEST_F(SerialTest, BytesBothWaysOverPtyAndSockets) {
  for (int32_t rate : {2400, 115200}) {
    for (const char* kind : {"pty", "connect", "tcp"}) {
      SCOPED_TRACE(std::string(kind) + " " + std::to_string(rate));
      TestPty pty;
      TestListener listener;
      int caller = -1;
      std::future<int> connected;
      std::string expect_prefix;
      if (std::string(kind) == "pty") {
        ASSERT_TRUE(pty.ok());
        wire(1, pty.line_path());
        caller = pty.caller_fd();
      } else if (std::string(kind) == "connect") {
        wire(1, listener.connect_setting());
      } else {
        int port = line_testing::free_loopback_port();
        wire(1, "tcp:127.0.0.1:" + std::to_string(port));
        connected =
            std::async(std::launch::async, [port] { return line_testing::connect_loopback(port); });
      }
      ASSERT_EQ(serial_open(0, rate, 0, 0), 0);  // a tcp: line waits here for the caller
      ASSERT_EQ(serial_set_line(0, 8), 0);
      if (std::string(kind) == "connect") caller = listener.accept_caller();
      if (std::string(kind) == "tcp") {
        caller = connected.get();
        // The door's telnet offer comes first.
        EXPECT_EQ(read_bytes(caller, 12),
                  std::string("\xFF\xFB\x01\xFF\xFB\x03\xFF\xFB\x00\xFF\xFD\x00", 12));
      }
      ASSERT_GE(caller, 0);
      std::string out = "Hello\r\n";
      out.push_back('\xFF');
      serial_send(out);
      idle_flush();  // the program's next wait
      std::string want = out;
      if (std::string(kind) == "tcp") want = "Hello\r\n\xFF\xFF";
      EXPECT_EQ(read_bytes(caller, want.size()), want);
      ASSERT_TRUE(write_all(caller, "typed"));
      EXPECT_EQ(receive(5), "typed");
      serial_close();
      if (std::string(kind) != "pty") close(caller);
    }
  }
}

TEST_F(SerialTest, CarrierLossAtTheNextReceiveOrSendEndsWithCodeZero) {
  for (bool on_send : {false, true}) {
    TestSocketPair line;
    wire(1, line.hand_over(",raw"));
    InterruptHandler before = dos_get_vector(0x0C);
    ASSERT_EQ(serial_open(0, 2400, 0, 0), 0);
    door_call.LocalMode = false;
    line.hang_up();
    int code = -1;
    for (int i = 0; i < 1000 && code < 0; ++i) {
      code = exit_code_of([&] {
        if (on_send) {
          serial_send("");  // an empty text still checks
        } else {
          serial_receive();
        }
      });
      if (code < 0) io_wait();
    }
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(serial_installed());
    EXPECT_TRUE(door_call.LocalMode);
    EXPECT_EQ(dos_get_vector(0x0C), before);
  }
}

TEST_F(SerialTest, SendWaitsForCtsAndGivesUpWhenCarrierGoesMeanwhile) {
  TestSocketPair line;
  wire(1, line.hand_over(",raw"));
  ASSERT_EQ(serial_open(0, 2400, 0, 0), 0);
  // In loopback CTS follows RTS and DCD follows OUT2.
  outb(0x3F8 + 4, 0x10 | 0x08 | 0x01);
  auto sending = std::async(std::launch::async, [] { serial_send_byte('k'); });
  EXPECT_EQ(sending.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  EXPECT_EQ(inb(0x3F8 + 5) & 0x01, 0);  // nothing sent yet
  outb(0x3F8 + 4, 0x10 | 0x08 | 0x03);
  sending.get();
  EXPECT_EQ(inb(0x3F8), 'k');

  outb(0x3F8 + 4, 0x10 | 0x08 | 0x01);
  auto dropped =
      std::async(std::launch::async, [] { return exit_code_of([] { serial_send_byte('q'); }); });
  EXPECT_EQ(dropped.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  outb(0x3F8 + 4, 0x10 | 0x01);  // OUT2 off: carrier gone
  EXPECT_EQ(dropped.get(), 0);
  EXPECT_FALSE(serial_installed());
}

TEST_F(SerialTest, TermSignalEndsTheCallWithLostCarrierOnTheLocalScreenOnly) {
  TestSocketPair line;
  wire(1, line.hand_over(",raw"));
  ASSERT_EQ(serial_open(0, 2400, 0, 0), 0);
  door_call.LocalMode = false;
  raise(SIGTERM);
  int code = -1;
  for (int i = 0; i < 1000 && code < 0; ++i) {
    code = exit_code_of([] { serial_receive(); });
    if (code < 0) io_wait();
  }
  EXPECT_EQ(code, 0);
  bool shown = false;
  for (int row = 0; row < 25; ++row) {
    shown = shown || pc_screen().row_text(row).find("Lost Carrier!") != std::string::npos;
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(read_bytes(line.caller_fd(), 1, 100), "");  // the line still open, and silent
}

// A program waiting for a key (the idle wait) is woken by every kind of
// hang-up, long before its deadline, and its next look ends the call.
TEST_F(SerialTest, AHangUpWakesTheWaitingProgramAtOnce) {
  for (const char* how : {"peer closes", "pty closes", "SIGHUP", "SIGTERM"}) {
    SCOPED_TRACE(how);
    TestSocketPair line;
    TestPty pty;
    bool on_pty = std::string(how) == "pty closes";
    if (on_pty) {
      ASSERT_TRUE(pty.ok());
      wire(1, pty.line_path());
    } else {
      wire(1, line.hand_over(",raw"));
    }
    ASSERT_EQ(serial_open(0, 2400, 0, 0), 0);
    if (on_pty) pty.release_slave();
    door_call.LocalMode = false;
    std::thread caller([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (std::string(how) == "SIGHUP") {
        raise(SIGHUP);
      } else if (std::string(how) == "SIGTERM") {
        raise(SIGTERM);
      } else if (on_pty) {
        pty.hang_up();
      } else {
        line.hang_up();
      }
    });
    auto start = std::chrono::steady_clock::now();
    int code = -1;
    for (int i = 0; i < 3 && code < 0; ++i) {
      idle_wait(20000);
      code = exit_code_of([] { serial_receive(); });
    }
    auto waited = std::chrono::steady_clock::now() - start;
    caller.join();
    EXPECT_EQ(code, 0);
    EXPECT_LT(waited, std::chrono::seconds(10));
    serial_close();
    set_line_hung_up(false);
  }
}

// A caller who stays connected and never reads: once the line has taken
// nothing for the stall limit, the call ends as a lost carrier.
TEST_F(SerialTest, ACallerWhoNeverReadsLosesCarrierAfterTheStallLimit) {
  for (const char* options : {",raw", ",telnet"}) {
    SCOPED_TRACE(options);
    set_send_stall_limit_ms(200);
    TestSocketPair line;
    wire(1, line.hand_over(options));
    ASSERT_EQ(serial_open(0, 115200, 0, 0), 0);
    door_call.LocalMode = false;
    auto sending = std::async(std::launch::async, [] {
      return exit_code_of([] {
        for (;;) serial_send(std::string(4096, 'x'));
      });
    });
    bool ended = sending.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    EXPECT_TRUE(ended);
    if (!ended) line.hang_up();  // frees the sender, so the test can end
    EXPECT_EQ(sending.get(), 0);
    EXPECT_FALSE(serial_installed());
    set_send_stall_limit_ms(0);
  }
}

// What the door wrote just before a hang-up: with the caller still there it
// arrives before the line drops; with the caller gone it is dropped, and the
// door's next look ends the call, without a hang.
TEST_F(SerialTest, OutputBeforeAHangUpArrivesFirstOrIsDroppedCleanly) {
  {
    TestSocketPair line;
    wire(1, line.hand_over(",raw"));
    ASSERT_EQ(serial_open(0, 2400, 0, 0), 0);
    serial_send("Goodbye!\r\n");
    serial_set_dtr(0);
    EXPECT_EQ(read_bytes(line.caller_fd(), 20), "Goodbye!\r\n");  // and then the end of the line
    serial_close();
  }
  TestSocketPair line;
  wire(1, line.hand_over(",raw"));
  ASSERT_EQ(serial_open(0, 2400, 0, 0), 0);
  door_call.LocalMode = false;
  serial_send(std::string(3000, 'z'));
  line.hang_up();
  auto ending = std::async(std::launch::async, [] {
    return exit_code_of([] {
      for (;;) {
        idle_wait(1000);  // the door waiting for a key
        serial_receive();
      }
    });
  });
  ASSERT_EQ(ending.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(ending.get(), 0);
  EXPECT_FALSE(serial_installed());
}

TEST_F(SerialTest, CtrlBreakIsHarmlessAfterDisabling) {
  disable_ctrl_break();
  raise(SIGINT);
  for (int i = 0; i < 50; ++i) io_wait();
  SUCCEED();  // still here
}

}  // namespace
