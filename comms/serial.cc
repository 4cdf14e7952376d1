#include "comms/serial.h"

#include <array>
#include <atomic>
#include <string>
#include <string_view>

#include "comms/leave.h"
#include "platform/bios/bios_keyboard.h"
#include "platform/pc/interrupt_vectors.h"
#include "platform/pc/io_ports.h"

namespace {

constexpr uint16_t kRingSize = 2400;
constexpr uint16_t kPicCommand = 0x20;
constexpr uint16_t kPicMask = 0x21;
constexpr uint8_t kEndOfInterrupt = 0x20;

constexpr uint8_t kLsrDataReady = 0x01;
constexpr uint8_t kLsrThrEmpty = 0x20;
constexpr uint8_t kMsrClearToSend = 0x10;
constexpr uint8_t kMsrCarrier = 0x80;
constexpr uint8_t kMcrDtr = 0x01;

struct PortEntry {
  uint16_t base;
  uint8_t vector;
  uint8_t mask;
  uint8_t bit;
};
constexpr PortEntry kPorts[2] = {{0x3F8, 0x0C, 0xEF, 0x10}, {0x2F8, 0x0B, 0xF7, 0x08}};

struct LineEntry {
  uint8_t mask;
  uint8_t bit;
};
// Interrupt lines 2 to 7, for COM3 and COM4.
constexpr LineEntry kLines[6] = {{0xFB, 0x04}, {0xF7, 0x08}, {0xEF, 0x10},
                                 {0xDF, 0x20}, {0xBF, 0x40}, {0x7F, 0x80}};

struct Driver {
  int16_t port_index = 0;
  int32_t rate = 0;
  int16_t irq = 0;
  int16_t base = 0;
  uint16_t rbr = 0, ier = 0, fcr = 0, lcr = 0, mcr = 0, lsr = 0, msr = 0;
  bool have_registers = false;
  uint8_t vector = 0;
  uint8_t pic_mask = 0;
  uint8_t pic_bit = 0;
  bool installed = false;
  InterruptHandler saved_vector = nullptr;
};

Driver driver;
// The interrupt handler owns write_index, the program owns read_index.
std::array<uint8_t, kRingSize> ring;
std::atomic<uint16_t> write_index{0};
std::atomic<uint16_t> read_index{0};
// Set by the handler when it left bytes in the UART for want of room; the
// program, once it has made room, rewrites IER so that the UART interrupts
// again for them. Until then the UART stays quiet instead of interrupting
// over and over for bytes nobody can take.
std::atomic<bool> ring_stalled{false};

uint16_t next_index(uint16_t i) { return static_cast<uint16_t>(i + 1 == kRingSize ? 0 : i + 1); }

void serial_interrupt() {
  do {
    uint16_t w = write_index.load(std::memory_order_relaxed);
    uint16_t next = next_index(w);
    // A full ring leaves the byte in the UART (and the rest on the line)
    // until the program has read some: unread input is never overwritten.
    // The mark goes up before the second look, so that a program making
    // room meanwhile either is seen here or sees the mark.
    if (next == read_index.load()) {
      ring_stalled.store(true);
      if (next == read_index.load()) break;
      ring_stalled.store(false);
    }
    ring[w] = inb(driver.rbr);
    write_index.store(next, std::memory_order_release);
  } while (inb(driver.lsr) & kLsrDataReady);
  outb(kPicCommand, kEndOfInterrupt);
}

void ctrl_break_ignored() {}

void set_registers(uint16_t base) {
  driver.rbr = base;
  driver.ier = base + 1;
  driver.fcr = base + 2;
  driver.lcr = base + 3;
  driver.mcr = base + 4;
  driver.lsr = base + 5;
  driver.msr = base + 6;
  driver.have_registers = true;
}

bool uart_present() {
  return !(inb(driver.rbr) == 0xFF && inb(driver.lsr) == 0xFF && inb(driver.lcr) == 0xFF);
}

// After the program moved the read index.
void resume_receiving() {
  if (ring_stalled.exchange(false) && driver.installed) outb(driver.ier, 0x01);
}

void check_carrier() {
  if (!(inb(driver.msr) & kMsrCarrier)) lost_carrier();
}

// The look before output: carrier, clear to send and the transmitter, the
// line and modem status read together (a word read at the line status
// register takes the modem status with it). Carrier is watched while CTS or
// the transmitter holds us back, so a caller who drops during the wait never
// hangs the door.
void wait_until_ready() {
  for (;;) {
    const uint16_t status = inw(driver.lsr);
    const auto lsr = static_cast<uint8_t>(status & 0xFF);
    const auto msr = static_cast<uint8_t>(status >> 8);
    if (!(msr & kMsrCarrier)) lost_carrier();
    if ((msr & kMsrClearToSend) && (lsr & kLsrThrEmpty)) return;
    io_wait();
  }
}

// A block's look, shared by its texts until another operation comes between,
// and its texts, which reach the transmit register in one string write when
// the block ends or before anything else the driver does.
bool block_looked = false;
std::string block_texts;

void write_block_texts() {
  if (block_texts.empty()) return;
  if (driver.installed) {
    outsb(driver.rbr, reinterpret_cast<const uint8_t*>(block_texts.data()), block_texts.size());
  }
  block_texts.clear();
}

// Before any other operation: the block's texts first, and its look is over.
void end_block() {
  write_block_texts();
  block_looked = false;
}

void send_one(uint8_t byte) {
  wait_until_ready();
  outb(driver.rbr, byte);
}

}  // namespace

