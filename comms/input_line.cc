/*
 * Reads one line of typed text into a buffer of fixed length, echoing each key, and keeps the idle
 * check running while it waits.
 */
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/keys.h"
#include "comms/output.h"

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
  put_ansi("\x1b[0;1;37m");
  const size_t max = buffer.size();
  size_t count = 0;
  for (;;) {
    // Restarted for each key, so the idle limit runs between keys, not over the whole line.
    LastActivity = door_clock();
    int16_t k = wait_for_key();
    if (k == kStatusKeyHandled) {
      put_ansi("\x1b[0;1;37m");
      continue;
    }
    if (k == 13) break;
    if (is_backspace(k) && count > 0) {
      erase_chars(1);
      --count;
      // Blanked so that trim_field drops it at the end.
      buffer[count] = ' ';
    } else if (k >= 32 && k <= 126 && count < max) {
      if (!door_call.KeepCase && k >= 'a' && k <= 'z') k = static_cast<int16_t>(k - 'a' + 'A');
      buffer[count] = static_cast<char>(k);
      put_text(std::string(1, static_cast<char>(k)));
      ++count;
    }
  }
  buffer = trim_field(buffer);
  new_lines(1);
}
