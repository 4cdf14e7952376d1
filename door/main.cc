// ztdoor: the quiz and poll door a BBS runs for one caller.
//   ztdoor CONFIG-FILE
//   ztdoor --watch PATH     the sysop's screen of a door serving it on PATH (ZT_WATCH)
#include <string>

#include "common/program_info.h"
#include "door/door_usage.h"
#include "door/run_door.h"
#include "platform/console/console.h"
#include "platform/console/ending_note.h"
#include "platform/console/watch_client.h"
#include "platform/process/program_exit.h"
#include "platform/wire/line_hangup.h"

int main(int argc, char** argv) {
  if (int code = 0; answer_program_info(argc, argv, "ztdoor", kDoorUsage, &code)) return code;
  if (argc >= 2 && std::string(argv[1]) == "--watch") return watch_door(argc == 3 ? argv[2] : "");
  // The command line as one text, the way the board wrote it.
  std::string command_line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) command_line += ' ';
    command_line += argv[i];
  }
  // A board may hang up or stop the door while it is still starting: from
  // the first moment that is the clean ending of a lost call, never a death
  // by the signal.
  watch_line_hangup();
  int code = 0;
  try {
    // The console is stopped (the terminal given back) on every way out.
    ConsoleSession console;
    RunDoor(command_line);
  } catch (const ProgramExit& exit) {
    code = exit.code;
  } catch (...) {
    // An error inside the fatal-error handler itself: nothing more to show,
    // but the console is still given back on the way out.
  }
  // The terminal is the sysop's again: the board's log learns why we ended.
  write_ending_note("ztdoor");
  return code;
}
