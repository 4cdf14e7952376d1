#pragma once

#include <cstdint>

#include "platform/bios/bios_keyboard.h"

// The feeding side of the BIOS keyboard, for the console backends.

// Where a key was typed: at this process's own console, or at a watcher's
// terminal (watch_server.h). The one sysop key that acts where the sysop sits,
// the shell, asks which.
enum class KeySource : uint8_t { kConsole, kWatcher };

// False when the type-ahead buffer is full and the key was not taken.
bool bios_push_key(BiosKey key, KeySource source = KeySource::kConsole);
// Where the key that bios_read_key took last was typed.
KeySource bios_last_key_source();
bool bios_key_buffer_full();
void bios_clear_keys();
// Keys taken out of the buffer so far: a program that takes keys is busy.
uint64_t bios_keys_taken();

// Called before each look at the buffer, to move keys that have arrived into
// it without blocking.
using KeyPump = void (*)();
void bios_set_key_pump(KeyPump pump);
// Called by bios_read_key while the buffer is empty: blocks until input may
// have arrived (or a short deadline passes) instead of spinning.
using KeyWait = void (*)();
void bios_set_key_wait(KeyWait wait);
// Called by bios_key_waiting when it finds the buffer empty: a program polling
// the keyboard is the sign of an idle DOS program, so this may give up the
// time slice (and does when nothing else happened since the last empty poll).
using KeyIdle = void (*)();
void bios_set_key_idle(KeyIdle idle);
// Called by bios_key_glance when it finds the buffer empty: the program is
// busy, so this only keeps the local screen up to date.
using KeyGlance = void (*)();
void bios_set_key_glance(KeyGlance glance);
