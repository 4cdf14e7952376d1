#pragma once

#include <cstdint>

// The PC's interrupt vector table, as DOS lets programs read and change it.
// A vector holds a plain function; "far pointer" comparisons become pointer
// comparisons.
using InterruptHandler = void (*)();

// DOS function 35h: the handler of a vector.
InterruptHandler dos_get_vector(uint8_t number);
// DOS function 25h: points a vector at a handler. Pointing the Ctrl-Break
// vector (23h) anywhere but DOS's own handler makes Ctrl-C and Ctrl-Break
// (SIGINT on the local terminal) run that handler instead of ending the program.
void dos_set_vector(uint8_t number, InterruptHandler handler);

// Runs a vector's handler as a hardware interrupt: one interrupt at a time,
// on the calling (host) thread. Used by the interrupt controller.
void run_interrupt(uint8_t number);
// True on a thread while it runs an interrupt handler.
bool in_interrupt();

// Back to the table a machine starts with (tests).
void reset_interrupt_vectors();

constexpr uint8_t kCtrlBreakVector = 0x23;
