#pragma once

#include <cstdint>

// The PC BIOS keyboard (interrupt 16h), fed by the console backend.
// A key is a word: scan code in the high byte, character code in the low byte,
// as function 00h returns it. Keys without a character (F-keys, arrows,
// Alt-letters) have character code 0.
struct BiosKey {
  uint8_t scan;
  uint8_t ascii;
  bool operator==(const BiosKey&) const = default;
};

// The key as one code: its character code, or 100h + the scan code for a key
// without one (F1 13Bh, Up 148h).
int16_t key_code(BiosKey key);

// Function 01h: true when a key is waiting; *key (when given) is that key,
// which stays in the buffer. Finding none may give up the time slice.
bool bios_key_waiting(BiosKey* key = nullptr);
// The same look for code that is busy sending output and only glances at the
// keyboard between lines (a sysop key, a stop key): it never gives up the
// time slice, however often it finds nothing.
bool bios_key_glance(BiosKey* key = nullptr);
// Function 00h: waits for a key and takes it out of the buffer.
BiosKey bios_read_key();

// Scan codes of the keys without a character code.
enum BiosScan : uint8_t {
  kScanF1 = 0x3B,
  kScanF2 = 0x3C,
  kScanF3 = 0x3D,
  kScanF4 = 0x3E,
  kScanF5 = 0x3F,
  kScanF6 = 0x40,
  kScanF7 = 0x41,
  kScanF8 = 0x42,
  kScanF9 = 0x43,
  kScanF10 = 0x44,
  kScanHome = 0x47,
  kScanUp = 0x48,
  kScanPgUp = 0x49,
  kScanLeft = 0x4B,
  kScanRight = 0x4D,
  kScanEnd = 0x4F,
  kScanDown = 0x50,
  kScanPgDn = 0x51,
  kScanIns = 0x52,
  kScanDel = 0x53,
  kScanShiftF1 = 0x54,
  kScanCtrlF1 = 0x5E,
  kScanCtrlF10 = 0x67,
  kScanAltF1 = 0x68,
  kScanF11 = 0x85,
  kScanF12 = 0x86,
};
