#include <string>

#include "comms/door_call.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "platform/bios/bios_video.h"

void clear_screen() {
  bios_scroll_up(0, 0x07, 0, 0, 22, 79);
  bios_set_cursor(0, 0);
  // Erase-display homes the cursor on ANSI.SYS but not on VT100-class
  // terminals, most callers' today: the home code makes both draw from the top.
  if (!door_call.LocalMode) serial_send(door_call.Ansi ? "\x1b[2J\x1b[H" : "\x0c");
}

void locate(int line, int column) {
  bios_set_cursor(static_cast<uint8_t>(line - 1), static_cast<uint8_t>(column - 1));
  // The caller gets the position code whatever Ansi says.
  if (!door_call.LocalMode) {
    serial_send("\x1b[" + std::to_string(line) + ";" + std::to_string(column) + "H");
  }
}
