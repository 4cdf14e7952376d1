#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The door's own driver for the 16550 UART of the caller's line: receive by
// interrupt into a ring, send by polling with CTS flow control, carrier
// checked on every send and receive (lost carrier ends the program).
//
// What each COM port is wired to comes from ZTDOOR_COM1 ... ZTDOOR_COM4 (a tty
// path, tcp:HOST:PORT, connect:HOST:PORT, fd:N, stdio; ",raw" or ",telnet" on
// a socket); see platform/wire/wire_setting.h. COM3 and COM4 have no fixed place:
// ",base=HEX,irq=N" on their setting puts the UART where the door's
// configuration lines 5 and 6 say, e.g. ZTDOOR_COM3=fd:3,base=3E8,irq=5 for
// serial_open(2, rate, 5, 0x3E8). Without them COM3 is 3E8h IRQ 4, COM4 2E8h
// IRQ 3.
//
// serial_close is safe at any time: twice, before any open, while unwinding.

// 0 = installed; 1 = bad port index, bad interrupt line or no UART.
int16_t serial_open(int16_t port_index, int32_t rate, int16_t irq, int16_t base);
// 0 = done; 1 = no UART; 2 = bad arguments. Rate 0 keeps the line's speed;
// rates above 65535 are divided in full (115200 gives divisor 1).
int16_t serial_set_line(int16_t parity, int16_t data_bits);
void serial_close();
void serial_send_byte(uint8_t byte);
void serial_send(const std::string& text);
// A block of output handed over a text at a time (a display's 1 KB block,
// cut into lines): serial_send's look at carrier, clear to send and the
// transmitter is made at the block's first text and serves the rest, and
// the texts reach the transmit register in one string write at the block's
// end, or before whatever else the driver is asked to do (a prompt, a key
// taken, a hang-up), so nothing on the line comes in another order. What
// the line does meanwhile is the wire's: bytes handed on after the carrier
// has gone reach nobody.
void serial_start_block();
void serial_send_in_block(std::string_view text);
void serial_end_block();
// Next byte 0..255 taken from the ring, or -1 when it is empty.
int16_t serial_receive();
// 1 when the ring is empty, else 0.
int16_t serial_rx_empty();
// A waiting local key (character code, or scan code + 100h), else the next ring
// byte (left in place), else 0.
int16_t serial_peek_any();
// serial_peek_any's look at the ring alone: the next byte (left in place), else 0.
int16_t serial_peek_ring();
void serial_flush();
void serial_set_dtr(int16_t on);
void disable_ctrl_break();
// The carrier check of the sending and receiving operations, on its own: ends
// the call through lost_carrier when carrier is gone; nothing while the
// driver is not installed.
void serial_check_carrier();
// True between a successful serial_open and serial_close.
bool serial_installed();
