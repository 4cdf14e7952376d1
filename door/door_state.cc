/*
 * Holds the state shared across the door's screens; numbers start at 0 and the flag at false.
 */
#include "door/door_state.h"

std::string CallerName;
bool SysopCaller = false;
int16_t UserNumber = 0;
NamedCallers StartUpNamed;
int16_t MenuCount = 0;
int16_t IrqOverride = 0;
int16_t PortBaseOverride = 0;
