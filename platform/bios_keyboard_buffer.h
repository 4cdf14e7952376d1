#pragma once

#include "platform/bios_keyboard.h"

// The feeding side of the BIOS keyboard, for the console backends.
void bios_push_key(BiosKey key);
void bios_clear_keys();
// Called before each look at the buffer, to move keys that have arrived into
// it without blocking.
using KeyPump = void (*)();
void bios_set_key_pump(KeyPump pump);
// Called by bios_read_key while the buffer is empty: blocks until input may
// have arrived (or a short deadline passes) instead of spinning.
using KeyWait = void (*)();
void bios_set_key_wait(KeyWait wait);
