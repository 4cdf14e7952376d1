/*
 * Translates one key read from ncurses into the scan code and character that a PC keyboard gives.
 * KEY_ codes are matched one by one; everything else is reduced to a CP437 byte and handed to
 * key_for_char. Nothing is kept between calls.
 */
#include "platform/console/terminal_keys.h"

#include <curses.h>

#include "platform/bios/pc_keys.h"
#include "platform/screen/cp437.h"

namespace {

std::optional<BiosKey> function_key(int code) {
  // ncurses numbers F13 to F24 as shifted F1 to F12 and F25 to F36 as the
  // Ctrl ones, as xterm-like terminals send them.
  for (int f = 1; f <= 10; ++f) {
    // With f = 10, KEY_F(10) gives 0x3B + 9 = 0x44, and KEY_F(34) gives the Ctrl-F10 code.
    if (code == KEY_F(f)) return BiosKey{static_cast<uint8_t>(kScanF1 + f - 1), 0};
    if (code == KEY_F(f + 12)) return BiosKey{static_cast<uint8_t>(kScanShiftF1 + f - 1), 0};
    if (code == KEY_F(f + 24)) return BiosKey{static_cast<uint8_t>(kScanCtrlF1 + f - 1), 0};
  }
  // Matched unshifted only: KEY_F(23), KEY_F(24), KEY_F(35) and KEY_F(36) come back empty.
  if (code == KEY_F(11)) return BiosKey{kScanF11, 0};
  if (code == KEY_F(12)) return BiosKey{kScanF12, 0};
  switch (code) {
    case KEY_HOME:
    case KEY_A1: return BiosKey{kScanHome, 0};
    case KEY_END:
    case KEY_C1: return BiosKey{kScanEnd, 0};
    case KEY_PPAGE:
    case KEY_A3: return BiosKey{kScanPgUp, 0};
    case KEY_NPAGE:
    case KEY_C3: return BiosKey{kScanPgDn, 0};
    case KEY_UP: return BiosKey{kScanUp, 0};
    case KEY_DOWN: return BiosKey{kScanDown, 0};
    case KEY_LEFT: return BiosKey{kScanLeft, 0};
    case KEY_RIGHT: return BiosKey{kScanRight, 0};
    case KEY_IC: return BiosKey{kScanIns, 0};
    case KEY_DC: return BiosKey{kScanDel, 0};
    case KEY_BACKSPACE: return key_for_char(8);
    case KEY_ENTER: return key_for_char(13);
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<BiosKey> bios_key_from_curses(int code, bool is_function_key) {
  // The flag must be tested first, since KEY_ codes overlap real characters: 259 is KEY_UP with it
  // and U+0103 without.
  if (is_function_key) return function_key(code);
  if (code == 127) return key_for_char(8);  // most terminals send DEL for Backspace
  if (code == '\n') return key_for_char(13);
  if (code >= 0 && code < 0x80) return key_for_char(static_cast<uint8_t>(code));
  const int ch = unicode_to_cp437(static_cast<char32_t>(code));
  if (ch < 0) return std::nullopt;
  return key_for_char(static_cast<uint8_t>(ch));
}
