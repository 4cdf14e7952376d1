#pragma once

#include <cstdint>

// Opens the caller's line on ComPort at PortRate, 8 data bits, no parity,
// unless the call is local. irq and base (configuration lines 5 and 6; 0 for
// "NONE") matter for ports 3 and 4 only. Ends the program when the port
// cannot be opened.
void open_comm_port(int16_t irq, int16_t base);
