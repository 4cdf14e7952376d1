/*
 * Opens the line of a remote call, or for a local one only starts watching for the board's hang-up
 * signals, then draws the status line and clears the door window. ComPort, PortRate and LocalMode
 * must already be filled in.
 */
#include "comms/open_comm_port.h"

#include "comms/door_call.h"
#include "comms/lock_wait_hook.h"
#include "comms/output.h"
#include "comms/serial.h"
#include "comms/status_line.h"
#include "platform/console/ending_note.h"
#include "platform/pc/pc_machine.h"
#include "platform/process/program_exit.h"
#include "platform/wire/line_hangup.h"

void open_comm_port(int16_t irq, int16_t base) {
  DoorCall& call = door_call;
  watch_call_in_lock_waits();
  if (!call.LocalMode) {
    // Ports count from 0 here: COM2 is passed as 1.
    bool opened =
        serial_open(static_cast<int16_t>(call.ComPort - 1), call.PortRate, irq, base) == 0;
    if (opened && serial_set_line(0, 8) != 0) {
      serial_close();
      opened = false;
    }
    if (!opened) {
      // Must precede put_text, which would otherwise send to the port that failed.
      call.LocalMode = true;
      const std::string port = "COM" + std::to_string(call.ComPort) + ": ";
      std::string why = com_problem(call.ComPort - 1);
      // Avoids naming the port twice.
      if (why.rfind(port, 0) != 0) why = port + why;
      note_ending("Could Not Initialize Communications Port! " + why);
      put_text(call.Crlf + call.Crlf + "Could Not Initialize Communications Port!" + call.Crlf);
      end_program(0);
    }
  } else {
    // No line opens, whose wire would watch for these; get_key looks.
    watch_line_hangup();
  }
  draw_status(0);
  disable_ctrl_break();
  clear_screen();
}
