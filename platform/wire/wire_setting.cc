/*
 * Turns the text that describes a COM port's wire into a WireSetting, and a WireSetting into an
 * open Wire. The text comes from the environment, else from a stored default, else names a serial
 * device. Parsing cuts it at commas: the first part picks the transport, the others adjust it in
 * order. Parsing opens nothing; open_wire does that and then stacks the telnet and UTF-8 layers on
 * the transport. Port indexes count from 0, so index 2 is COM3.
 */
#include "platform/wire/wire_setting.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/wire/wire_socket.h"
#include "platform/wire/wire_stdio.h"
#include "platform/wire/wire_telnet.h"
#include "platform/wire/wire_tty.h"
#include "platform/wire/wire_utf8.h"

namespace {

// Empty parts are kept: "stdio," gives "stdio" and "", and empty text gives one empty part, so
// parts[0] exists for every input.
std::vector<std::string> split_commas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

bool starts_with(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// HOST:PORT with HOST possibly [an IPv6 address].
bool split_host_port(const std::string& text, std::string* host, std::string* port) {
  // The last colon divides, so the colons inside "[::1]:23" stay with the host, which becomes
  // "::1" once the brackets go.
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon + 1 == text.size()) return false;
  *host = text.substr(0, colon);
  *port = text.substr(colon + 1);
  if (host->size() >= 2 && host->front() == '[' && host->back() == ']') {
    *host = host->substr(1, host->size() - 2);
  }
  for (char c : *port) {
    if (c < '0' || c > '9') return false;
  }
  return !host->empty();
}

// Leaves *value alone on failure. Text too long for a long is refused too: strtol then gives
// LONG_MAX, which is above the max the callers pass.
bool parse_number(const std::string& text, int radix, long max, long* value) {
  std::string digits = text;
  if (radix == 16) {
    if (starts_with(digits, "0x") || starts_with(digits, "0X")) digits = digits.substr(2);
    // Both hexadecimal habits are taken: "0x3E8", "3E8h" and "3E8" all give 0x3E8. A lone "h"
    // becomes empty and is refused below.
    if (!digits.empty() && (digits.back() == 'h' || digits.back() == 'H')) digits.pop_back();
  }
  if (digits.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(digits.c_str(), &end, radix);
  if (*end != '\0' || v < 0 || v > max) return false;
  *value = v;
  return true;
}

// Optional, so that a default set to empty text differs from no default, which falls back to the
// serial device.
std::optional<std::string> wire_defaults[4];

const char* wire_setting_from_environment(int com_index) {
  const std::string name = "ZTDOOR_COM" + std::to_string(com_index + 1);
  return std::getenv(name.c_str());
}

}  // namespace

// A variable that is set but empty still wins over the default and the device. For index 2 the
// order is ZTDOOR_COM3, wire_defaults[2], "/dev/ttyS2".
std::string wire_setting_text(int com_index) {
  const char* value = wire_setting_from_environment(com_index);
  if (value != nullptr) return value;
  if (com_index >= 0 && com_index < 4 && wire_defaults[com_index]) return *wire_defaults[com_index];
  return "/dev/ttyS" + std::to_string(com_index);
}

bool wire_setting_given(int com_index) {
  return wire_setting_from_environment(com_index) != nullptr;
}

bool line_on_stdio() {
  for (int i = 0; i < 4; ++i) {
    const std::string text = wire_setting_text(i);
    // The end or a comma must follow, as the parser compares the whole first part: "stdio,utf8"
    // counts, while "stdio2" is a device path.
    if (text.starts_with("stdio") && (text.size() == 5 || text[5] == ',')) return true;
  }
  return false;
}

void set_wire_default(int com_index, const std::string& text) {
  if (com_index >= 0 && com_index < 4) wire_defaults[com_index] = text;
}

// On false, *s may be half filled; use it only after true.
bool parse_wire_setting(int com_index, const std::string& text, WireSetting* s,
                        std::string* error) {
  *s = WireSetting{};
  // Must come before the split: an empty first part, as in ",raw", is an error further down.
  if (text.empty()) return true;
  std::vector<std::string> parts = split_commas(text);
  const std::string& wire = parts[0];
  if (wire == "stdio") {
    s->kind = WireSetting::Kind::kStdio;
  } else if (starts_with(wire, "tcp:") || starts_with(wire, "connect:")) {
    bool listen = starts_with(wire, "tcp:");
    s->kind = listen ? WireSetting::Kind::kListen : WireSetting::Kind::kConnect;
    // Listening starts with telnet and connecting without it; a later "raw" or "telnet" overrides
    // either, and the last one given wins.
    s->telnet = listen;
    if (!split_host_port(wire.substr(wire.find(':') + 1), &s->host, &s->port)) {
      *error = wire + ": expected HOST:PORT";
      return false;
    }
  } else if (starts_with(wire, "fd:")) {
    long fd = 0;
    if (!parse_number(wire.substr(3), 10, 65535, &fd)) {
      *error = wire + ": expected fd:N";
      return false;
    }
    s->kind = WireSetting::Kind::kFd;
    s->fd = static_cast<int>(fd);
    s->telnet = true;
  } else if (!wire.empty()) {
    s->kind = WireSetting::Kind::kDevice;
    s->path = wire;
  } else {
    *error = "no wire before the options";
    return false;
  }
  bool socket = s->kind == WireSetting::Kind::kListen || s->kind == WireSetting::Kind::kConnect ||
                s->kind == WireSetting::Kind::kFd;
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& opt = parts[i];
    long value = 0;
    if (opt == "raw" || opt == "telnet") {
      if (!socket) {
        *error = opt + ": only a socket wire speaks telnet";
        return false;
      }
      s->telnet = opt == "telnet";
    } else if (opt == "utf8") {
      s->utf8 = true;
    } else if (starts_with(opt, "base=") || starts_with(opt, "irq=")) {
      if (com_index < 2) {
        *error = opt + ": only COM3 and COM4 move";
        return false;
      }
      if (starts_with(opt, "base=")) {
        // The limit keeps the value within uint16_t, with eight addresses left from 0xFFF8 to
        // 0xFFFF.
        if (!parse_number(opt.substr(5), 16, 0xFFF8, &value)) {
          *error = opt + ": expected a hexadecimal I/O address";
          return false;
        }
        s->base = static_cast<uint16_t>(value);
      } else {
        // parse_number checks only the upper bound, so the lower one is tested here.
        if (!parse_number(opt.substr(4), 10, 7, &value) || value < 2) {
          *error = opt + ": expected an interrupt line 2 to 7";
          return false;
        }
        s->irq = static_cast<int>(value);
      }
    } else {
      *error = opt + ": unknown option";
      return false;
    }
  }
  return true;
}

std::unique_ptr<Wire> open_wire(const WireSetting& s, std::string* error) {
  std::unique_ptr<Wire> wire;
  switch (s.kind) {
    case WireSetting::Kind::kNone: *error = "not wired"; return nullptr;
    case WireSetting::Kind::kDevice: wire = TtyWire::open_path(s.path, error); break;
    case WireSetting::Kind::kStdio: wire = StdioWire::open_stdio(error); break;
    case WireSetting::Kind::kListen: wire = SocketWire::accept_one(s.host, s.port, error); break;
    case WireSetting::Kind::kConnect: wire = SocketWire::connect_to(s.host, s.port, error); break;
    case WireSetting::Kind::kFd: wire = SocketWire::adopt(s.fd, error); break;
  }
  // Checked before the layers go on, so none is built over a null wire.
  if (!wire) return nullptr;
  if (s.telnet) wire = std::make_unique<TelnetWire>(std::move(wire));
  // Above telnet: the terminal's characters are the data telnet carries.
  if (s.utf8) wire = std::make_unique<Utf8Wire>(std::move(wire));
  return wire;
}
