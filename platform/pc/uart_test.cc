#include "platform/pc/uart.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <memory>
#include <string>

#include "platform/pc/interrupt_vectors.h"
#include "platform/pc/io_ports.h"
#include "platform/pc/pc_machine.h"
#include "platform/pc/pic.h"
#include "platform/process/idle.h"
#include "platform/process/write_all.h"
#include "platform/testing/line_pair.h"
#include "platform/wire/line_hangup.h"

namespace {

using line_testing::read_bytes;
using line_testing::TestPty;
using line_testing::TestSocketPair;

constexpr uint16_t kCom1 = 0x3F8;

// COM1 wired as told, the others bare, a fresh machine.
class UartTest : public ::testing::Test {
 protected:
  // The other ports get empty settings so that nothing inherited from the environment wires them.
  // The reset makes the next access read these values instead of keeping a machine already built.
  void wire_com1(const std::string& setting) {
    setenv("ZTDOOR_COM1", setting.c_str(), 1);
    for (const char* n : {"ZTDOOR_COM2", "ZTDOOR_COM3", "ZTDOOR_COM4"}) setenv(n, "", 1);
    pc_machine_reset();
  }
  // The hang-up flag outlives the machine. Left set, it would make the next test's modem status
  // read without carrier.
  void TearDown() override {
    pc_machine_reset();
    set_line_hung_up(false);
    unsetenv("ZTDOOR_COM1");
  }
};

std::atomic<int> interrupts{0};
std::string received;
std::mutex received_mutex;

// Reads until data ready drops: a line left high after the handler is not offered again until it
// falls or IER is rewritten. The closing end of interrupt clears the in-service bit, which would
// otherwise block this line and those of lower priority.
void collect_interrupt() {
  interrupts++;
  while (inb(kCom1 + 5) & 0x01) {
    std::lock_guard<std::mutex> lock(received_mutex);
    received.push_back(static_cast<char>(inb(kCom1)));
  }
  outb(0x20, 0x20);
}

// Gives up after 3000 waits and returns what has arrived, so a lost byte shows as a failed
// comparison and not as a hang.
std::string wait_received(size_t count) {
  for (int i = 0; i < 3000; ++i) {
    {
      std::lock_guard<std::mutex> lock(received_mutex);
      if (received.size() >= count) return received;
    }
    io_wait();
  }
  std::lock_guard<std::mutex> lock(received_mutex);
  return received;
}

TEST_F(UartTest, EmptyAddressesAndUnwiredPortsReadFF) {
  wire_com1("");
  EXPECT_EQ(inb(kCom1), 0xFF);
  EXPECT_EQ(inb(kCom1 + 5), 0xFF);
  EXPECT_EQ(inb(0x2E8 + 3), 0xFF);
  EXPECT_EQ(inb(0x300), 0xFF);
  EXPECT_EQ(inb(0x21), Pic8259::kBiosMask);
}

TEST_F(UartTest, AWireThatDoesNotOpenLeavesThePortSilentWithAReason) {
  wire_com1("/nonexistent/tty");
  EXPECT_EQ(inb(kCom1 + 3), 0xFF);
  EXPECT_NE(com_problem(0).find("/nonexistent/tty"), std::string::npos);
}

TEST_F(UartTest, RegistersReadBackAsA16550Has) {
  TestSocketPair line;
  wire_com1(line.hand_over(",raw"));
  EXPECT_EQ(inb(kCom1 + 5) & 0x60, 0x60);  // transmitter empty
  outb(kCom1 + 3, 0x80);                   // divisor latch
  outb(kCom1, 48);
  outb(kCom1 + 1, 0);
  EXPECT_EQ(inb(kCom1), 48);
  // Clearing the latch bit is what passes the speed to the wire: 115200 / 48 = 2400.
  outb(kCom1 + 3, 0x03);
  EXPECT_EQ(com_uart(0)->divisor(), 48);
  EXPECT_EQ(inb(kCom1 + 3), 0x03);
  outb(kCom1 + 7, 0x5A);
  EXPECT_EQ(inb(kCom1 + 7), 0x5A);
  outb(kCom1 + 2, 0xC1);
  // This is not the written value read back: 01h means no interrupt pending, and C0h is added
  // while the FIFOs are on.
  EXPECT_EQ(inb(kCom1 + 2), 0xC1);  // FIFOs on, nothing pending
  outb(kCom1 + 2, 0x00);
  EXPECT_EQ(inb(kCom1 + 2), 0x01);
  // Loopback: the modem lines follow the outputs, bytes come back.
  outb(kCom1 + 4, 0x10 | 0x0B);
  // 0Bh sets DTR, RTS and OUT2, which come back as DSR 20h, CTS 10h and DCD 80h, together B0h.
  // OUT1 is off, so ring stays clear.
  EXPECT_EQ(inb(kCom1 + 6) & 0xF0, 0xB0);
  outb(kCom1, 'L');
  EXPECT_EQ(inb(kCom1 + 5) & 0x01, 0x01);
  EXPECT_EQ(inb(kCom1), 'L');
  outb(kCom1 + 4, 0x0B);
  EXPECT_EQ(line_testing::read_bytes(line.caller_fd(), 1, 100), "");  // not on the wire
}

TEST_F(UartTest, PolledBytesBothWaysAndCarrierFollowsTheConnection) {
  TestSocketPair line;
  wire_com1(line.hand_over(",raw"));
  outb(kCom1 + 4, 0x0B);
  EXPECT_EQ(inb(kCom1 + 6) & 0x90, 0x90);  // DCD and CTS
  ASSERT_TRUE(write_all(line.caller_fd(), "hi"));
  std::string got;
  for (int i = 0; i < 1000 && got.size() < 2; ++i) {
    // With IER zero there is no host thread, so this status read itself fetches from the wire, one
    // byte at a time while the FIFOs are off.
    if (inb(kCom1 + 5) & 0x01) {
      got.push_back(static_cast<char>(inb(kCom1)));
    } else {
      io_wait();
    }
  }
  EXPECT_EQ(got, "hi");
  for (char c : std::string("ok\xFF")) outb(kCom1, static_cast<uint8_t>(c));
  idle_flush();  // the program's next wait sends what it wrote
  EXPECT_EQ(read_bytes(line.caller_fd(), 3), "ok\xFF");
  line.hang_up();
  for (int i = 0; i < 1000 && (inb(kCom1 + 6) & 0x80); ++i) {
    // The value is dropped, but the read tries the wire, and a failed receive is what marks the
    // line gone for the modem status.
    inb(kCom1 + 5);
    io_wait();
  }
  EXPECT_EQ(inb(kCom1 + 6) & 0x80, 0);
}

TEST_F(UartTest, AnInheritedLineIsNotPassedOnToChildren) {
  TestSocketPair line;
  line.keep_door_end_on_exec();  // as a BBS hands it over
  int fd = line.door_fd();
  wire_com1(line.hand_over());
  // The wire opens at the first register access, so the descriptor's flag is checked only after
  // this read.
  inb(kCom1 + 5);
  EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
}

TEST_F(UartTest, DroppingDtrHangsTheCallerUp) {
  TestSocketPair line;
  wire_com1(line.hand_over(",raw"));
  outb(kCom1 + 4, 0x0B);
  outb(kCom1 + 4, 0x0A);
  EXPECT_TRUE(line_testing::sees_hang_up(line.caller_fd()));
  EXPECT_EQ(inb(kCom1 + 6) & 0x80, 0);
}

TEST_F(UartTest, ReceiveInterruptRunsTheHandlerOnlyWhenIerOut2AndMaskAllow) {
  TestSocketPair line;
  wire_com1(line.hand_over(",raw"));
  interrupts = 0;
  received.clear();
  InterruptHandler saved = dos_get_vector(0x0C);
  dos_set_vector(0x0C, collect_interrupt);
  outb(kCom1 + 2, 0xC1);
  outb(kCom1 + 4, 0x03);  // OUT2 off: the interrupt is gated
  outb(kCom1 + 1, 0x01);
  // Clears mask bit 4, turning B8h into A8h, so IRQ 4 can reach vector 08h + 4 = 0Ch.
  outb(0x21, inb(0x21) & 0xEF);
  ASSERT_TRUE(write_all(line.caller_fd(), "a"));
  for (int i = 0; i < 50; ++i) io_wait();
  EXPECT_EQ(interrupts.load(), 0);
  // The byte already waits in the FIFO, below the trigger level of 14. Raising OUT2 wakes the host
  // thread, which delivers it as a character time-out.
  outb(kCom1 + 4, 0x0B);
  EXPECT_EQ(wait_received(1), "a");
  // A burst longer than the FIFO arrives whole, in order.
  std::string burst;
  for (int i = 0; i < 300; ++i) burst.push_back(static_cast<char>('A' + i % 26));
  ASSERT_TRUE(write_all(line.caller_fd(), burst));
  EXPECT_EQ(wait_received(301), "a" + burst);
  EXPECT_EQ(pic().in_service(), 0);
  // Masked at the controller: nothing more runs.
  outb(0x21, inb(0x21) | 0x10);
  int before = interrupts.load();
  ASSERT_TRUE(write_all(line.caller_fd(), "z"));
  for (int i = 0; i < 50; ++i) io_wait();
  EXPECT_EQ(interrupts.load(), before);
  // The refused request stayed armed. Writing the mask notifies the UART, which offers it again
  // without new input.
  outb(0x21, inb(0x21) & 0xEF);
  EXPECT_EQ(wait_received(302).back(), 'z');
  // Switching IER off joins the host thread, so the handler cannot be running when its vector is
  // replaced.
  outb(kCom1 + 1, 0x00);
  dos_set_vector(0x0C, saved);
}

// A read that fills the FIFO cannot tell whether more is coming. Bytes left
// below the trigger level once the line is quiet are still reported, by the
// chip's time-out, not kept until the caller's next key.
TEST_F(UartTest, BytesBelowTheTriggerAreReportedWhenTheLineGoesQuiet) {
  TestSocketPair line;
  wire_com1(line.hand_over(",raw"));
  received.clear();
  InterruptHandler saved = dos_get_vector(0x0C);
  dos_set_vector(0x0C, collect_interrupt);
  outb(kCom1 + 2, 0xC1);  // FIFO on, trigger at 14
  outb(kCom1 + 4, 0x0B);
  outb(0x21, inb(0x21) & 0xEF);
  // The whole FIFO in one read, the receive interrupt still off.
  ASSERT_TRUE(write_all(line.caller_fd(), "ABCDEFGHIJKLMNOP"));
  for (int i = 0; i < 200 && !(inb(kCom1 + 5) & 0x01); ++i) io_wait();
  for (int i = 0; i < 20; ++i) io_wait();
  // Three taken by hand: thirteen stay, under the trigger, and nothing more comes.
  std::string taken;
  for (int i = 0; i < 3; ++i) taken.push_back(static_cast<char>(inb(kCom1)));
  EXPECT_EQ(taken, "ABC");
  outb(kCom1 + 1, 0x01);
  EXPECT_EQ(wait_received(13), "DEFGHIJKLMNOP");
  outb(kCom1 + 1, 0x00);
  dos_set_vector(0x0C, saved);
}

TEST_F(UartTest, PtyLineTakesTheSpeedAndLosesCarrierWhenTheCallerCloses) {
  TestPty pty;
  ASSERT_TRUE(pty.ok());
  wire_com1(pty.line_path());
  outb(kCom1 + 4, 0x0B);
  outb(kCom1 + 3, 0x80);
  outb(kCom1, 48);  // 2400
  outb(kCom1 + 1, 0);
  outb(kCom1 + 3, 0x03);
  // Terminal settings belong to the device, so a second descriptor sees the speed the UART set.
  int probe = open(pty.line_path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios t{};
  ASSERT_EQ(tcgetattr(probe, &t), 0);
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B2400));
  close(probe);
  EXPECT_EQ(inb(kCom1 + 6) & 0x90, 0x90);
  outb(kCom1, 'x');
  idle_flush();
  EXPECT_EQ(read_bytes(pty.caller_fd(), 1), "x");
  pty.hang_up();
  EXPECT_EQ(inb(kCom1 + 6) & 0x80, 0);
}

