#pragma once

#include <string>

class Uart16550;

// The emulated PC's devices: the 8259 at 20h/21h and a 16550 on each COM
// port that has a wire (setting ZTDOOR_COMn, see wire_setting.h). Built at
// the first I/O access; each UART opens its wire at its own first access.
//
//   COM1 3F8h IRQ 4   COM2 2F8h IRQ 3   COM3 3E8h IRQ 4   COM4 2E8h IRQ 3
//
// COM3 and COM4 move with base= and irq= in their settings, so that the
// door's configuration can name where they are.
void pc_machine_start();
// Tears the devices down (interrupt threads stopped, wires closed) and puts
// the controller and the vector table back; the next I/O access builds the
// machine again from the settings as they are then. For tests.
void pc_machine_reset();

// The UART of a COM port, or nullptr.
Uart16550* com_uart(int com_index);
// Why a port has no working UART (a bad setting, a wire that did not open);
// empty when it is fine.
std::string com_problem(int com_index);
