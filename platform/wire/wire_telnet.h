#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/wire/wire.h"

struct telnet_t;
union telnet_event_t;

// Telnet over another wire (libtelnet): on connect it offers character mode
// (WILL ECHO, WILL SGA, binary both ways); the caller's commands and
// subnegotiations are stripped, CR NUL and CR LF arrive as CR; 0xFF going
// out is doubled. Nothing a caller sends can reach the program as anything
// but data bytes.
class TelnetWire : public Wire {
 public:
  explicit TelnetWire(std::unique_ptr<Wire> inner);
  ~TelnetWire() override;
  TelnetWire(const TelnetWire&) = delete;
  TelnetWire& operator=(const TelnetWire&) = delete;

  int input_fd() const override { return inner_->input_fd(); }
  bool has_buffered_input() const override;
  ssize_t receive(uint8_t* data, size_t size) override;
  bool send(const uint8_t* data, size_t size) override;
  void set_speed(uint32_t bits_per_second) override { inner_->set_speed(bits_per_second); }
  void set_modem_control(bool dtr, bool rts) override { inner_->set_modem_control(dtr, rts); }
  ModemLines modem_lines() override;

 private:
  static void on_event(telnet_t* telnet, telnet_event_t* event, void* self);
  void take_data(const char* data, size_t size);
  // Straight to the inner wire; after one failure nothing more goes.
  void send_raw(const uint8_t* data, size_t size);
  void start_telnet();

  std::unique_ptr<Wire> inner_;
  mutable std::mutex mutex_;
  telnet_t* telnet_ = nullptr;
  std::string decoded_;  // caller's bytes not yet taken by the UART
  bool after_cr_ = false;
  bool send_failed_ = false;
  bool broken_ = false;  // libtelnet gave up on its state; start afresh
};
