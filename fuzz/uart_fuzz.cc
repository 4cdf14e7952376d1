// The UART and the interrupt controller between a wire and a program: any
// bytes from the caller, any sequence of register reads and writes, with the
// receive interrupt's handler running as the serial driver's does. Nothing
// may crash, deadlock or leave the machine unable to be torn down.
//
// Input: the caller's bytes, "|ZT|", then the program's steps, two bytes
// each: the register (low three bits; bit 3 the 8259 instead, bit 4 a write)
// and the value written.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/pc/interrupt_vectors.h"
#include "platform/pc/io_ports.h"
#include "platform/pc/pc_machine.h"

namespace {

constexpr uint16_t kBase = 0x3F8;
constexpr uint8_t kVector = 0x0C;  // IRQ 4

void receive_handler() {
  for (int i = 0; i < 64 && (inb(kBase + 5) & 0x01) != 0; ++i) inb(kBase);
  inb(kBase + 2);
  outb(0x20, 0x20);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t mark = input.find("|ZT|");
  const std::string caller = input.substr(0, mark);
  const std::string steps = mark == std::string::npos ? "" : input.substr(mark + 4);

  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return 0;
  setenv("ZTDOOR_COM1", ("fd:" + std::to_string(fds[0]) + ",raw").c_str(), 1);
  pc_machine_reset();
  dos_set_vector(kVector, receive_handler);
  if (!caller.empty() && write(fds[1], caller.data(), caller.size()) < 0) std::abort();
  if (!caller.empty() && (caller[0] & 1) != 0) shutdown(fds[1], SHUT_WR);  // hang-up

  for (size_t i = 0; i + 1 < steps.size(); i += 2) {
    const uint8_t what = static_cast<uint8_t>(steps[i]);
    const uint8_t value = static_cast<uint8_t>(steps[i + 1]);
    const uint16_t port =
        (what & 0x08) != 0 ? static_cast<uint16_t>(0x20 + (what & 1)) : kBase + (what & 7);
    if ((what & 0x10) != 0) {
      outb(port, value);
    } else {
      inb(port);
    }
  }
  pc_machine_reset();
  reset_interrupt_vectors();
  close(fds[1]);
  return 0;
}
