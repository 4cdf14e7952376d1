#include "platform/pc/uart.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

#include "platform/pc/pic.h"
#include "platform/process/idle.h"
#include "platform/wire/line_hangup.h"

namespace {

// Register offsets from the base.
enum : uint16_t { kData = 0, kIer = 1, kIir = 2, kLcr = 3, kMcr = 4, kLsr = 5, kMsr = 6, kScr = 7 };

constexpr uint8_t kLcrDlab = 0x80;
constexpr uint8_t kMcrDtr = 0x01, kMcrRts = 0x02, kMcrOut1 = 0x04, kMcrOut2 = 0x08;
constexpr uint8_t kLsrDataReady = 0x01, kLsrThrEmpty = 0x20, kLsrTxEmpty = 0x40;
constexpr uint8_t kMsrCts = 0x10, kMsrDsr = 0x20, kMsrRi = 0x40, kMsrDcd = 0x80;
constexpr uint8_t kIerRx = 0x01, kIerThr = 0x02, kIerModem = 0x08;
constexpr uint8_t kIirNone = 0x01, kIirModem = 0x00, kIirThr = 0x02, kIirRx = 0x04,
                  kIirTimeout = 0x0C, kIirFifos = 0xC0;
constexpr size_t kTriggers[4] = {1, 4, 8, 14};

}  // namespace

Uart16550::Uart16550(int irq, WireOpener opener) : irq_(irq), opener_(std::move(opener)) {
  wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  pic().add_listener(this, [this] { kick(); });
  idle_add_flusher(this, [this] { flush_output_at_wait(); });
}

Uart16550::~Uart16550() {
  idle_remove_flusher(this);
  flush_output();
  pic().remove_listener(this);
  stop_thread();
  if (wake_fd_ >= 0) close(wake_fd_);
}

bool Uart16550::ensure_wire() {
  WireState state = wire_state_.load();
  if (state == WireState::kOpen) return true;
  if (state == WireState::kAbsent) return false;
  std::lock_guard<std::mutex> lock(open_mutex_);
  if (wire_state_.load() == WireState::kUnopened) {
    std::string error;
    std::unique_ptr<Wire> wire = opener_ ? opener_(&error) : nullptr;
    std::lock_guard<std::mutex> regs(mutex_);
    if (wire) {
      wire_ = std::move(wire);
      watch_line_hangup();
      wire_state_.store(WireState::kOpen);
    } else {
      wire_error_ = error.empty() ? "no wire" : error;
      wire_state_.store(WireState::kAbsent);
    }
  }
  return wire_state_.load() == WireState::kOpen;
}

std::string Uart16550::wire_error() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return wire_error_;
}

uint16_t Uart16550::divisor() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return divisor_;
}

uint8_t Uart16550::io_read(uint16_t offset) {
  if (!ensure_wire()) return 0xFF;
  std::lock_guard<std::mutex> lock(mutex_);
  uint8_t value = read_register(offset);
  note_line_level();
  return value;
}

uint16_t Uart16550::io_read_word(uint16_t offset) {
  if (!ensure_wire()) return 0xFFFF;
  std::lock_guard<std::mutex> lock(mutex_);
  const uint8_t low = read_register(offset);
  const uint8_t high = read_register(static_cast<uint16_t>(offset + 1));
  note_line_level();
  return static_cast<uint16_t>(low | high << 8);
}

void Uart16550::io_write(uint16_t offset, uint8_t value) {
  if (!ensure_wire()) return;
  // What the program wrote is on the line before the line changes (a DTR
  // drop after the goodbye, a new speed, interrupts off at close).
  if (offset != kData && offset != kScr) flush_output();
  bool transmit_byte = false;
  bool thread_change = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    write_register(offset, value, &transmit_byte, &thread_change);
    note_line_level();
  }
  if (transmit_byte) queue_output(&value, 1);
  // A byte sent leaves the interrupt line alone unless the transmit
  // interrupt is on; waking the host thread for each would cost a switch.
  bool wake = !transmit_byte || thr_interrupt_enabled();
  if (thread_change) {
    bool want = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      want = ier_ != 0;
    }
    if (want) {
      start_thread();
    } else {
      stop_thread();
    }
  }
  if (wake) kick();
}

