// Whatever a caller sends on a telnet line, the wire takes it apart without
// crashing, however the commands and subnegotiations are cut or nested.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/wire/wire.h"
#include "platform/wire/wire_telnet.h"

namespace {

// The caller's side as a wire of memory: it hands over the input in pieces of
// varying size, then reports the line gone, and takes every answer the telnet
// side sends. A socket here would fill up with answers nobody reads and hold
// the run for ever.
class FeedWire : public Wire {
 public:
  FeedWire(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  int input_fd() const override { return -1; }
  ssize_t receive(uint8_t* data, size_t size) override {
    if (at_ == size_) return -1;
    // The first byte chooses how the input is cut, so that pieces end inside
    // commands as they do on a real line.
    size_t piece = 1 + (size_ > 0 ? data_[0] % 37 : 0);
    size_t n = std::min({size, piece, size_ - at_});
    std::memcpy(data, data_ + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
  }
  bool send(const uint8_t* /*data*/, size_t /*size*/) override { return true; }
  void set_modem_control(bool /*dtr*/, bool /*rts*/) override {}
  ModemLines modem_lines() override { return ModemLines{at_ < size_, true, true, false}; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TelnetWire wire(std::make_unique<FeedWire>(data, size));
  uint8_t buffer[512];
  for (;;) {
    ssize_t n = wire.receive(buffer, sizeof buffer);
    if (n < 0) break;
    // What came through goes back out, as the door's echo would: the doubling
    // of 0xFF on output is exercised too.
    if (n > 0) wire.send(buffer, static_cast<size_t>(n));
  }
  return 0;
}
