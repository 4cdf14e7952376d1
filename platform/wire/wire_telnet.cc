/*
 * Puts a telnet layer between the program and another wire. Incoming bytes go from the inner wire
 * through libtelnet, whose events call back into this class: data ends up in decoded_, and replies
 * go out through send_raw. Outgoing data skips libtelnet and is escaped in send. One mutex guards
 * the parser, decoded_ and the flags, because receiving can also send.
 */
#include "platform/wire/wire_telnet.h"

#include <libtelnet.h>

#include <cstring>

namespace {

// Each row gives an option, our answer if the caller asks us to use it, and our answer if the
// caller offers it. We echo but refuse the caller's echo; the other two go both ways. The -1 row
// ends the table.
const telnet_telopt_t kOptions[] = {
    {TELNET_TELOPT_ECHO, TELNET_WILL, TELNET_DONT},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {-1, 0, 0},
};

constexpr size_t kRawChunk = 512;
constexpr uint8_t kIac = 0xFF;

}  // namespace

TelnetWire::TelnetWire(std::unique_ptr<Wire> inner) : inner_(std::move(inner)) {
  std::lock_guard<std::mutex> lock(mutex_);
  start_telnet();
  telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_ECHO);
  telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_SGA);
  telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_BINARY);
  telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_BINARY);
}

TelnetWire::~TelnetWire() {
  if (telnet_ != nullptr) telnet_free(telnet_);
}

// Gives the parser a fresh state without repeating the offers. decoded_ and after_cr_ are kept, so
// input already decoded is not lost.
void TelnetWire::start_telnet() {
  if (telnet_ != nullptr) telnet_free(telnet_);
  telnet_ = telnet_init(kOptions, &TelnetWire::on_event, 0, this);
  broken_ = false;
}

// Runs inside libtelnet calls made with mutex_ already held. Neither it nor the methods it calls
// may lock the mutex, which is not recursive.
void TelnetWire::on_event(telnet_t* /*telnet*/, telnet_event_t* event, void* self_ptr) {
  auto* self = static_cast<TelnetWire*>(self_ptr);
  switch (event->type) {
    case TELNET_EV_DATA: self->take_data(event->data.buffer, event->data.size); break;
    case TELNET_EV_SEND:
      self->send_raw(reinterpret_cast<const uint8_t*>(event->data.buffer), event->data.size);
      break;
    case TELNET_EV_ERROR: self->broken_ = true; break;
    default: break;  // negotiation is answered by libtelnet; commands carry nothing for us
  }
}

// after_cr_ outlives the call, so a CR ending one read still swallows an LF starting the next.
// Only one byte is dropped: CR LF LF becomes CR LF.
void TelnetWire::take_data(const char* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    char c = data[i];
    // Enter arrives as CR NUL or CR LF from most clients; the door wants CR.
    if (after_cr_ && (c == '\0' || c == '\n')) {
      after_cr_ = false;
      continue;
    }
    after_cr_ = c == '\r';
    decoded_.push_back(c);
  }
}

bool TelnetWire::has_buffered_input() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !decoded_.empty();
}

ssize_t TelnetWire::receive(uint8_t* data, size_t size) {
  std::lock_guard<std::mutex> lock(mutex_);
  bool gone = false;
  if (decoded_.size() < size) {
    uint8_t raw[kRawChunk];
    ssize_t n = inner_->receive(raw, std::min(size, kRawChunk));
    if (n < 0) {
      gone = true;
    } else if (n > 0) {
      telnet_recv(telnet_, reinterpret_cast<const char*>(raw), static_cast<size_t>(n));
      // The restart waits until telnet_recv has returned, since freeing the parser from its own
      // callback would pull it away while in use.
      if (broken_) start_telnet();
    }
  }
  // The end of the line is reported only once the decoded bytes have been handed over.
  if (decoded_.empty()) return gone ? -1 : 0;
  size_t count = std::min(size, decoded_.size());
  decoded_.copy(reinterpret_cast<char*>(data), count);
  decoded_.erase(0, count);
  return static_cast<ssize_t>(count);
}

void TelnetWire::send_raw(const uint8_t* data, size_t size) {
  if (!send_failed_ && !inner_->send(data, size)) send_failed_ = true;
}

bool TelnetWire::send(const uint8_t* data, size_t size) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Going out, telnet changes nothing but IAC (0xFF), which it doubles: the
  // bytes between two of them go to the wire as they are.
  const uint8_t* end = data + size;
  while (!send_failed_ && data != end) {
    const auto* iac =
        static_cast<const uint8_t*>(std::memchr(data, kIac, static_cast<size_t>(end - data)));
    if (iac == nullptr) {
      send_raw(data, static_cast<size_t>(end - data));
      break;
    }
    // The first write includes the 0xFF and the second repeats it: 41 FF 42 goes out as 41 FF,
    // then FF, then 42.
    send_raw(data, static_cast<size_t>(iac + 1 - data));
    send_raw(iac, 1);
    data = iac + 1;
  }
  return !send_failed_;
}

ModemLines TelnetWire::modem_lines() {
  ModemLines m = inner_->modem_lines();
  std::lock_guard<std::mutex> lock(mutex_);
  // A lost write, even of a negotiation reply, shows the program a dropped carrier.
  if (send_failed_) m.carrier = false;
  return m;
}
