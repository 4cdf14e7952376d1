/*
 * Fills door_call from CHAIN.TXT, choosing fields by line number, and returns 1 when there is no
 * such file.
 */
#include "common/text_file.h"
#include "comms/caller_name.h"
#include "comms/door_call.h"
#include "comms/drop_file_values.h"
#include "comms/drop_files.h"
#include "platform/dos/dos_file.h"

int16_t read_chain_txt() {
  const std::string name = drop_file_name("CHAIN.TXT");
  if (!dos_file_exists(name)) return 1;
  DoorCall& call = door_call;
  TextFile file(name);
  // All 30 lines are read although the last one used is 23, so a file with fewer lines fails as
  // input past end.
  for (int line_number = 1; line_number <= 30; ++line_number) {
    std::string line = file.read_line();
    switch (line_number) {
      case 3:
        call.UserName = line;
        split_caller_name();
        break;
      case 8: call.LastCallDate = line; break;
      case 10: call.ScreenLines = drop_number16(line); break;
      case 11: call.SecurityLevel = drop_number16(line); break;
      case 14: call.Ansi = drop_number16(line) != 0; break;
      case 16: call.MinutesAtStart = drop_minutes_of_seconds(line); break;
      case 20:
        call.BaudRate = drop_number32(line);
        call.PortRate = call.BaudRate;
        break;
      case 21: call.ComPort = drop_number16(line); break;
      case 23: call.SysopName = line; break;
      default: break;  // not used
    }
  }
  file.close();
  substitute_sysop_name();
  call.LocalMode = call.BaudRate == 0;
  return 0;
}
