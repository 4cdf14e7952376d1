#pragma once

#include <termios.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/wire/wire.h"

// Standard input and output as the line: how a BBS runs a door on a pty of
// its own, doing the telnet side itself. A terminal is put in raw mode (and
// given back at the end). Carrier is input still open; dropping DTR ends
// output. The descriptors are the BBS's: their blocking mode is left alone.
class StdioWire : public Wire {
 public:
  static std::unique_ptr<StdioWire> open_stdio(std::string* error);
  ~StdioWire() override;

  int input_fd() const override { return input_open_ ? 0 : -1; }
  ssize_t receive(uint8_t* data, size_t size) override;
  bool send(const uint8_t* data, size_t size) override;
  void set_modem_control(bool dtr, bool rts) override;
  ModemLines modem_lines() override;

 private:
  StdioWire() = default;

  bool raw_ = false;
  termios saved_{};
  bool output_socket_ = false;
  bool output_pipe_ = false;
  // A terminal on standard output is written through a descriptor of our
  // own on the same terminal, non-blocking, so that a screen goes to it in
  // large writes without touching the mode of the board's descriptor.
  int own_terminal_ = -1;
  std::atomic<bool> input_open_{true};
  std::atomic<bool> output_open_{true};
  bool dtr_ = false;
};
