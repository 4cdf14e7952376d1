#include "comms/keys.h"

#include "comms/chat.h"
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/door_colours.h"
#include "comms/dos_shell.h"
#include "comms/in_chat.h"
#include "comms/leave.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "comms/status_line.h"
#include "platform/bios/bios_keyboard.h"

namespace {

const std::string kAnsiAnyKey = std::string(ansi::kYellowOnBlack) + "Press " +
                                ansi::kForegroundRed + "Any Key" + ansi::kForegroundYellow +
                                " To Continue" + ansi::kReset + " ";

int16_t upper_unless_kept(int16_t code) {
  if (door_call.KeepCase || InChat) return code;
  return code >= 'a' && code <= 'z' ? static_cast<int16_t>(code - 'a' + 'A') : code;
}

[[noreturn]] void return_caller_to_bbs() {
  put_ansi(ansi::kLightRed);
  print_line("\r\n\r\nReturning You To The BBS", 1, 1);
  wait_seconds(2);
  leave_door();
}

}  // namespace

int16_t get_key() {
  update_status_clock();
  check_time_left();

  if (!door_call.LocalMode && serial_rx_empty() == 0) {
    const int16_t c = serial_receive();
    if (c <= 0) return 0;
    return upper_unless_kept(c);
  }
  // A quiet line is never received from, so a caller who hung up would hold
  // the node until an idle or time limit (for ever at an untimed question).
  // Looking at the carrier on every poll ends such a call at once. A local
  // call has no carrier, but the board (or the terminal closing) still ends
  // it with SIGHUP or SIGTERM: the same clean ending as a hang-up.
  end_call_if_line_gone();

  if (!bios_key_waiting()) return 0;
  const int16_t code = key_code(bios_read_key());

  // The sysop's keys.
  switch (code) {
    case 0x100 + kScanF5:
      // No shell unless the sysop named one: the local terminal may be a
      // caller's line.
      if (!dos_shell_enabled()) return 0;
      dos_shell();
      return 13;
    case 0x100 + kScanF10:
      if (InChat) return 0;
      chat();
      return 13;
    case 0x100 + kScanHome: draw_status(0); return kStatusKeyHandled;
    case 0x100 + kScanEnd: draw_status(2); return kStatusKeyHandled;
    case 0x100 + kScanPgDn: draw_status(4); return kStatusKeyHandled;
    case 0x100 + kScanF8: return_caller_to_bbs();
    case kKeyCtrlF10: return kKeyCtrlF10;
    case 0x100 + kScanUp:
      door_call.TimeAdjust = static_cast<int16_t>(door_call.TimeAdjust + 5);
      return 0;
    case 0x100 + kScanDown:
      door_call.TimeAdjust = static_cast<int16_t>(door_call.TimeAdjust - 5);
      return 0;
    default: break;
  }
  if (code == 0) return 0;
  const int16_t result = upper_unless_kept(code);
  return result < 255 ? result : 0;
}

int32_t LastActivity = 0;

namespace {

int16_t wait_for_key() {
  int16_t k = get_key();
  while (k == 0) {
    check_idle();
    k = get_key();
  }
  return k;
}

}  // namespace

void input_line(std::string& buffer) {
  put_ansi(ansi::kWhite);
  const size_t max = buffer.size();
  size_t count = 0;
  for (;;) {
    LastActivity = door_clock();
    // get_key has upper-cased a letter already, unless the case is kept.
    const int16_t k = wait_for_key();
    if (k == kStatusKeyHandled) {
      put_ansi(ansi::kWhite);
      continue;
    }
    if (k == 13) break;
    if (is_backspace(k) && count > 0) {
      erase_chars(1);
      --count;
      buffer[count] = ' ';
    } else if (k >= 32 && k <= 126 && count < max) {
      buffer[count] = static_cast<char>(k);
      put_text(std::string(1, static_cast<char>(k)));
      ++count;
    }
  }
  buffer = trim_field(buffer);
  new_lines(1);
}

void press_any_key() {
  print_line(door_call.Ansi ? kAnsiAnyKey : "Press Any Key To Continue ", 0, 0);
  LastActivity = door_clock();
  for (;;) {
    check_idle();
    const int16_t k = get_key();
    if ((k >= 32 && k <= 126) || k == 11 || k == 24 || k == 13) break;
  }
  // Exactly the prompt's 26 visible characters go again.
  if (door_call.Ansi) {
    put_ansi("\x1b[26D\x1b[K");
  } else {
    erase_chars(26);
  }
  put_ansi(ansi::kLightGrey);
}

void check_idle() {
  door_call.LastCheckTime = door_clock();
  if (door_call.LastCheckTime - LastActivity <= 240) {
    check_time_left();
    return;
  }
  put_ansi(ansi::kLightRed);
  print_line("\r\n\r\nNo Response In 4 Minutes!", 1, 1);
  put_ansi(ansi::kLightGrey);
  wait_seconds(2);
  leave_door();
}
