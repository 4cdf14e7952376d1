#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/wire/wire.h"

// A connected stream socket (a telnet caller, a BBS's loopback connection, an
// inherited descriptor). Carrier is the connection being open; CTS is always
// on; dropping DTR hangs the caller up.
class SocketWire : public Wire {
 public:
  // Takes the descriptor; owned ones are closed with the wire.
  explicit SocketWire(int fd);
  ~SocketWire() override;

  // connect:HOST:PORT
  static std::unique_ptr<SocketWire> connect_to(const std::string& host, const std::string& port,
                                                std::string* error);
  // tcp:HOST:PORT: listens and waits for one caller (giving up on a hang-up).
  static std::unique_ptr<SocketWire> accept_one(const std::string& host, const std::string& port,
                                                std::string* error);
  // fd:N: a socket inherited from the BBS.
  static std::unique_ptr<SocketWire> adopt(int fd, std::string* error);

  int input_fd() const override { return open_ ? fd_ : -1; }
  ssize_t receive(uint8_t* data, size_t size) override;
  bool send(const uint8_t* data, size_t size) override;
  void set_modem_control(bool dtr, bool rts) override;
  ModemLines modem_lines() override;

 private:
  void hang_up();

  int fd_;
  std::atomic<bool> open_{true};  // the host thread and the program both look
  bool dtr_ = false;
};
