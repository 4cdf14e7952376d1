/*
 * Gets door_call ready for a call: it clears the local screen, starts the clocks, and has the
 * reader that matches the board type fill in the caller's data. The node setting is applied only
 * after that, since it depends on whether the drop file named a node, and the console watch comes
 * last because it needs the final number. Failures on the way leave a note for the board, show a
 * shorter message and end the program.
 */
#include "comms/init_door.h"

#include <cstdio>

#include "comms/door_call.h"
#include "comms/door_clock.h"
#include "comms/door_colours.h"
#include "comms/drop_files.h"
#include "comms/host_place.h"
#include "comms/leave.h"
#include "comms/node_setting.h"
#include "comms/output.h"
#include "platform/bios/bios_video.h"
#include "platform/console/console.h"
#include "platform/console/ending_note.h"
#include "platform/dos/clock.h"

namespace {

struct DropReader {
  const char* type;
  int16_t (*read)();
  const char* failure;
};

// Types are compared exactly, case included. Several types may share a reader, which can still
// tell them apart by BbsType.
const DropReader kReaders[] = {
    {"GAP", read_door_sys, "Could Not Read DOOR.SYS"},
    {"WC3", read_door_sys, "Could Not Read DOOR.SYS"},
    {"PCB", read_door_sys, "Could Not Read DOOR.SYS"},
    {"SF", read_sfdoors_dat, "Could Not Read SFDOORS.DAT"},
    {"WWIV", read_chain_txt, "Could Not Read CHAIN.TXT"},
    {"RBBS", read_dorinfo, "Could Not Read DORINFOx.DEF"},
    {"DOOR32", read_door32_sys, "Could Not Read DOOR32.SYS"},
};

// A setting the door cannot run with: why goes to the board's log.
[[noreturn]] void configuration_error(const std::string& why) {
  note_ending("Configuration error: " + why);
  put_text(door_call.Crlf + door_call.Crlf + "Configuration error.  Please check KORVEN.CFG" +
           door_call.Crlf);
  leave_door();
}

}  // namespace

void init_door() {
  DoorCall& call = door_call;
  // Set first, because the error messages below are built with it.
  call.Crlf = "\r\n";
  call.LineCount = 0;
  call.KeepCase = false;
  WarnState = 0;
  // The whole local screen, status lines included, grey on black.
  bios_scroll_up(0, 0x07, 0, 0, 24, 79);
  bios_set_cursor(0, 0);
  put_text(ansi::kLightGrey);
  set_cursor_visible(1);
  call.StartTime = door_clock();
  call.LastCheckTime = call.StartTime;
  DosDateTime now = dos_get_date_time();
  char clock_text[8];
  // The remainders keep both numbers to two digits, so "23:59" and its end mark fit the 8 bytes.
  std::snprintf(clock_text, sizeof clock_text, "%02d:%02d", now.hour % 100, now.minute % 100);
  call.LogOnTime = clock_text;
  for (const DropReader& reader : kReaders) {
    if (call.BbsType != reader.type) continue;
    if (reader.read() != 0) {
      note_ending(std::string(reader.failure) + " in " + call.DropDir + host_place(call.DropDir));
      put_text(call.Crlf + call.Crlf + reader.failure + call.Crlf);
      leave_door();
    }
    if (std::string why; !apply_node_setting(&why)) configuration_error(why);
    // From here on the node is known, and with it the sysop's watch socket.
    console_watch(call.NodeNumber);
    return;
  }
  // Reached only when no type in the table matched, as a match returns or ends the program.
  configuration_error("board type '" + call.BbsType +
                      "' on line 3 is none of GAP WC3 PCB SF WWIV RBBS DOOR32");
}
