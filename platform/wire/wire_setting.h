#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/wire/wire.h"

// What ZTDOOR_COM1 ... ZTDOOR_COM4 say a port is wired to:
//
//   /dev/ttyS0, /dev/pts/3, ...   a serial tty (the default: COMn is /dev/ttyS(n-1))
//   tcp:HOST:PORT                 listen, take one caller, telnet
//   connect:HOST:PORT             connect to a BBS's socket for this call, raw
//   fd:N                          an inherited connected socket, telnet
//   stdio                         standard input and output
//
// followed by options, each after a comma:
//
//   raw | telnet                  telnet off or on (socket wires only)
//   utf8                          the caller's terminal speaks UTF-8, not CP437 (any wire)
//   base=HEX                      the UART's I/O base, e.g. base=3E8 (COM3 and COM4 only)
//   irq=N                         its interrupt line 2 to 7 (COM3 and COM4 only)
//
// e.g. ZTDOOR_COM3=tcp:127.0.0.1:2323,base=2E8,irq=5. HOST may be [v6 address].
// An empty setting leaves the port without a UART.
struct WireSetting {
  enum class Kind { kNone, kDevice, kListen, kConnect, kFd, kStdio };
  Kind kind = Kind::kNone;
  std::string path;  // kDevice
  std::string host;  // kListen, kConnect
  std::string port;
  int fd = -1;  // kFd
  bool telnet = false;
  bool utf8 = false;
  std::optional<uint16_t> base;
  std::optional<int> irq;
};

// com_index 0 to 3. False with a reason for a setting that makes no sense.
bool parse_wire_setting(int com_index, const std::string& text, WireSetting* setting,
                        std::string* error);
// The setting of a port from the environment (or its default).
std::string wire_setting_text(int com_index);
// True when the environment sets the port (ZTDOOR_COMn, even empty): the
// sysop has said what the port is wired to.
bool wire_setting_given(int com_index);
// True when some port is wired to standard input and output, which the
// console then must leave alone (it runs headless).
bool line_on_stdio();
// Replaces a port's default (COMn is /dev/ttyS(n-1)) for when its setting is
// absent: a drop file can name the caller's socket. Takes effect for a port
// not used yet.
void set_wire_default(int com_index, const std::string& text);
std::unique_ptr<Wire> open_wire(const WireSetting& setting, std::string* error);