TEST_F(UartTest, HangupSignalIsCarrierLoss) {
  TestSocketPair line;
  wire_com1(line.hand_over(",raw"));
  // This first access opens the wire and starts the hang-up watch. Without it SIGHUP's default
  // action would end the test process.
  outb(kCom1 + 4, 0x0B);
  ASSERT_EQ(inb(kCom1 + 6) & 0x80, 0x80);
  raise(SIGHUP);  // watched since the wire opened
  for (int i = 0; i < 1000 && !line_hung_up(); ++i) io_wait();
  EXPECT_EQ(inb(kCom1 + 6) & 0x80, 0);
}

TEST_F(UartTest, CtrlBreakIsHarmlessOnceItsVectorIsChanged) {
  static std::atomic<int> breaks{0};
  InterruptHandler dos_own = dos_get_vector(kCtrlBreakVector);
  dos_set_vector(kCtrlBreakVector, [] { breaks++; });
  raise(SIGINT);
  for (int i = 0; i < 1000 && breaks.load() == 0; ++i) io_wait();
  EXPECT_EQ(breaks.load(), 1);
  dos_set_vector(kCtrlBreakVector, dos_own);
}

// The far side of a UART in memory: a log of the writes and modem control
// changes that reached it, in order.
class LogWire : public Wire {
 public:
  // The log is borrowed and must outlive the UART, whose destructor still flushes into it.
  explicit LogWire(std::string* log) : log_(log) {}
  int input_fd() const override { return -1; }
  ssize_t receive(uint8_t* /*data*/, size_t /*size*/) override { return 0; }
  bool send(const uint8_t* data, size_t size) override {
    log_->append("[" + std::string(reinterpret_cast<const char*>(data), size) + "]");
    return true;
  }
  void set_modem_control(bool dtr, bool /*rts*/) override {
    log_->append(dtr ? "<DTR>" : "<-DTR>");
  }
  ModemLines modem_lines() override { return ModemLines{true, true, true, false}; }

