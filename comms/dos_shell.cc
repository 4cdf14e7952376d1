#include "comms/dos_shell.h"

#include <cstdlib>
#include <string>

#include "comms/current_dir.h"
#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/keys.h"
#include "comms/leave.h"
#include "comms/output.h"
#include "comms/status_line.h"
#include "platform/bios/bios_video.h"
#include "platform/console/shell.h"
#include "platform/wire/line_hangup.h"

namespace {

std::string shell_program() {
  const char* shell = getenv("ZT_SHELL");
  return shell != nullptr ? shell : "";
}

}  // namespace

bool dos_shell_enabled() { return !shell_program().empty(); }

void dos_shell() {
  std::string shell = shell_program();
  if (shell.empty()) return;
  time_credit(1);
  print_line(
      door_call.Crlf + door_call.Crlf + door_call.SysopName + " Has Exited To Dos, Please Wait ...",
      1, 1);
  std::string dir = get_current_dir();
  // The serial driver stays installed: the caller's bytes keep arriving in
  // the receive ring while the shell runs. A caller who hangs up meanwhile is
  // seen when the shell is over; a board that hangs up or stops the door
  // does not wait for the sysop: the shell is ended and so is the call.
  run_shell(shell, line_hangup_cut_off());
  if (line_hung_up()) lost_carrier();
  set_current_dir(dir);
  bios_scroll_up(0, 0x07, 0, 0, 24, 79);
  set_cursor(0);
  draw_status(0);
  LastActivity = door_clock();
  time_credit(0);
  print_line(door_call.Crlf + "I'm Back!", 1, 1);
}
