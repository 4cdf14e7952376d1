/*
 * Holds the one chat flag that the key handling shares.
 */
#include "comms/in_chat.h"

bool InChat = false;
