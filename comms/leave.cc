#include "comms/leave.h"

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/door_colours.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "platform/bios/bios_video.h"
#include "platform/dos/dos_console.h"
#include "platform/process/program_exit.h"
#include "platform/wire/line_hangup.h"

void leave_door() {
  put_ansi(ansi::kLightGrey);
  dos_console_set_attribute(0x07);
  put_text("\r\n\r\nThis Door Is Another Fine Production Of Morvane.\r\n");
  put_text("\r\nReturning You To " + door_call.BbsName + ".\r\n\r\n");
  wait_seconds(1);
  // DTR stays on: the modem keeps the call for the BBS.
  if (!door_call.LocalMode) serial_close();
  // Files still open are closed as the program unwinds from end_program.
  bios_set_cursor(0, 0);
  end_program(0);
}

void lost_carrier() {
  serial_close();
  // Nobody is on the line any more: what follows is for the sysop's screen.
  door_call.LocalMode = true;
  put_text("\r\n\r\nLost Carrier!\r\n\r\n");
  end_program(0);
}

void end_call_if_line_gone() {
  if (line_hung_up()) lost_carrier();
  serial_check_carrier();
}
