#pragma once

#include <cstdint>

// The PC BIOS keyboard (interrupt 16h), fed by the console backend.
// A key is a word: scan code in the high byte, character code in the low byte,
// as function 00h returns it. Keys without a character (F-keys, arrows) have
// character code 0.
struct BiosKey {
  uint8_t scan;
  uint8_t ascii;
};

// Function 01h: true when a key is waiting; *key (when given) is that key,
// which stays in the buffer.
bool bios_key_waiting(BiosKey* key = nullptr);
// Function 00h: waits for a key and takes it out of the buffer.
BiosKey bios_read_key();

// Scan codes of the keys the door acts on.
enum BiosScan : uint8_t {
  kScanF1 = 0x3B,
  kScanF5 = 0x3F,
  kScanF8 = 0x42,
  kScanF10 = 0x44,
  kScanHome = 0x47,
  kScanUp = 0x48,
  kScanPgUp = 0x49,
  kScanEnd = 0x4F,
  kScanDown = 0x50,
  kScanPgDn = 0x51,
  kScanCtrlF10 = 0x67,
};
