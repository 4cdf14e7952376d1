// A caller's line, end to end: opens COM1 as its setting ZTDOOR_COM1 wires it,
// echoes every byte the caller types until the caller hangs up (or sends
// Ctrl-D), then reports on standard error whether the port's interrupt vector
// is back as it was. Exit code 0 when it is.
//
//   ZTDOOR_COM1=tcp:127.0.0.1:2323 line_echo [rate]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "comms/door_call.h"
#include "comms/serial.h"
#include "platform/pc/interrupt_vectors.h"
#include "platform/pc/io_ports.h"
#include "platform/pc/pc_machine.h"
#include "platform/process/program_exit.h"

int main(int argc, char** argv) {
  int32_t rate = argc > 1 ? std::atoi(argv[1]) : 2400;
  InterruptHandler before = dos_get_vector(0x0C);
  int code = 0;
  try {
    if (serial_open(0, rate, 0, 0) != 0 || serial_set_line(0, 8) != 0) {
      std::fprintf(stderr, "line_echo: COM1 did not open: %s\n", com_problem(0).c_str());
      serial_close();
      return 2;
    }
    disable_ctrl_break();
    door_call.LocalMode = false;
    serial_send("echo ready\r\n");
    for (;;) {
      int16_t c = serial_receive();
      if (c == 4) break;
      if (c < 0) {
        io_wait();
        continue;
      }
      serial_send_byte(static_cast<uint8_t>(c));
    }
    serial_close();
  } catch (const ProgramExit& e) {
    code = e.code;
    std::fprintf(stderr, "line_echo: hang-up seen\n");
  }
  bool restored = dos_get_vector(0x0C) == before && !serial_installed();
  std::fprintf(stderr, "line_echo: vector %s\n", restored ? "restored" : "NOT restored");
  return restored ? code : 3;
}
