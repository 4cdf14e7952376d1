#pragma once

#include <cstdint>

// The BBS drop-file readers. Each reads DropDir + "\" + its file name,
// fills the caller, port, time and screen fields of door_call and sets
// LocalMode. 0 when the file was read, 1 when it cannot be opened (nothing is
// changed then). A file that ends early raises run-time error 62, a number
// too large for its field error 6.
int16_t read_door_sys();     // DOOR.SYS (GAP, WC3, PCB)
int16_t read_sfdoors_dat();  // SFDOORS.DAT (SF)
int16_t read_chain_txt();    // CHAIN.TXT (WWIV)
int16_t read_dorinfo();      // the first of DORINFO1.DEF .. DORINFO99.DEF (RBBS)
// DOOR32.SYS (DOOR32); a telnet call there also wires COM1 to the socket it
// names, unless ZTDOOR_COM1 is set.
int16_t read_door32_sys();
