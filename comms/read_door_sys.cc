#include "common/text_file.h"
#include "comms/caller_name.h"
#include "comms/door_call.h"
#include "comms/drop_file_values.h"
#include "comms/drop_files.h"
#include "comms/output.h"
#include "platform/dos/dos_file.h"

namespace {

// A board that says it runs one node (line 40, or a GAP board without its
// multi-node marker) gives node 0, which names no node at all.
void no_node() {
  door_call.NodeNumber = 0;
  door_call.NodeGiven = false;
}

}  // namespace

int16_t read_door_sys() {
  const std::string name = drop_file_name("DOOR.SYS");
  if (!dos_file_exists(name)) return 1;
  DoorCall& call = door_call;
  TextFile file(name);
  int line_number = 0;
  auto next = [&] {
    ++line_number;
    return file.read_line();
  };
  std::string line;
  while (line_number < 35) {
    line = next();
    switch (line_number) {
      case 1: call.ComPort = drop_port_digit(line); break;
      case 2: call.BaudRate = drop_number32(line); break;
      case 4:
        call.NodeNumber = drop_number16(line);
        call.NodeGiven = true;
        break;
      case 5:
        if (!line.empty() && line[0] == 'N') {
          call.PortRate = call.BaudRate;
        } else if (!line.empty() && line[0] == 'Y') {
          call.PortRate = 19200;
        } else {
          call.PortRate = drop_number32(line);
        }
        break;
      case 10:
        call.UserName = line;
        split_caller_name();
        break;
      case 11: call.City = line; break;
      case 12: call.HomePhone = line; break;
      case 13: call.WorkPhone = line; break;
      case 14: call.Password = trim_field(line); break;
      case 15: call.SecurityLevel = drop_number16(line); break;
      case 16: call.TimesOn = drop_number32(line); break;
      case 17: call.LastCallDate = line; break;
      case 19: call.MinutesAtStart = drop_number16(line); break;
      case 20: call.Ansi = line == "GR"; break;
      case 21: call.ScreenLines = drop_number16(line); break;
      case 25: call.ExpirationDate = line; break;
      case 33: call.BbsDir = line; break;
      case 34: call.GenDir = line; break;
      case 35: call.SysopName = line; break;
      default: break;  // not used
    }
  }
  // Lines 36 to 52 come only from newer boards: read while there are more.
  while (line_number < 52 && !file.at_end()) {
    line = next();
    if (line_number == 40 && !line.empty() && line[0] == 'N') no_node();
  }
  file.close();
  // A GAP board marks a multi-node setup with DUMMYLOK.DAT in its directory.
  if (call.BbsType == "GAP" && !dos_file_exists(call.BbsDir + "\\DUMMYLOK.DAT")) no_node();
  substitute_sysop_name();
  call.LocalMode = call.ComPort == 0;
  return 0;
}
