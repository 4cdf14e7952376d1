/*
 * Fills door_call from the 32 lines of SFDOORS.DAT, choosing fields by line number, and returns 1
 * when there is no such file.
 */
#include "common/text_file.h"
#include "comms/caller_name.h"
#include "comms/door_call.h"
#include "comms/drop_file_values.h"
#include "comms/drop_files.h"
#include "comms/output.h"
#include "platform/dos/dos_file.h"

int16_t read_sfdoors_dat() {
  const std::string name = drop_file_name("SFDOORS.DAT");
  if (!dos_file_exists(name)) return 1;
  DoorCall& call = door_call;
  TextFile file(name);
  for (int line_number = 1; line_number <= 32; ++line_number) {
    std::string line = file.read_line();
    switch (line_number) {
      case 2:
        call.UserName = line;
        split_caller_name();
        break;
      case 3: call.Password = trim_field(line); break;
      case 5: call.BaudRate = drop_number32(line); break;
      case 6: call.ComPort = drop_number16(line); break;
      case 7: call.MinutesAtStart = drop_number16(line); break;
      case 9: call.BbsDir = line; break;
      case 10: call.Ansi = drop_flag(line); break;
      case 11: call.SecurityLevel = drop_number16(line); break;
      case 19: call.PortRate = drop_flag(line) ? call.BaudRate : 19200; break;
      case 24:
        call.NodeNumber = drop_number16(line);
        call.NodeGiven = true;
        break;
      case 31: call.HomePhone = line; break;
      case 32: call.City = line; break;
      default: break;  // not used
    }
  }
  file.close();
  substitute_sysop_name();
  call.LocalMode = call.BaudRate == 0;
  return 0;
}