int16_t serial_open(int16_t port_index, int32_t rate, int16_t irq, int16_t base) {
  end_block();
  // Opening over an open port would save our own handler as the old vector.
  if (driver.installed) serial_close();
  driver.port_index = port_index;
  driver.rate = rate;
  driver.irq = irq;
  driver.base = base;
  write_index.store(0);
  read_index.store(0);
  ring_stalled.store(false);

  uint16_t port_base = 0;
  if (port_index == 0 || port_index == 1) {
    const PortEntry& p = kPorts[port_index];
    port_base = p.base;
    driver.vector = p.vector;
    driver.pic_mask = p.mask;
    driver.pic_bit = p.bit;
  } else if (port_index == 2 || port_index == 3) {
    if (irq < 2 || irq > 7) return 1;
    port_base = static_cast<uint16_t>(base);
    driver.vector = static_cast<uint8_t>(8 + irq);
    driver.pic_mask = kLines[irq - 2].mask;
    driver.pic_bit = kLines[irq - 2].bit;
  } else {
    return 1;
  }
  set_registers(port_base);
  if (!uart_present()) return 1;

  driver.saved_vector = dos_get_vector(driver.vector);
  dos_set_vector(driver.vector, serial_interrupt);
  outb(driver.fcr, 0xC1);
  outb(driver.mcr, 0x0B);
  outb(driver.ier, 0x01);
  outb(kPicMask, static_cast<uint8_t>(inb(kPicMask) & driver.pic_mask));
  driver.installed = true;
  return 0;
}

int16_t serial_set_line(int16_t parity, int16_t data_bits) {
  end_block();
  if (driver.port_index < 0 || driver.port_index > 4 || parity < 0 || parity > 1 || data_bits < 5 ||
      data_bits > 8) {
    return 2;
  }
  if (!uart_present()) return 1;
  uint8_t line = static_cast<uint8_t>((parity == 1 ? 0x18 : 0x00) + data_bits - 5);
  // Rate 0 keeps the line's speed; a rate above 65535 is divided in full
  // (115200 gives divisor 1), and no rate gives divisor 0.
  if (driver.rate > 0) {
    int32_t divisor = 115200 / driver.rate;
    if (divisor < 1) divisor = 1;
    if (divisor > 0xFFFF) divisor = 0xFFFF;
    outb(driver.lcr, 0x80);
    outb(driver.rbr, static_cast<uint8_t>(divisor & 0xFF));
    outb(driver.ier, static_cast<uint8_t>(divisor >> 8));
  }
  outb(driver.lcr, line);
  return 0;
}

void serial_close() {
  end_block();
  if (!driver.installed) return;
  driver.installed = false;
  outb(driver.ier, 0x00);
  outb(driver.fcr, 0x00);
  outb(kPicMask, static_cast<uint8_t>(inb(kPicMask) | driver.pic_bit));
  dos_set_vector(driver.vector, driver.saved_vector);
}

void serial_send_byte(uint8_t byte) {
  end_block();
  if (!driver.installed) return;
  send_one(byte);
}

void serial_send(const std::string& text) {
  end_block();
  if (!driver.installed) return;
  if (text.empty()) {
    check_carrier();
    return;
  }
  wait_until_ready();
  // Once clear to send, the whole text goes to the transmit register in one
  // string write: the UART's FIFO takes it at once, and a tty line's own
  // queue keeps honouring CTS byte by byte.
  outsb(driver.rbr, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void serial_start_block() { end_block(); }

void serial_send_in_block(std::string_view text) {
  if (!driver.installed) return;
  if (!block_looked) {
    wait_until_ready();
    block_looked = true;
  }
  block_texts.append(text);
}

void serial_end_block() { end_block(); }

void serial_check_carrier() {
  if (driver.installed) check_carrier();
}

int16_t serial_receive() {
  end_block();
  if (driver.installed) check_carrier();
  uint16_t r = read_index.load(std::memory_order_relaxed);
  if (r == write_index.load(std::memory_order_acquire)) return -1;
  uint8_t byte = ring[r];
  read_index.store(next_index(r));
  resume_receiving();
  return byte;
}

int16_t serial_rx_empty() {
  return read_index.load(std::memory_order_relaxed) == write_index.load(std::memory_order_acquire)
             ? 1
             : 0;
}

int16_t serial_peek_any() {
  // A look between lines of output, never a wait: it must not give up the
  // time slice as a key-waiting loop does, or every line would stall.
  BiosKey key{};
  if (bios_key_glance(&key)) return key_code(key);
  return serial_peek_ring();
}

int16_t serial_peek_ring() {
  uint16_t r = read_index.load(std::memory_order_relaxed);
  if (r != write_index.load(std::memory_order_acquire)) return ring[r];
  return 0;
}

void serial_flush() {
  // The program empties the ring by catching its read index up; the write
  // index stays the handler's alone.
  read_index.store(write_index.load(std::memory_order_acquire));
  resume_receiving();
}

void serial_set_dtr(int16_t on) {
  end_block();
  if (!driver.have_registers) return;
  uint8_t mcr = inb(driver.mcr);
  mcr = static_cast<uint8_t>(on != 0 ? (mcr | kMcrDtr) : (mcr & ~kMcrDtr));
  outb(driver.mcr, mcr);
}

void disable_ctrl_break() { dos_set_vector(kCtrlBreakVector, ctrl_break_ignored); }

bool serial_installed() { return driver.installed; }
