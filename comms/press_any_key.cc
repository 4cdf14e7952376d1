/*
 * Shows a prompt, waits for an accepted key, then wipes the prompt and resets the colour.
 */
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/keys.h"
#include "comms/output.h"

void press_any_key() {
  print_line(door_call.Ansi ? "\x1b[1;33;40mPress \x1b[31mAny Key\x1b[33m To Continue\x1b[0m "
                            : "Press Any Key To Continue ",
             0, 0);
  // Silence from before the prompt must not count against the caller.
  LastActivity = door_clock();
  for (;;) {
    check_idle();
    const int16_t k = get_key();
    // Besides printable characters, Ctrl-K, Ctrl-X and Enter are accepted.
    if ((k >= 32 && k <= 126) || k == 11 || k == 24 || k == 13) break;
  }
  // Exactly the prompt's 26 visible characters go again.
  if (door_call.Ansi) {
    put_ansi("\x1b[26D\x1b[K");
  } else {
    erase_chars(26);
  }
  put_ansi("\x1b[0;37m");
}
