#include <string>

#include "common/text_file.h"
#include "comms/caller_name.h"
#include "comms/door_call.h"
#include "comms/drop_file_values.h"
#include "comms/drop_files.h"
#include "platform/dos/dos_file.h"
#include "platform/wire/connected_socket.h"
#include "platform/wire/wire_setting.h"

namespace {

constexpr int16_t kCommLocal = 0;
constexpr int16_t kCommTelnet = 2;

}  // namespace

// DOOR32.SYS, the drop file of boards that hand a socket door its caller:
//
//   1  comm type: 0 local, 1 serial, 2 telnet      ComPort, LocalMode
//   2  comm handle: the caller's socket (type 2)   COM1's default wire fd:N
//   3  baud rate                                   BaudRate, PortRate
//   4  board software and version                  WWIV's line 9, Synchronet's socket (below)
//   5  user record number                          not used
//   6  user's real name                            UserName, then the name split
//   7  user's handle                               not used
//   8  security level                              SecurityLevel
//   9  minutes left                                MinutesAtStart
//  10  emulation: 0 ASCII, 1 ANSI and up           Ansi
//  11  node number                                 NodeNumber
//
// Type 1 uses COM1 as its setting wires it (by default /dev/ttyS0): the handle
// of a serial port means nothing across programs here, and so does any type
// past 2. ZTDOOR_COM1, when set, wires COM1 in every case, and makes every
// call a call on that line: the sysop who wires the port means it.
//
// WWIV on Linux writes type 0 for every call, its telnet callers included,
// with the caller's socket on line 2, and seconds on line 9. A local call
// holds no connected socket, so type 0 with one on line 2 is a telnet call
// on it; a board whose line 4 begins "WWIV" has its line 9 read as seconds.
//
// Synchronet writes type 2 with a socket that is not the caller's line but
// one end of a loopback pair it relays: the board speaks telnet to the caller
// itself (it takes the caller's commands out and doubles 0xFF on the way
// out), so a door that negotiates on that socket puts its commands on the
// caller's screen as characters. A board whose line 4 begins "Synchronet"
// has its socket spoken raw.
int16_t read_door32_sys() {
  const std::string name = drop_file_name("DOOR32.SYS");
  if (!dos_file_exists(name)) return 1;
  DoorCall& call = door_call;
  TextFile file(name);
  int16_t comm_type = 0;
  int32_t handle = 0;
  bool wwiv = false;
  bool relayed = false;
  for (int line_number = 1; line_number <= 11; ++line_number) {
    std::string line = file.read_line();
    switch (line_number) {
      case 1: comm_type = drop_number16(line); break;
      case 2: handle = drop_number32(line); break;
      case 3:
        call.BaudRate = drop_number32(line);
        call.PortRate = call.BaudRate;
        break;
      case 4:
        wwiv = line.starts_with("WWIV");
        relayed = line.starts_with("Synchronet");
        break;
      case 6:
        call.UserName = line;
        split_caller_name();
        break;
      case 8: call.SecurityLevel = drop_number16(line); break;
      case 9:
        call.MinutesAtStart = wwiv ? drop_minutes_of_seconds(line) : drop_number16(line);
        break;
      case 10: call.Ansi = drop_number16(line) >= 1; break;
      case 11:
        call.NodeNumber = drop_number16(line);
        call.NodeGiven = true;
        break;
      default: break;  // not used
    }
  }
  file.close();
  // The sysop substitution needs the sysop's name, which this file does not
  // give: a caller called SYSOP stays "Sysop" rather than losing the first
  // name. The capitalising is the same.
  call.FirstName = capitalize_word(call.FirstName);
  if (comm_type == kCommLocal && is_connected_stream_socket(handle)) comm_type = kCommTelnet;
  call.LocalMode = comm_type == kCommLocal && !wire_setting_given(0);
  call.ComPort = call.LocalMode ? 0 : 1;
  if (comm_type == kCommTelnet) {
    set_wire_default(0, "fd:" + std::to_string(handle) + (relayed ? ",raw" : ""));
  }
  set_fields_not_given();
  return 0;
}