void Uart16550::io_write_block(uint16_t offset, const uint8_t* data, size_t count) {
  if (!ensure_wire()) return;
  bool plain = false;
  bool thr_interrupt = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    plain = offset == kData && !(lcr_ & kLcrDlab) && !loopback();
    thr_interrupt = (ier_ & kIerThr) != 0;
    if (plain && count > 0) thr_pending_ = thr_interrupt;
  }
  if (!plain) {
    IoDevice::io_write_block(offset, data, count);  // the divisor, or bytes looped back
    return;
  }
  queue_output(data, count);
  if (thr_interrupt) kick();
}

void Uart16550::queue_output(const uint8_t* data, size_t count) {
  bool sent = false;
  {
    std::lock_guard<std::mutex> tx(tx_mutex_);
    tx_fifo_.insert(tx_fifo_.end(), data, data + count);
    if (tx_fifo_.size() >= tx_block_) {
      sent = send_output();
      tx_block_ = std::min(2 * tx_block_, kTxBlock);
    }
  }
  if (sent) take_waiting_input();
}

void Uart16550::flush_output() {
  std::lock_guard<std::mutex> tx(tx_mutex_);
  send_output();
}

void Uart16550::flush_output_at_wait() {
  std::lock_guard<std::mutex> tx(tx_mutex_);
  send_output();
  tx_block_ = kTxFirstBlock;
}

bool Uart16550::send_output() {
  if (tx_fifo_.empty()) return false;
  bool gone = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    gone = !wire_ || wire_gone_;
  }
  // The wire may wait for a slow caller (a partial write keeps the rest, in
  // order); the receive side keeps running meanwhile. On a dead line the
  // bytes are lost, as they would be on the wire.
  if (!gone && !wire_->send(tx_fifo_.data(), tx_fifo_.size())) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      wire_gone_ = true;
    }
    idle_wake();
  }
  tx_fifo_.clear();
  return !gone;
}

bool Uart16550::thr_interrupt_enabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return (ier_ & kIerThr) != 0;
}

uint8_t Uart16550::read_register(uint16_t offset) {
  bool dlab = (lcr_ & kLcrDlab) != 0;
  bool polled = !running_.load();
  switch (offset) {
    case kData: {
      if (dlab) return static_cast<uint8_t>(divisor_ & 0xFF);
      if (rx_fifo_.empty() && polled) pull_from_wire();
      if (rx_fifo_.empty()) return rbr_;  // the last byte, as the register holds it
      bool was_full = rx_fifo_.size() >= fifo_capacity();
      rbr_ = rx_fifo_.front();
      rx_fifo_.pop_front();
      if (was_full) kick();  // room again: the host thread may take more
      return rbr_;
    }
    case kIer: return dlab ? static_cast<uint8_t>(divisor_ >> 8) : ier_;
    case kIir: {
      uint8_t id = interrupt_id();
      if (id == kIirThr) thr_pending_ = false;  // reading the reason retires it
      return static_cast<uint8_t>(id | ((fcr_ & 0x01) ? kIirFifos : 0));
    }
    case kLcr: return lcr_;
    case kMcr: return mcr_;
    case kLsr: {
      if (rx_fifo_.empty() && polled) pull_from_wire();
      // The transmitter hands each byte on to the host-side FIFO at once.
      uint8_t lsr = kLsrThrEmpty | kLsrTxEmpty;
      if (!rx_fifo_.empty()) lsr |= kLsrDataReady;
      return lsr;
    }
    case kMsr: {
      uint8_t msr = modem_status();
      msr_delta_ = 0;
      return msr;
    }
    default: return scr_;
  }
}

