#pragma once

#include <functional>

// Giving up the time slice. DOS programs poll; here a poll that finds nothing
// blocks until input may have arrived on some source, or a short deadline
// passes, so an idle program costs next to no CPU.

// Blocks for at most max_ms, returning early on idle_wake or on input the
// console has (once a console is started, it installs the waiter).
void idle_wait(int max_ms);
// From any thread (the serial interrupt thread after it fills the ring) or a
// signal handler: ends the current idle_wait, or the next one at once.
void idle_wake();

// Output that devices collect (the UARTs' transmit FIFOs) goes out when the
// program gives up the time slice: at every idle_wait, every key poll that
// finds nothing, every wait for time to pass. A flusher runs on the
// program's thread.
void idle_add_flusher(const void* owner, std::function<void()> flusher);
void idle_remove_flusher(const void* owner);
void idle_flush();

// The console backend's waiter: blocks on the wake descriptor and its own.
using IdleWaiter = void (*)(int max_ms);
void set_idle_waiter(IdleWaiter waiter);
// The descriptor idle_wake makes readable, for waiters to poll; and the call
// that clears it after a wake.
int idle_wake_fd();
void idle_clear_wake();
