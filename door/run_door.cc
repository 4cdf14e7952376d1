#include "door/run_door.h"

#include "common/basic_number.h"
#include "common/caller_file.h"
#include "common/upper_case.h"
#include "comms/door_call.h"
#include "comms/door_colours.h"
#include "comms/door_config.h"
#include "comms/init_door.h"
#include "comms/keys.h"
#include "comms/open_comm_port.h"
#include "comms/output.h"
#include "door/door_state.h"
#include "door/fatal_error.h"
#include "door/main_menu.h"
#include "door/welcome_screen.h"
#include "platform/process/run_error.h"

void ReadPortOverrides() {
  read_config_line();
  std::string irq = read_config_line();
  if (upper_case(irq) == "NONE") {
    IrqOverride = 0;
    PortBaseOverride = 0;
    return;
  }
  IrqOverride = to_int16(leading_number(irq));
  // A 16-bit value like every other: five digits and more that do not fit
  // are the overflow error, never a port base cut to its low 16 bits.
  PortBaseOverride = to_int16(static_cast<double>(hex_value(read_config_line())));
}

void RunDoor(const std::string& command_line) {
  // Every error nobody foresaw, from the first configuration line on, ends in
  // the one handler.
  WithFatalErrorHandler([&] {
    read_door_config(command_line);
    init_door();
    ReadPortOverrides();
    close_door_config();
    open_comm_port(IrqOverride, PortBaseOverride);
    ShowWelcomeScreen();
    CallerName = trim_field(door_call.UserName);
    SysopCaller = CallerName == "SYSOP";
    UserNumber = FindOrAddCaller(CallerName, &StartUpNamed);
    locate(23, 1);
    put_ansi(ansi::kYellow);
    press_any_key();
    for (;;) RunMainMenu();
  });
}
