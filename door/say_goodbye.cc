#include "door/say_goodbye.h"

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/door_colours.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "comms/show_file.h"
#include "door/number_text.h"
#include "platform/process/program_exit.h"

void SayGoodbye() {
  if (!door_call.LocalMode) {
    // LastCheckTime is the time check of the "G" key itself.
    int32_t minutes = (door_call.LastCheckTime - door_call.StartTime) / 60;
    new_lines(1);
    put_ansi(ansi::kYellow);
    print_line("Thanks For Calling " + door_call.BbsName + ", ", 0, 0);
    put_ansi(ansi::kWhite);
    print_line(door_call.FirstName, 0, 1);
    new_lines(1);
    put_ansi(ansi::kLightCyan);
    print_line("Time Online : " + LongNumberText(minutes) + " Mins.", 0, 1);
    // GenDir is empty except with DOOR.SYS, so the name may be "\ENEWS" itself;
    // a missing file shows nothing.
    show_file(door_call.GenDir + "\\ENEWS");
    wait_seconds(3);
    serial_set_dtr(0);
    serial_close();
  }
  end_program(62);
}
