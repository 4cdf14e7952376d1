/*
 * Holds the storage for the one call record the program shares.
 */
#include "comms/door_call.h"

DoorCall door_call;
