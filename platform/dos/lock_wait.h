#pragma once

#include <chrono>

#include "platform/dos/dos_error.h"

// Waiting for a file lock that another program holds: a door on another node,
// the sysop's tool, a backup. A stuck holder must neither hang the program for
// ever nor make it deaf to a caller who hangs up, so the wait goes in short
// slices, asks between them whether to go on, and gives up after a limit.
//
//   DosError error = wait_for_lock(fd);   // kDosOk: held; 33: still held elsewhere

// How long a wait lasts before it gives up.
constexpr std::chrono::milliseconds kLockWaitLimit{10000};

// Called between the slices of every wait. It returns to go on waiting, or
// ends the program (throws): the door puts its carrier check here, so that a
// hang-up or a SIGTERM during a wait ends the call the usual way. None by
// default; nullptr removes it.
using LockWaitCheck = void (*)();
void set_lock_wait_check(LockWaitCheck check);
// Runs that check (when there is one): for the other short waits on a file,
// a network file system's client catching up with its server.
void run_lock_wait_check();

// Tests: another limit than kLockWaitLimit; returns the one before.
std::chrono::milliseconds set_lock_wait_limit(std::chrono::milliseconds limit);

// Takes an exclusive advisory lock (flock) on the open file `fd`: kDosOk once
// it is held; kDosLockViolation (33) when another holder kept it for the whole
// limit; the DOS code of any other failure.
DosError wait_for_lock(int fd);
