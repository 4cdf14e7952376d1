#pragma once

#include <cstdint>
#include <string>

// ZT_NODE=N: the board's own number for the node this door serves. Some
// drop files name no node (CHAIN.TXT; DOOR.SYS from a board that says it
// runs one node), so a board that runs several puts its node number on the
// door's command line or in its environment instead. It stands only where
// the drop file gives none.
//
// Applies the setting to door_call when its drop file gave no node. False,
// with *error set, when the setting is there but no node number (0 to 32767).
bool apply_node_setting(std::string* error);
