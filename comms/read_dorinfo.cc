/*
 * Finds the board's DORINFOn.DEF, takes the node number from the file's name and the caller from
 * its twelve lines, then builds UserName from the two name parts.
 */
#include "common/text_file.h"
#include "common/upper_case.h"
#include "comms/caller_name.h"
#include "comms/door_call.h"
#include "comms/drop_file_values.h"
#include "comms/drop_files.h"
#include "comms/output.h"
#include "platform/dos/dos_file.h"

int16_t read_dorinfo() {
  std::string name;
  int node = 0;
  // Tries 1 to 99 and stops at the first file found, so with both DORINFO2.DEF and DORINFO5.DEF
  // present the node is 2.
  for (int n = 1; n <= 99 && node == 0; ++n) {
    std::string candidate = drop_file_name("DORINFO" + std::to_string(n) + ".DEF");
    if (dos_file_exists(candidate)) {
      name = candidate;
      node = n;
    }
  }
  if (node == 0) return 1;
  DoorCall& call = door_call;
  call.NodeNumber = static_cast<int16_t>(node);
  call.NodeGiven = true;
  TextFile file(name);
  std::string sysop_first;
  for (int line_number = 1; line_number <= 12; ++line_number) {
    std::string line = file.read_line();
    switch (line_number) {
      case 2: sysop_first = line; break;
      case 3: call.SysopName = sysop_first + " " + line; break;
      case 4: call.ComPort = drop_port_digit(line); break;
      case 5: {
        // "2400 BAUD": the rate is in front of the first " BAUD"; a line
        // without it is read as a whole.
        call.BaudRate = drop_number32(line.substr(0, line.find(" BAUD")));
        call.PortRate = call.BaudRate;
        if (call.BaudRate == 0) call.ComPort = 0;
        break;
      }
      case 7: call.FirstName = line; break;
      case 8: call.LastName = line; break;
      case 9: call.City = line; break;
      case 10: call.Ansi = drop_number16(line) >= 2; break;
      case 11: call.SecurityLevel = drop_number16(line); break;
      case 12: call.MinutesAtStart = drop_number16(line); break;
      default: break;  // not used
    }
  }
  file.close();
  // This board writes the sysop's name in any case.
  if (upper_case(call.FirstName) == "SYSOP") call.FirstName = trim_field(call.SysopName);
  call.FirstName = capitalize_word(call.FirstName);
  // FirstName is still SYSOP here if the sysop's own name is just that; the last name is then left
  // off.
  call.UserName =
      upper_case(call.FirstName) == "SYSOP" ? "SYSOP" : call.FirstName + " " + call.LastName;
  call.LocalMode = call.ComPort == 0;
  set_fields_not_given();
  return 0;
}