 private:
  std::string* log_;
};

TEST(UartTransmitFifo,
     BytesReachTheWireWhenTheProgramWaitsInBlocksGrowingFromSmallAndBeforeTheLineChanges) {
  std::string log;
  {
    Uart16550 uart(4, [&log](std::string*) { return std::make_unique<LogWire>(&log); });
    uart.io_write(4, 0x0B);
    for (char c : std::string("Hello")) uart.io_write(0, static_cast<uint8_t>(c));
    EXPECT_EQ(uart.io_read(5) & 0x60, 0x60);  // the driver sees the transmitter ready
    EXPECT_EQ(log, "<DTR>");
    idle_flush();  // the program waits
    EXPECT_EQ(log, "<DTR>[Hello]");
    idle_flush();
    EXPECT_EQ(log, "<DTR>[Hello]");  // nothing more to send

    // After a wait the blocks start small, each twice the last, up to
    // kTxBlock: the first lines reach the caller at once.
    log.clear();
    std::string expected;
    size_t sent = 0;
    for (size_t block = Uart16550::kTxFirstBlock; sent < 3 * Uart16550::kTxBlock;
         block = std::min(2 * block, Uart16550::kTxBlock)) {
      expected += "[" + std::string(block, 'x') + "]";
      sent += block;
    }
    const std::string text(sent + 10, 'x');
    for (char c : text) uart.io_write(0, static_cast<uint8_t>(c));
    EXPECT_EQ(log, expected);
    log.clear();
    uart.io_write_block(0, reinterpret_cast<const uint8_t*>("abc"), 3);
    // Dropping DTR after the goodbye: the goodbye goes first.
    uart.io_write(4, 0x0A);
    EXPECT_EQ(log, "[" + text.substr(sent) + "abc]<-DTR>");

    log.clear();
    uart.io_write_block(0, reinterpret_cast<const uint8_t*>("end"), 3);
  }
  EXPECT_EQ(log, "[end]");  // and before the UART goes
}

}  // namespace
