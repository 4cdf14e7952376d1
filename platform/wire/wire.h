#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

// What a UART's pins are connected to: a serial tty, a socket, standard input
// and output. The UART holds the registers; a wire only moves bytes and
// reports modem lines.
struct ModemLines {
  bool carrier = false;         // DCD
  bool clear_to_send = false;   // CTS
  bool data_set_ready = false;  // DSR
  bool ring = false;            // RI
};

class Wire {
 public:
  virtual ~Wire() = default;

  // A descriptor that becomes readable when the caller's bytes (or a hang-up)
  // arrive; -1 when the wire has none any more.
  virtual int input_fd() const = 0;
  // True when bytes are already decoded and waiting, so the UART's host
  // thread must not wait on input_fd before asking again.
  virtual bool has_buffered_input() const { return false; }
  // Takes up to size bytes that have arrived, without waiting: the count, 0
  // when none are there now, -1 when the line is gone.
  virtual ssize_t receive(uint8_t* data, size_t size) = 0;
  // Sends all bytes in order, waiting while the other side is slow (what a
  // partial write leaves goes next); false when the line is gone or took
  // nothing for the send stall limit (the bytes are lost, as on a dead line).
  virtual bool send(const uint8_t* data, size_t size) = 0;
  // The line's speed from the UART's divisor; only a serial tty has one.
  virtual void set_speed(uint32_t /*bits_per_second*/) {}
  // The UART's DTR and RTS outputs. DTR dropping hangs the caller up.
  virtual void set_modem_control(bool dtr, bool rts) = 0;
  virtual ModemLines modem_lines() = 0;
};
