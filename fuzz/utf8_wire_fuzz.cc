// Whatever a caller's terminal sends on a UTF-8 line, the wire decodes it
// without crashing, never gives more bytes than came, and never loses or
// reorders a plain ASCII byte, however the characters around it are broken.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/process/write_all.h"
#include "platform/wire/wire_socket.h"
#include "platform/wire/wire_utf8.h"

namespace {

std::string ascii_of(const uint8_t* data, size_t size) {
  std::string ascii;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] < 0x80) ascii.push_back(static_cast<char>(data[i]));
  }
  return ascii;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return 0;
  std::string decoded;
  {
    Utf8Wire wire(std::make_unique<SocketWire>(fds[0]));
    write_all(fds[1], std::string_view(reinterpret_cast<const char*>(data), size));
    shutdown(fds[1], SHUT_WR);
    uint8_t buffer[7];  // small, so characters are cut between reads
    for (;;) {
      ssize_t n = wire.receive(buffer, sizeof buffer);
      if (n < 0) break;
      decoded.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(n));
    }
  }
  close(fds[1]);
  if (decoded.size() > size) std::abort();
  const auto* out = reinterpret_cast<const uint8_t*>(decoded.data());
  if (ascii_of(out, decoded.size()) != ascii_of(data, size)) std::abort();
  return 0;
}
