// A small door session on the local console: lines typed with input_line are
// echoed on the screen until the caller types Q, goes quiet for four minutes,
// runs out of time or the sysop presses F8. The first argument is the minutes
// the caller has (60 by default). Used to try the console by hand and by the
// terminal tests.
#include <cstdlib>
#include <string>

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/keys.h"
#include "comms/leave.h"
#include "comms/output.h"
#include "platform/bios/bios_video.h"
#include "platform/console/console.h"
#include "platform/process/program_exit.h"

namespace {

void run(int minutes) {
  door_call.LocalMode = true;
  door_call.Crlf = "\r\n";
  door_call.BbsName = "The Echo Board";
  door_call.MinutesAtStart = static_cast<int16_t>(minutes);
  bios_scroll_up(0, 0x07, 0, 0, 24, 79);
  bios_set_cursor(0, 0);
  put_text("\x1b[0;37m");
  set_cursor_visible(1);
  door_call.StartTime = door_call.LastCheckTime = door_clock();

  // Something standing on the status rows, to see that the window leaves them be.
  bios_scroll_up(0, 0x71, 23, 0, 24, 79);
  set_cursor(23 << 8);
  write_status_text(" Console Echo      [F8] = Back To The BBS      [\x18\x19] = \xf1Time");
  set_cursor(0);

  for (;;) {
    check_time_left();
    put_text("\x1b[0;1;36m[" + std::to_string(door_call.MinutesLeft) +
             " Min] \x1b[0;37mType A Line: ");
    std::string line(40, ' ');
    input_line(line);
    if (line == "Q") leave_door();
    print_line("You Typed: " + line, 0, 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int minutes = argc > 1 ? std::atoi(argv[1]) : 60;
  try {
    ConsoleSession console;
    run(minutes > 0 ? minutes : 60);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return 0;
}
