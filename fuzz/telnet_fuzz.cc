// Whatever a caller sends on a telnet line, the wire takes it apart without
// crashing, however the commands and subnegotiations are cut or nested.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/wire_socket.h"
#include "platform/wire_telnet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return 0;
  {
    TelnetWire wire(std::make_unique<SocketWire>(fds[0]));
    // The caller's side: what it writes, then the end of the call.
    size_t sent = 0;
    while (sent < size) {
      ssize_t n = write(fds[1], data + sent, size - sent);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    shutdown(fds[1], SHUT_WR);
    uint8_t buffer[512];
    for (;;) {
      ssize_t n = wire.receive(buffer, sizeof buffer);
      if (n <= 0 && !wire.has_buffered_input()) break;
    }
  }
  close(fds[1]);
  return 0;
}
