#pragma once

#include <termios.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/wire/wire.h"

// A serial tty (a real port with a modem, a USB adapter, or a pty slave that
// a BBS handed us). Raw mode; the UART's divisor sets the speed; DTR and RTS
// drive the modem lines; DCD and CTS are read from them. A tty without modem
// lines (a pty) has carrier while its other side is open and CTS always on;
// dropping DTR there hangs up our side of it.
class TtyWire : public Wire {
 public:
  static std::unique_ptr<TtyWire> open_path(const std::string& path, std::string* error);
  ~TtyWire() override;

  int input_fd() const override { return gone_ ? -1 : fd_; }
  ssize_t receive(uint8_t* data, size_t size) override;
  bool send(const uint8_t* data, size_t size) override;
  void set_speed(uint32_t bits_per_second) override;
  void set_modem_control(bool dtr, bool rts) override;
  ModemLines modem_lines() override;

  bool has_modem_lines() const { return has_modem_lines_; }

 private:
  TtyWire(int fd, const termios& saved);

  int fd_;
  termios saved_;
  bool has_modem_lines_ = false;
  bool dtr_ = false;
  std::atomic<bool> gone_{false};  // hung up by DTR on a tty without modem lines
};

// The termios speed constant closest to, and not above, a rate (B50 at least).
speed_t tty_speed_for(uint32_t bits_per_second);
