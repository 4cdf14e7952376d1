#pragma once

#include <cstdint>
#include <string>

#include "common/caller_names.h"

// What the door keeps for the whole run, set during start-up. Everything else
// lives in the data files.
extern std::string CallerName;  // UserName after trim_field
extern bool SysopCaller;        // CallerName is exactly "SYSOP"
extern int16_t UserNumber;      // the caller's record in ZTUSERS.DAT, from 1
// The caller numbers named like the caller, from the start-up's search; the
// top ten carries on from it.
extern NamedCallers StartUpNamed;
extern int16_t MenuCount;         // records of ZTMENU.DAT, counted at each menu
extern int16_t IrqOverride;       // configuration line 5, or 0
extern int16_t PortBaseOverride;  // configuration line 6, or 0
