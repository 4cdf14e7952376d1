#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/pc/io_ports.h"
#include "platform/wire/wire.h"

// A 16550 UART: its registers and FIFOs, nothing else. Two functions decode
// register reads and writes; one recomputes the interrupt line after every
// change; bytes reach the host only through a Wire.
//
// Bytes written to the transmit register collect in a host-side FIFO and go
// to the wire in one write when the program next gives up the time slice
// (idle_flush), when a transmit block has collected, before any change to
// the line's control registers, and when the UART goes. To the driver the
// transmitter is always ready, as it was when every byte left at once.
//
// What the program has written and the caller not yet been sent is what a
// stop key cannot call back, so it stays small: the first block after the
// program waited is kTxFirstBlock, each next one twice the last, up to
// kTxBlock. Each time a block goes, the program's own thread takes in what
// the caller sent meanwhile (a stop key, typed while the program was busy
// writing), as an interrupt would break into it, instead of leaving it
// until the host thread is next scheduled.
//
// While the interrupt enable register is non-zero a host thread waits on the
// wire, moves arriving bytes into the receive FIFO and, when the line is
// high, offers the interrupt to the 8259, which runs the installed handler
// on that thread. With interrupts off the program polls, and register reads
// take what the wire holds.
class Uart16550 : public IoDevice {
 public:
  // Opens the wire at the first register access; nullptr (with a reason in
  // *error) leaves the port silent, reading FFh like an absent card.
  using WireOpener = std::function<std::unique_ptr<Wire>(std::string* error)>;

  static constexpr uint32_t kClock = 115200;  // divisor 1
  static constexpr size_t kFifoSize = 16;
  // Each write to a socket costs the host as much as some ten kilobytes of
  // copying, and every byte of a block is on its way before a stop key can
  // be seen: a long display goes out in writes this large, its first ones
  // smaller, so that the first lines reach the caller at once.
  static constexpr size_t kTxBlock = 16384;
  static constexpr size_t kTxFirstBlock = 1024;

  Uart16550(int irq, WireOpener opener);
  ~Uart16550() override;
  Uart16550(const Uart16550&) = delete;
  Uart16550& operator=(const Uart16550&) = delete;

  uint8_t io_read(uint16_t offset) override;
  // Two registers under one look at the chip: a driver reads the line and
  // modem status (offsets 5 and 6) together this way before a block of output.
  uint16_t io_read_word(uint16_t offset) override;
  void io_write(uint16_t offset, uint8_t value) override;
  // A text written to the transmit register at once joins the FIFO whole.
  void io_write_block(uint16_t offset, const uint8_t* data, size_t count) override;
  // Hands what the transmit FIFO holds to the wire.
  void flush_output();
  // The same when the program waits: the next output starts again with a
  // small block.
  void flush_output_at_wait();

  int irq() const { return irq_; }
  // Why the wire could not be opened; empty while it is fine.
  std::string wire_error() const;
  uint16_t divisor() const;
  // Wakes the host thread to look at the wire and the interrupt line again.
  void kick();

 private:
  enum class WireState { kUnopened, kOpen, kAbsent };

  bool ensure_wire();
  bool thr_interrupt_enabled() const;
  uint8_t read_register(uint16_t offset);
  // Returns true when the host thread must be started or stopped.
  void write_register(uint16_t offset, uint8_t value, bool* transmit, bool* thread_change);
  void pull_from_wire();  // mutex_ held
  // Takes what the wire has into the receive FIFO (when pull) and offers
  // the interrupt when the line is high; true when the wire said ready
  // (input_ready) but nothing came. From the host thread, or the program's
  // while it writes.
  bool receive_and_offer(bool pull, bool input_ready);
  // The program's look at the wire after a block went: input waiting is
  // taken in at once.
  void take_waiting_input();
  bool interrupt_pending() const;  // mutex_ held
  bool line_high() const;          // mutex_ held: the interrupt output, through OUT2
  void note_line_level();          // mutex_ held: a low line arms the next edge
  uint8_t interrupt_id() const;    // mutex_ held
  uint8_t modem_status();          // mutex_ held
  size_t fifo_capacity() const { return (fcr_ & 0x01) ? kFifoSize : 1; }
  bool loopback() const { return (mcr_ & 0x10) != 0; }
  void apply_modem_control();  // mutex_ held
  void queue_output(const uint8_t* data, size_t count);
  // tx_mutex_ held; true when a block went to the wire.
  bool send_output();
  void start_thread();
  void stop_thread();
  void host_loop();

  const int irq_;
  WireOpener opener_;
  std::mutex open_mutex_;
  std::atomic<WireState> wire_state_{WireState::kUnopened};
  std::string wire_error_;
  std::unique_ptr<Wire> wire_;

  mutable std::mutex mutex_;
  std::mutex tx_mutex_;
  std::vector<uint8_t> tx_fifo_;     // tx_mutex_
  size_t tx_block_ = kTxFirstBlock;  // tx_mutex_: the next block's size
  uint16_t divisor_ = 12;            // 9600, the BIOS's favourite
  uint16_t applied_divisor_ = 0;
  uint8_t ier_ = 0;
  uint8_t lcr_ = 0x03;
  uint8_t mcr_ = 0;
  uint8_t fcr_ = 0;
  uint8_t scr_ = 0;
  uint8_t rbr_ = 0;
  uint8_t msr_last_ = 0;
  uint8_t msr_delta_ = 0;
  bool msr_known_ = false;
  size_t trigger_ = 1;
  std::deque<uint8_t> rx_fifo_;
  bool wire_idle_ = false;  // the last look found no more bytes on the wire
  bool wire_gone_ = false;  // the wire reported the line gone
  bool thr_pending_ = false;
  bool irq_armed_ = true;  // the line was low since the last interrupt taken

  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};  // the host thread owns the wire's input
  int wake_fd_ = -1;
};