void Uart16550::write_register(uint16_t offset, uint8_t value, bool* transmit_byte,
                               bool* thread_change) {
  bool dlab = (lcr_ & kLcrDlab) != 0;
  switch (offset) {
    case kData:
      if (dlab) {
        divisor_ = static_cast<uint16_t>((divisor_ & 0xFF00) | value);
      } else if (loopback()) {
        if (rx_fifo_.size() < fifo_capacity()) rx_fifo_.push_back(value);
        wire_idle_ = true;
        thr_pending_ = (ier_ & kIerThr) != 0;
      } else {
        // Taken by the FIFO at once: the holding register is empty again.
        thr_pending_ = (ier_ & kIerThr) != 0;
        *transmit_byte = true;
      }
      break;
    case kIer:
      if (dlab) {
        divisor_ = static_cast<uint16_t>((divisor_ & 0x00FF) | (value << 8));
      } else {
        uint8_t old = ier_;
        ier_ = value & 0x0F;
        // Enabling the transmit interrupt with the holding register empty
        // raises it at once, as the chip does.
        if ((ier_ & kIerThr) && !(old & kIerThr)) thr_pending_ = true;
        // The chip looks at its interrupt output afresh: a reason still
        // pending raises it again. A driver that had to leave bytes behind
        // rewrites IER to be called back for them.
        if (ier_ != 0) irq_armed_ = true;
        if ((old != 0) != (ier_ != 0)) *thread_change = true;
      }
      break;
    case kIir: {  // FIFO control
      bool was_on = (fcr_ & 0x01) != 0;
      bool on = (value & 0x01) != 0;
      if (was_on != on || (value & 0x02)) rx_fifo_.clear();
      fcr_ = static_cast<uint8_t>(value & 0xC9);
      trigger_ = kTriggers[value >> 6];
      break;
    }
    case kLcr: {
      bool dlab_off = (lcr_ & kLcrDlab) && !(value & kLcrDlab);
      lcr_ = value;
      if (dlab_off && divisor_ != applied_divisor_ && wire_) {
        applied_divisor_ = divisor_;
        // Divisor 0 counts as 65536 on the chip.
        uint32_t d = divisor_ == 0 ? 65536 : divisor_;
        wire_->set_speed(kClock / d);
      }
      break;
    }
    case kMcr:
      mcr_ = value & 0x1F;
      apply_modem_control();
      break;
    case kScr: scr_ = value; break;
    default: break;  // line and modem status are read-only
  }
}

void Uart16550::apply_modem_control() {
  if (!wire_) return;
  // In loopback the outputs are cut from the pins and held inactive.
  bool dtr = !loopback() && (mcr_ & kMcrDtr);
  bool rts = !loopback() && (mcr_ & kMcrRts);
  wire_->set_modem_control(dtr, rts);
}

void Uart16550::pull_from_wire() {
  if (!wire_ || wire_gone_ || loopback()) return;
  size_t room = fifo_capacity() - std::min(fifo_capacity(), rx_fifo_.size());
  if (room == 0) return;
  uint8_t buf[kFifoSize];
  ssize_t n = wire_->receive(buf, room);
  if (n < 0) {
    wire_gone_ = true;
    wire_idle_ = true;
    return;
  }
  for (ssize_t i = 0; i < n; ++i) rx_fifo_.push_back(buf[i]);
  wire_idle_ = static_cast<size_t>(n) < room;
}

uint8_t Uart16550::modem_status() {
  uint8_t msr = 0;
  if (loopback()) {
    if (mcr_ & kMcrRts) msr |= kMsrCts;
    if (mcr_ & kMcrDtr) msr |= kMsrDsr;
    if (mcr_ & kMcrOut1) msr |= kMsrRi;
    if (mcr_ & kMcrOut2) msr |= kMsrDcd;
  } else if (wire_) {
    ModemLines lines = wire_->modem_lines();
    bool carrier = lines.carrier && !wire_gone_ && !line_hung_up();
    if (carrier) msr |= kMsrDcd;
    if (lines.clear_to_send) msr |= kMsrCts;
    if (lines.data_set_ready) msr |= kMsrDsr;
    if (lines.ring) msr |= kMsrRi;
  }
  if (msr_known_) {
    uint8_t changed = static_cast<uint8_t>(msr ^ msr_last_);
    if (changed & kMsrCts) msr_delta_ |= 0x01;
    if (changed & kMsrDsr) msr_delta_ |= 0x02;
    if ((msr_last_ & kMsrRi) && !(msr & kMsrRi)) msr_delta_ |= 0x04;
    if (changed & kMsrDcd) msr_delta_ |= 0x08;
  }
  msr_known_ = true;
  msr_last_ = msr;
  return static_cast<uint8_t>(msr | msr_delta_);
}

bool Uart16550::interrupt_pending() const { return interrupt_id() != kIirNone; }

bool Uart16550::line_high() const {
  return interrupt_pending() && (mcr_ & kMcrOut2) && !loopback();
}

void Uart16550::note_line_level() {
  if (!line_high()) irq_armed_ = true;
}

uint8_t Uart16550::interrupt_id() const {
  if ((ier_ & kIerRx) && !rx_fifo_.empty()) {
    if (!(fcr_ & 0x01) || rx_fifo_.size() >= trigger_) return kIirRx;
    // The chip's character time-out: bytes below the trigger level and the
    // line quiet.
    if (wire_idle_) return kIirTimeout;
  }
  if ((ier_ & kIerThr) && thr_pending_) return kIirThr;
  if ((ier_ & kIerModem) && (msr_delta_ & 0x0F)) return kIirModem;
  return kIirNone;
}
