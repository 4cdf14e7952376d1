#include "comms/door_call.h"
#include "comms/leave.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "platform/process/program_exit.h"

void lost_carrier() {
  serial_close();
  // Nobody is on the line any more: what follows is for the sysop's screen.
  door_call.LocalMode = true;
  put_text("\r\n\r\nLost Carrier!\r\n\r\n");
  end_program(0);
}
