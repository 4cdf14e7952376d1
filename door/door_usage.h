#pragma once

// What ztdoor --help prints.
inline constexpr char kDoorUsage[] =
    "Usage: ztdoor CONFIG-FILE\n"
    "       ztdoor --watch PATH\n"
    "       ztdoor --help | --version\n"
    "The quiz and poll door a BBS runs for one caller, in the door's directory.\n"
    "CONFIG-FILE: the drop file's directory, the BBS name, the BBS type (GAP WC3 PCB SF\n"
    "WWIV RBBS DOOR32), a reserved line, the COM3/COM4 interrupt line or NONE, and its\n"
    "base address.\n"
    "Settings: ZTDOOR_COM1..ZTDOOR_COM4 (a tty path, tcp:HOST:PORT, connect:HOST:PORT,\n"
    "fd:N or stdio; options ,raw ,telnet ,utf8 ,base=HEX ,irq=N), ZT_DRIVE_C.. (the\n"
    "directory of a DOS drive letter), ZT_CONSOLE (terminal or headless), ZT_SHELL,\n"
    "ZT_WATCH (a socket serving the local screen; %n is the node).\n"
    "--watch PATH: that screen and the sysop's keys on this terminal; Ctrl-] detaches.\n"
    "See ztdoor(1).\n";
